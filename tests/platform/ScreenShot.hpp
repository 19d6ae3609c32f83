// ScreenShot: the game played by a script and drawn whole by the platform at 1280x720,
// read back as pixels, with the interface's laid-out rectangles to find each control in
// it. For the tests that judge the picture itself: colour-vision cues and text contrast.
#pragma once

#include "HeadlessSdl.hpp"
#include "app/Game.hpp"
#include "app/ScriptRunner.hpp"
#include "content/ShippedCatalog.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <SDL.h>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace greenrow {

// Linear light of an sRGB channel (0..255), and back.
inline double linearOf(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double srgbOf(double l) {
    l = std::clamp(l, 0.0, 1.0);
    return 255.0 * (l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055);
}

// WCAG relative luminance and contrast ratio.
inline double luminance(double r, double g, double b) {
    return 0.2126 * linearOf(r) + 0.7152 * linearOf(g) + 0.0722 * linearOf(b);
}
inline double contrast(double l1, double l2) {
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// The screens the picture tests look at, each reached by a script from a returning player's
// start, some with the mouse resting on (or holding down) a control.
struct PlayedScreen {
    const char* name;
    std::string_view scene;
    const char* script;
    const char* pointerOver = nullptr; // a control the mouse rests on
    bool held = false;                 // with its button down
};

inline const PlayedScreen kPlayedScreens[] = {
    {"the planting area", kFirstScene, "set Dinero int 60\nset NumeroMacetas int 2\n"},
    {"a button under the mouse", kFirstScene, "", "InterfazSiembra/Ir_A_Tienda"},
    {"a button held down", kFirstScene, "", "InterfazSiembra/Ir_A_Tienda", true},
    {"the decoration list", kFirstScene,
     "set Dinero int 400\nset NumeroMacetas int 2\nframes 2\npress InterfazSiembra/AbrirDeco\n"
     "frames 1\npress \"SetEdition (1)\"\nwait 1\n"},
    {"the shop floor", kFirstScene, "frames 2\npress Ir_A_Tienda\nwait 1\n"},
    {"the stand panel", kFirstScene,
     "set PlantExib0 int 2\nframes 2\npress Ir_A_Tienda\nwait 1\npress AbrirMenu\nwait 1\n"},
    {"the colour window", kFirstScene,
     "set Dinero int 1250\nset NumeroMacetas int 2\nframes 2\npress InterfazSiembra/AbrirDeco\n"
     "frames 1\npress \"SetEdition (1)\"\npress \"Deco (2)/Buy\"\nframes 1\n"
     "press \"Deco (2)/Set\"\nwait 1\n"},
    {"the fertiliser menu", kFirstScene, "frames 3\npress AbonoButton\nwait 1\n"},
    {"the exchange window", kFirstScene,
     "set hojas int 1\nframes 2\npress \"Dinero/Cambio\"\nwait 1\n"},
    {"the harvest list", kFirstScene,
     "set Nivel int 4\nframes 2\npress Ir_A_Tienda\nwait 1\npress BotonCosecha\nwait 1\n"},
    {"the settings", kFirstScene, "frames 2\npress Ajustes\nwait 1\n"},
    {"help mode", kFirstScene, "frames 2\npress Ajustes\nframes 1\npress ModoAyuda\nwait 1\n"},
    {"the help window", kFirstScene,
     "frames 2\npress Ajustes\nframes 1\npress ModoAyuda\nframes 1\n"
     "press \"Ayuda (dinero)/Marca\"\nwait 1\n"},
    {"the privacy window", kTitleScene, "wait 1\n"},
    {"the title", kTitleScene, "frames 2\npress Aceptar\nwait 1\n"},
    {"the loading screen", kTitleScene, "frames 2\npress Aceptar\nframes 1\npress Jugar\n"},
};

// The node of the last veil drawn: what comes before it lies beneath an open window, not
// meant to be read or pressed (0 when no veil is shown).
inline std::size_t lastVeil(const UiFrame& frame) {
    std::size_t veil = 0;
    for (std::size_t i = 0; i < frame.nodes.size(); ++i)
        if (const Image* image = frame.nodes[i].object->getComponent<Image>();
            image != nullptr && image->enabled() && image->sprite() &&
            image->sprite()->name == "ui:dim" && image->colour().a > 0.0f)
            veil = i;
    return veil;
}

class ScreenShotTest : public HeadlessSdl {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    struct Shot {
        std::vector<Uint8> pixels; // RGBA, kWidth x kHeight
        Rgba at(int x, int y) const {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
        }
    };

    void SetUp() override {
        HeadlessSdl::SetUp();
        catalog_ = loadShippedCatalog();
        ASSERT_NE(catalog_, nullptr);
    }

    // The game on `scene` after `script` and two frames more, a returning player's (the
    // tutorial done). Keys the script sets before its first frame hold from the start.
    std::unique_ptr<Game> played(const std::string& script,
                                 std::string_view scene = kFirstScene) const {
        Game::Options o;
        o.firstScene = std::string(scene);
        o.content.catalog = catalog_;
        o.seed = 1;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        auto game = std::make_unique<Game>(std::move(o));
        game->log().setEcho(false);
        std::ostringstream out, err;
        std::istringstream in("set tutorialG int 9999999\n" + script + "frames 2\n");
        EXPECT_EQ(ScriptRunner(*game, out, err).run(in), 0) << err.str();
        return game;
    }

    // The view's textures go before the renderer that holds them.
    void TearDown() override {
        view_.reset();
        HeadlessSdl::TearDown();
    }

    SceneView& view() {
        if (!view_)
            view_ = std::make_unique<SceneView>(
                platform->renderer(), std::filesystem::path(GREENROW_DATA_DIR) / "art", &log);
        return *view_;
    }

    Shot shoot(Scene& scene) {
        view().draw(scene);
        Shot shot;
        shot.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(platform->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             shot.pixels.data(), kWidth * 4);
        return shot;
    }

    static UiLayout layout() { return UiLayout(kWidth, kHeight); }

    // Where `path` is drawn on the screen, within its clip; empty when it is not drawn.
    static ScreenRect drawnRect(const Scene& scene, const std::string& path) {
        const auto found = scene.findByPath(path);
        if (found.size() != 1)
            return {};
        const UiFrame frame = layout().layout(scene);
        const UiNode* node = frame.find(found[0]);
        return node == nullptr ? ScreenRect{} : node->rect.intersect(node->clip);
    }

    std::shared_ptr<const Catalog> catalog_;
    std::unique_ptr<SceneView> view_;
};

} // namespace greenrow
