// A phone held sideways: on each screen at 740x360 and 915x412 points, at the text sizes of
// 100 % and 150 %, every text the player can read is drawn at 12 points or more and fits its
// box there, and every control is hit over 44 points each way and pressed at its own middle
// (a neighbour's grown hit area does not take it). Laid out at two pixels a point, as a
// phone's browser would.
#include "ScreenShot.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "platform/sdl/TextRenderer.hpp"

#include <vector>

namespace greenrow {
namespace {

struct Phone {
    float width;
    float height;
};
constexpr Phone kPhones[] = {{740, 360}, {915, 412}};
constexpr float kPixelsPerPoint = 2.0f;

// Whether something drawn after node `i` hides the point, other than the node's own parts: a
// panel opened over a button.
bool covered(const UiFrame& frame, std::size_t i, glm::vec2 p) {
    for (std::size_t j = i + 1; j < frame.nodes.size(); ++j) {
        const UiNode& over = frame.nodes[j];
        if (!over.target || !over.rect.intersect(over.clip).contains(p))
            continue;
        const SceneObject* o = over.object;
        while (o != nullptr && o != frame.nodes[i].object)
            o = o->parent();
        if (o == nullptr)
            return true;
    }
    return false;
}

class PhoneSizeTest : public ScreenShotTest {};

TEST_F(PhoneSizeTest, TextsAndControlsKeepTheirFloorsOnEveryScreen) {
    TextRenderer text(platform->renderer(), &log);
    ASSERT_TRUE(text.ready());
    for (const Phone& phone : kPhones)
        for (const float textScale : {1.0f, 1.5f})
            for (const char* language : {"en", "es"})
                for (const PlayedScreen& screen : kPlayedScreens) {
                    const auto game = played("set idioma text \"" + std::string(language) + "\"\n" +
                                                 screen.script,
                                             screen.scene);
                    game->scene().setTextScale(textScale);
                    const UiLayout layout(phone.width * kPixelsPerPoint,
                                          phone.height * kPixelsPerPoint, kPixelsPerPoint);
                    const UiFrame frame = layout.layout(game->scene());
                    const std::string where =
                        std::string(screen.name) + " (" + language + ", " +
                        std::to_string(static_cast<int>(phone.width)) + "x" +
                        std::to_string(static_cast<int>(phone.height)) + ", text " +
                        std::to_string(static_cast<int>(textScale * 100)) + "%)";
                    const std::size_t veil = lastVeil(frame);
                    for (std::size_t i = veil; i < frame.nodes.size(); ++i) {
                        const UiNode& node = frame.nodes[i];
                        const ScreenRect seen =
                            node.rect.intersect(node.clip).intersect(frame.screen);
                        if (seen.empty())
                            continue;
                        if (const TextLabel* label = node.object->getComponent<TextLabel>();
                            label != nullptr && label->enabled() && !label->text().empty()) {
                            const auto block = text.labelLayout(
                                label->text(), label->fontSize, frame.scale, node.text.w,
                                node.text.h, frame.textScale, frame.minTextPixels);
                            EXPECT_GE(block.pixels, UiLayout::kMinTextPoints * kPixelsPerPoint)
                                << where << ": \"" << label->text() << "\" in "
                                << node.object->path();
                            EXPECT_TRUE(TextRenderer::fits(block, node.text.w, node.text.h))
                                << where << ": \"" << label->text() << "\" in "
                                << node.object->path() << " needs " << block.width << "x"
                                << block.height() << " at " << block.pixels << " px, has "
                                << node.text.w << "x" << node.text.h;
                        }
                        if (node.control && !covered(frame, i, seen.centre())) {
                            EXPECT_GE(node.hit.w, UiLayout::kMinTouchPoints * kPixelsPerPoint);
                            EXPECT_GE(node.hit.h, UiLayout::kMinTouchPoints * kPixelsPerPoint);
                            // A press goes to the control holding what it lands on.
                            const UiNode* hit = frame.hitAt(seen.centre());
                            const SceneObject* pressed = hit != nullptr ? hit->object : nullptr;
                            while (pressed != nullptr && !UiLayout::isControl(*pressed))
                                pressed = pressed->parent();
                            EXPECT_EQ(pressed, node.object)
                                << where << ": the middle of " << node.object->path() << " presses "
                                << (pressed != nullptr ? pressed->path() : std::string("nothing"));
                        }
                    }
                }
}

} // namespace
} // namespace greenrow
