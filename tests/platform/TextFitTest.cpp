// Every fixed text of the game fits its box in both languages at the sizes we ship for and
// at the narrowest and widest shapes kept whole, at each of the player's text sizes, as the
// interface lays it out (list entries growing with the text, shrinking a step at a time): the labels and button captions of the nursery (with its shop, decoration
// and shell interface) and of the title scene, the status words of the care panel, the
// level titles, the goal under the level bar, and the help window's texts.
#include "HeadlessSdl.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/Catalog.hpp"
#include "content/SceneBuilders.hpp"
#include "content/ShippedCatalog.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "platform/sdl/UiLayout.hpp"
#include "state/MetaDeNivel.hpp"
#include "ui/HelpButton.hpp"
#include "ui/VentanaHelp.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include <variant>
#include <vector>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

// One text to fit into one label's box.
struct Case {
    const TextLabel* label;
    std::string text;
};

// A window and the player's text size.
using Shape = std::tuple<Size, float>;

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
    return sizeText(std::get<0>(info.param)) + "_text" +
           std::to_string(std::lround(std::get<1>(info.param) * 100.0f));
}

class TextFitTest : public HeadlessSdl, public ::testing::WithParamInterface<Shape> {
protected:
    static Size size() { return std::get<0>(GetParam()); }
    static float textScale() { return std::get<1>(GetParam()); }

    void SetUp() override {
        HeadlessSdl::SetUp();
        open(size().width, size().height);
        catalog_ = loadShippedCatalog();
        ASSERT_NE(catalog_, nullptr);
    }

    // The game on `scene`, two frames in.
    std::unique_ptr<Game> started(std::string_view scene) const {
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.firstScene = std::string(scene);
        o.content.catalog = catalog_;
        auto game = std::make_unique<Game>(std::move(o));
        game->log().setEcho(false);
        std::ostringstream out;
        std::ostringstream err;
        ScriptRunner runner(*game, out, err);
        std::istringstream script("frames 2\n");
        EXPECT_EQ(runner.run(script), 0) << err.str();
        game->scene().setTextScale(textScale());
        return game;
    }

    // Where the label's box lies, hidden or not: its rectangles resolved from the screen.
    static ScreenRect boxOf(const SceneObject& object, const UiLayout& layout) {
        const SceneObject* parent = object.parent();
        const ScreenRect outer = parent != nullptr ? boxOf(*parent, layout) : layout.screen();
        const UiRect* rect = object.getComponent<UiRect>();
        return rect != nullptr
                   ? layout.resolve(*rect, outer, UiLayout::tallness(object, textScale()))
                   : outer;
    }

    // Every label's text and, for a bilingual one, both of its texts; the help buttons'
    // titles and texts in the help window's boxes.
    static std::vector<Case> fixedTexts(const Scene& scene) {
        std::vector<Case> cases;
        for (const TextLabel* label : scene.findAllOfKind<TextLabel>(true)) {
            std::set<std::string> texts{label->text()};
            if (const auto* both = label->object().getComponent<DoubleLenguageText>()) {
                texts.insert(both->Español);
                texts.insert(both->Ingles);
            }
            for (const std::string& t : texts)
                if (!t.empty())
                    cases.push_back({label, t});
        }
        const auto windows = scene.findAllOfKind<VentanaHelp>(true);
        if (windows.empty())
            return cases;
        const VentanaHelp& window = *windows.front();
        for (const HelpButton* help : scene.findAllOfKind<HelpButton>(true)) {
            for (const std::string* t : {&help->titleEsp, &help->TitleIngles})
                cases.push_back({window.title.get(), *t});
            for (const std::string* t : {&help->HelpEspañol, &help->HelpIngles})
                cases.push_back({window.Information.get(), *t});
        }
        return cases;
    }

    void expectAllFit(const Scene& scene, const std::vector<Case>& cases) {
        const Size s = size();
        const UiLayout layout(static_cast<float>(s.width), static_cast<float>(s.height));
        TextRenderer text(platform->renderer(), &log);
        ASSERT_TRUE(text.ready());
        // A label on screen has the room its line leaves it beside icons and controls.
        const UiFrame frame = layout.layout(scene);
        for (const Case& c : cases) {
            ASSERT_NE(c.label, nullptr);
            const UiNode* shown = frame.find(&c.label->object());
            const ScreenRect box = shown != nullptr ? shown->text : boxOf(c.label->object(), layout);
            const auto block = text.labelLayout(c.text, c.label->fontSize, layout.scale(), box.w,
                                                box.h, textScale());
            EXPECT_TRUE(TextRenderer::fits(block, box.w, box.h))
                << scene.name() << ": \"" << c.text << "\" in " << c.label->object().path()
                << " needs " << block.width << "x" << block.height() << " at " << block.pixels
                << " px, has " << box.w << "x" << box.h;
        }
    }

    std::shared_ptr<const Catalog> catalog_;
};

TEST_P(TextFitTest, EveryFixedTextOfTheNurseryFitsItsBoxInBothLanguages) {
    const std::unique_ptr<Game> game = started(kFirstScene);
    const Scene& scene = game->scene();

    std::vector<Case> cases = fixedTexts(scene);
    // Texts the game writes into labels as it plays: the care panel's status words and the
    // level titles at the highest level.
    const auto status = scene.findByPath("TiempoPlantaText");
    ASSERT_EQ(status.size(), 1u);
    const TextLabel* statusLabel = status[0]->getComponent<TextLabel>();
    for (const char* t : {"Sin Planta", "Not Plant", "Lista", "Ready", "La planta se marchito ",
                          "The plant dead ", "86400 Seg"})
        cases.push_back({statusLabel, t});
    const auto level = scene.findByPath("TextLvGUI");
    ASSERT_EQ(level.size(), 1u);
    for (const auto* titles : {&catalog_->levelTitles.es, &catalog_->levelTitles.en})
        for (const std::string& title : *titles)
            cases.push_back({level[0]->getComponent<TextLabel>(), title + " Lv20"});
    // The goal under the level bar at every level.
    const auto goals = scene.findAllOfKind<MetaDeNivel>();
    ASSERT_EQ(goals.size(), 1u);
    for (std::int32_t nivel = 0; nivel <= 20; ++nivel)
        for (const bool es : {true, false})
            cases.push_back({goals[0]->Texto.get(), goals[0]->Linea(nivel, es)});
    expectAllFit(scene, cases);
}

// The harvest list's rows: the name, the count and the price each have a place of their own
// (no two of a row's pieces overlap, the picture and the coin included), and the numbers the
// game writes there fit beside the longest names.
TEST_P(TextFitTest, TheHarvestListKeepsNameCountAndPriceApart) {
    const std::unique_ptr<Game> game = started(kFirstScene);
    const Scene& scene = game->scene();
    const Size s = size();
    const UiLayout layout(static_cast<float>(s.width), static_cast<float>(s.height));

    std::vector<Case> cases;
    std::size_t rows = 0;
    for (const SceneObject* row : scene.findByPath("ListaItems").at(0)->children()) {
        ++rows;
        std::vector<const SceneObject*> pieces;
        for (const SceneObject* piece : row->children())
            if (piece->getComponent<UiRect>() != nullptr)
                pieces.push_back(piece);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_TRUE(boxOf(*pieces[i], layout).intersect(boxOf(*pieces[j], layout)).empty())
                    << pieces[i]->path() << " overlaps " << pieces[j]->path();
        const TextLabel* count = row->findChild("Cant_T")->getComponent<TextLabel>();
        const TextLabel* price = row->findChild("PrecioVenta")->getComponent<TextLabel>();
        cases.push_back({count, "x99999"});
        cases.push_back({price, "9999999"});
    }
    EXPECT_EQ(rows, catalog_->items.size());
    expectAllFit(scene, cases);
}

TEST_P(TextFitTest, EveryFixedTextOfTheTitleFitsItsBoxInBothLanguages) {
    const std::unique_ptr<Game> game = started(kTitleScene);
    expectAllFit(game->scene(), fixedTexts(game->scene()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextFitTest,
                         ::testing::Combine(::testing::ValuesIn(kInterfaceSizes),
                                            ::testing::Values(1.0f, 1.25f, 1.5f)),
                         shapeName);

} // namespace
} // namespace greenrow
