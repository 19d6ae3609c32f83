// With help mode on, no two help marks cover each other on any screen of the nursery, at
// every shape the interface is checked at and every text size: each mark must be seen and pressed for itself; and
// no mark takes the press at the centre of a control it explains, which must stay usable.
#include "HeadlessSdl.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/SceneBuilders.hpp"
#include "content/ShippedCatalog.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "platform/sdl/InputRouter.hpp"
#include "platform/sdl/UiLayout.hpp"
#include "ui/HelpButton.hpp"

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace greenrow {
namespace {

// A window and the player's text size in percent.
using Shape = std::tuple<Size, int>;

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
    return sizeText(std::get<0>(info.param)) + "_text" + std::to_string(std::get<1>(info.param));
}

class HelpMarksTest : public ::testing::TestWithParam<Shape> {};

// Every screen a mark can show on, each reached from the start with help mode on.
struct Screen {
    const char* name;
    const char* script;
};
const Screen kScreens[] = {
    {"the garden", ""},
    {"the pot offer", "press Next_B\nframes 2\n"},
    {"the settings", "press Ajustes\nframes 2\n"},
    {"the decoration shop", "press InterfazSiembra/AbrirDeco\nframes 2\n"},
    {"the colour window", "press AbrirColor\nframes 2\n"},
    {"the shop", "press Ir_A_Tienda\nwait 3\n"},
    {"the shop's stands", "press Ir_A_Tienda\nwait 3\npress AbrirMenu\nframes 2\n"},
    {"the harvest list", "press Ir_A_Tienda\nwait 3\npress BotonCosecha\nframes 2\n"},
};

// The game with help mode on and the text size stored, at `screen`.
std::unique_ptr<Game> gameAt(const Screen& screen, int textPercent) {
    Game::Options o;
    o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
    o.seed = 1;
    o.firstScene = std::string(kFirstScene);
    o.content.catalog = loadShippedCatalog();
    EXPECT_NE(o.content.catalog, nullptr);
    auto game = std::make_unique<Game>(std::move(o));
    game->log().setEcho(false);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(*game, out, err);
    std::istringstream script("set tutorialG int 9999999\nset tamano_texto int " +
                              std::to_string(textPercent) +
                              "\nrestart\nframes 2\n"
                              "press Ajustes\nframes 1\npress ModoAyuda\nframes 2\n" +
                              screen.script);
    EXPECT_EQ(runner.run(script), 0) << screen.name << ": " << err.str();
    return game;
}

bool isMark(const UiNode& node) {
    const SceneObject* holder = node.object->parent();
    return holder != nullptr && holder->getComponent<HelpButton>() != nullptr;
}

// The marks seen on a screen: laid out, and not covered whole by something drawn over them
// (a window's veil, the pot offer over the care panel).
std::vector<const UiNode*> seenMarks(const UiFrame& frame) {
    std::vector<const UiNode*> marks;
    for (std::size_t i = 0; i < frame.nodes.size(); ++i) {
        const UiNode& mark = frame.nodes[i];
        if (!isMark(mark))
            continue;
        bool covered = false;
        for (std::size_t k = i + 1; k < frame.nodes.size() && !covered; ++k) {
            const UiNode& over = frame.nodes[k];
            const ScreenRect& r = over.rect;
            covered = over.target && !isMark(over) && r.x <= mark.rect.x && r.y <= mark.rect.y &&
                      r.right() >= mark.rect.right() && r.bottom() >= mark.rect.bottom();
        }
        if (!covered)
            marks.push_back(&mark);
    }
    return marks;
}

// `check(screen, frame)` on every screen, laid out at the window and text size.
template <class Check> void onEveryScreen(const Shape& shape, Check check) {
    const Size size = std::get<0>(shape);
    const UiLayout layout(static_cast<float>(size.width), static_cast<float>(size.height));
    for (const Screen& screen : kScreens) {
        const auto game = gameAt(screen, std::get<1>(shape));
        check(screen, layout.layout(game->scene()));
    }
}

TEST_P(HelpMarksTest, NoTwoMarksOverlapOnAnyScreen) {
    onEveryScreen(GetParam(), [](const Screen& screen, const UiFrame& frame) {
        const std::vector<const UiNode*> marks = seenMarks(frame);
        ASSERT_FALSE(marks.empty()) << screen.name;
        for (std::size_t i = 0; i < marks.size(); ++i)
            for (std::size_t j = i + 1; j < marks.size(); ++j)
                EXPECT_TRUE(marks[i]->rect.intersect(marks[j]->rect).empty())
                    << screen.name << ": " << marks[i]->object->parent()->name() << " and "
                    << marks[j]->object->parent()->name() << " overlap";
    });
}

TEST_P(HelpMarksTest, NoMarkTakesThePressAtTheCentreOfWhatItExplains) {
    onEveryScreen(GetParam(), [](const Screen& screen, const UiFrame& frame) {
        for (const UiNode* mark : seenMarks(frame)) {
            const SceneObject* holder = mark->object->parent();
            // The controls of the element the mark is on: the element and what it holds.
            for (const UiNode& node : frame.nodes) {
                const SceneObject* control = node.object;
                if (!UiLayout::isControl(*control) || !control->activeInHierarchy())
                    continue;
                bool onElement = false;
                bool inMark = false;
                for (const SceneObject* o = control; o != nullptr; o = o->parent()) {
                    inMark = inMark || o == holder;
                    onElement = onElement || o == holder->parent();
                }
                if (!onElement || inMark)
                    continue;
                const SceneObject* hit = InputRouter::controlAt(frame, node.rect.centre());
                EXPECT_NE(hit, mark->object) << screen.name << ": " << holder->name()
                                             << " covers the centre of " << control->name();
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelpMarksTest,
                         ::testing::Combine(::testing::ValuesIn(kInterfaceSizes),
                                            ::testing::Values(100, 125, 150)),
                         shapeName);

} // namespace
} // namespace greenrow
