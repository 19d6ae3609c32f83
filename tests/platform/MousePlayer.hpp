// MousePlayer: plays a Game with the mouse through the window's input path: SDL mouse events
// into a SceneView at the on-screen centres of controls (laid out for the screen's size) and
// at world points projected through the camera. The frame a click meets is drawn first, as
// the window would have shown it; the frames between are only run (the software renderer
// takes long over a wide screen, and waiting needs no drawing).
#pragma once

#include "MouseEvent.hpp"
#include "app/Game.hpp"
#include "engine/Scene.hpp"
#include "platform/sdl/CameraView.hpp"
#include "platform/sdl/InputRouter.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/UiLayout.hpp"

#include <SDL.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace greenrow {

class MousePlayer {
public:
    static constexpr double kFrame = 1.0 / 60;

    MousePlayer(Game& game, SceneView& view, glm::vec2 screen)
        : game_(&game), view_(&view), screen_(screen) {}

    // Frames run, the last one drawn.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game_->frame(kFrame);
            if (i == n - 1)
                view_->draw(game_->scene());
            view_->endFrame();
        }
    }

    // Frames run undrawn until `done` holds, at most `limit` of them: whether it came.
    template <class Done> bool waitUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            game_->frame(kFrame);
            view_->endFrame();
        }
        return done();
    }

    void mouse(Uint32 type, glm::vec2 at) {
        const SDL_Event e = mouseEvent(type, at);
        view_->handleEvent(e, game_->scene());
    }

    void clickAt(glm::vec2 at) {
        mouse(SDL_MOUSEMOTION, at);
        mouse(SDL_MOUSEBUTTONDOWN, at);
        mouse(SDL_MOUSEBUTTONUP, at);
        frames(1);
    }

    // The one live object at `path`, or null (a failure).
    SceneObject* find(std::string_view path) {
        const auto found = game_->scene().findByPath(path);
        EXPECT_EQ(found.size(), 1u) << path;
        return found.size() == 1 ? found[0] : nullptr;
    }

    // The centre of an interface object as laid out on the screen now; a failure when it is
    // not shown there, or when a press there would not reach it (covered, or clipped out of
    // its list).
    std::optional<glm::vec2> centreOf(std::string_view path) {
        SceneObject* object = find(path);
        if (object == nullptr)
            return std::nullopt;
        const UiFrame frame = UiLayout(screen_.x, screen_.y).layout(game_->scene());
        const UiNode* node = frame.find(object);
        if (node == nullptr) {
            ADD_FAILURE() << path << " is not on the screen";
            return std::nullopt;
        }
        const glm::vec2 centre = node->rect.centre();
        if (UiLayout::isControl(*object)) {
            const SceneObject* hit = InputRouter::controlAt(frame, centre);
            if (hit != object) {
                ADD_FAILURE() << "a press at the centre of " << path << " reaches "
                              << (hit != nullptr ? hit->name() : std::string("nothing"));
                return std::nullopt;
            }
        }
        return centre;
    }

    // A click at the centre of the control at `path` (a failure when it cannot be made).
    bool click(std::string_view path) {
        const auto at = centreOf(path);
        if (at)
            clickAt(*at);
        return at.has_value();
    }

    // Where a world point shows on the screen, when it is in front of the camera.
    std::optional<glm::vec2> onScreen(glm::vec3 world) const {
        const auto camera = CameraView::of(game_->scene(), screen_);
        if (!camera)
            return std::nullopt;
        const auto at = camera->project(world);
        if (!at)
            return std::nullopt;
        return glm::vec2(at->x, at->y);
    }

    glm::vec2 screen() const { return screen_; }

private:
    Game* game_;
    SceneView* view_;
    glm::vec2 screen_;
};

} // namespace greenrow
