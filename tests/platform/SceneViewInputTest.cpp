// Input through the scene view as the window hands it over: a click in window points lands
// on the control drawn under it when the drawable has more or fewer pixels than the window
// has points, and focus lost through the platform's event loop lets go of every key.
#include "HeadlessSdl.hpp"
#include "MouseEvent.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/UiFrame.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <memory>

namespace greenrow {
namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

class SceneViewInputTest : public HeadlessSdl {
protected:
    TestServices fakes;
    Scene scene{fakes.services()};
    int regar = 0;
    int vender = 0;

    void SetUp() override {
        HeadlessSdl::SetUp();
        addButton("Regar", {400, 200}, regar);
        addButton("Vender", {-400, -200}, vender);
    }

    void addButton(const std::string& name, glm::vec2 offset, int& clicks) {
        SceneObject& o = scene.createObject(name);
        UiRect& rect = UiRect::on(o);
        rect.size = {200, 60};
        rect.offset = offset;
        o.addComponent<Button>().onClick().addConfigured([&clicks] { ++clicks; });
    }

    // The renderer draws into a picture of `pixels`, so its output differs from the
    // window's points as on a high-density screen (the offscreen driver has none).
    std::unique_ptr<SDL_Texture, TextureDeleter> drawInto(glm::ivec2 pixels) {
        std::unique_ptr<SDL_Texture, TextureDeleter> target(
            SDL_CreateTexture(platform->renderer(), SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y));
        if (target)
            SDL_SetRenderTarget(platform->renderer(), target.get());
        return target;
    }
};

TEST_F(SceneViewInputTest, AClickInWindowPointsPressesTheButtonDrawnThere) {
    const struct {
        glm::ivec2 window;
        glm::ivec2 pixels;
    } screens[] = {
        {{640, 360}, {1280, 720}},   // twice the pixels
        {{1280, 720}, {1920, 1080}}, // one and a half
        {{1280, 720}, {640, 360}},   // half
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message()
                     << screen.pixels.x << " pixels on " << screen.window.x << " points");
        open(screen.window.x, screen.window.y);
        SceneView view(platform->renderer(), art, &log);
        const auto target = drawInto(screen.pixels);
        ASSERT_TRUE(target) << SDL_GetError();
        ASSERT_EQ(view.screenPixels(), glm::vec2(screen.pixels));
        ASSERT_EQ(view.windowPoints(), glm::vec2(screen.window));
        view.draw(scene);

        // Where the button is drawn, in the window's points.
        const UiFrame frame =
            UiLayout(static_cast<float>(screen.pixels.x), static_cast<float>(screen.pixels.y))
                .layout(scene);
        const UiNode* node = frame.find(scene.findByPath("Regar").front());
        ASSERT_NE(node, nullptr);
        const glm::vec2 at =
            glm::vec2(node->rect.x + node->rect.w * 0.5f, node->rect.y + node->rect.h * 0.5f) *
            glm::vec2(screen.window) / glm::vec2(screen.pixels);
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            view.handleEvent(mouseEvent(type, at), scene);
        EXPECT_EQ(regar, 1);
        EXPECT_EQ(vender, 0);
        regar = 0;
        SDL_SetRenderTarget(platform->renderer(), nullptr);
    }
}

TEST_F(SceneViewInputTest, FocusLostThroughTheEventLoopLetsGoOfTheBackKey) {
    SceneView view(platform->renderer(), art, &log);
    auto forward = [&](const SDL_Event& e) { view.handleEvent(e, scene); };
    int suspends = 0;
    platform->onSuspend = [&] { ++suspends; };

    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&down);
    ASSERT_TRUE(platform->pollEvents(forward));
    view.endFrame();
    ASSERT_TRUE(view.input().keyHeld(Key::Escape));

    // The key goes up in another window: this one only hears that it lost the focus.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = SDL_GetWindowID(platform->window());
    SDL_PushEvent(&lost);
    ASSERT_TRUE(platform->pollEvents(forward));
    EXPECT_EQ(suspends, 1);
    view.endFrame();
    EXPECT_FALSE(view.input().keyHeld(Key::Escape));
}

} // namespace
} // namespace greenrow
