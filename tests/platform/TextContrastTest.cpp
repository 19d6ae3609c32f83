// Every interface text reads against what is drawn behind it: on each screen, each label's
// glyphs are found by drawing the screen with and without the labels, and the contrast
// between a glyph's middle and the same pixel without the text reaches 4.5:1, or 3:1 for
// large text (24 px, or 19 px bold), as the shipped palette draws them at 1280x720. Texts
// under an open window's veil are not meant to be read and are left out. A button under the
// mouse and one held down are drawn too.
#include "MouseEvent.hpp"
#include "ScreenShot.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "platform/sdl/TextRenderer.hpp"

#include <algorithm>
#include <vector>

namespace greenrow {
namespace {

class TextContrastTest : public ScreenShotTest {};

TEST_F(TextContrastTest, EveryLabelOfEveryScreenReadsAgainstItsBackground) {
    TextRenderer text(platform->renderer(), &log);
    ASSERT_TRUE(text.ready());
    // Both languages: a longer text may shrink below the size that counts as large.
    for (const char* language : {"en", "es"})
        for (const PlayedScreen& screen : kPlayedScreens) {
            const auto game =
                played("set idioma text \"" + std::string(language) + "\"\n" + screen.script,
                       screen.scene);
            Scene& scene = game->scene();
            if (screen.pointerOver != nullptr) {
                const glm::vec2 at = drawnRect(scene, screen.pointerOver).centre();
                view().handleEvent(mouseEvent(SDL_MOUSEMOTION, at), scene);
                if (screen.held)
                    view().handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, at), scene);
            }
            const Shot with = shoot(scene);
            std::vector<TextLabel*> shown;
            for (TextLabel* label : scene.findAllOfKind<TextLabel>())
                if (label->enabled()) {
                    label->setEnabled(false);
                    shown.push_back(label);
                }
            const Shot without = shoot(scene);
            for (TextLabel* label : shown)
                label->setEnabled(true);
            if (screen.pointerOver != nullptr) {
                // Off the screen again, the button let go there: nothing is pressed.
                view().handleEvent(mouseEvent(SDL_MOUSEMOTION, {-1, -1}), scene);
                if (screen.held)
                    view().handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, {-1, -1}), scene);
            }

            const UiFrame frame = layout().layout(scene);
            const std::size_t veil = lastVeil(frame);
            int checked = 0;
            for (std::size_t i = veil; i < frame.nodes.size(); ++i) {
                const UiNode& node = frame.nodes[i];
                const TextLabel* label = node.object->getComponent<TextLabel>();
                if (label == nullptr || !label->enabled() || label->text().empty())
                    continue;
                const ScreenRect r = node.rect.intersect(node.clip).intersect(layout().screen());
                if (r.empty())
                    continue;
                // The glyphs' middles: where the text changed the picture most.
                struct Glyph {
                    int change;
                    double ratio;
                };
                std::vector<Glyph> glyphs;
                int most = 0;
                for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
                    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
                        const Rgba a = with.at(x, y);
                        const Rgba b = without.at(x, y);
                        const int change =
                            std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                        if (change == 0)
                            continue;
                        most = std::max(most, change);
                        glyphs.push_back(
                            {change, contrast(luminance(a.r, a.g, a.b), luminance(b.r, b.g, b.b))});
                    }
                std::erase_if(glyphs, [&](const Glyph& g) { return g.change * 10 < most * 8; });
                if (glyphs.empty())
                    continue; // covered by something drawn over it
                ++checked;
                std::sort(glyphs.begin(), glyphs.end(),
                          [](const Glyph& p, const Glyph& q) { return p.ratio < q.ratio; });
                const double ratio = glyphs[glyphs.size() / 2].ratio;
                const auto block = text.labelLayout(label->text(), label->fontSize,
                                                    layout().scale(), node.rect.w, node.rect.h);
                const bool large = block.pixels >= 24 ||
                                   (TextRenderer::labelBold(label->fontSize) && block.pixels >= 19);
                EXPECT_GE(ratio, large ? 3.0 : 4.5)
                    << screen.name << " (" << language << "): \"" << label->text() << "\" in "
                    << node.object->path() << " at " << block.pixels << " px: " << ratio << ":1";
            }
            EXPECT_GT(checked, 0) << screen.name;
        }
}

} // namespace
} // namespace greenrow
