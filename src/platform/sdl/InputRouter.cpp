// InputRouter: presses, drags, taps, wheel, keys and typed text.
#include "platform/sdl/InputRouter.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "engine/ui/UiRect.hpp"
#include "platform/sdl/CameraView.hpp"
#include "platform/sdl/KeyFocus.hpp"
#include "platform/sdl/UiFrame.hpp"
#include "platform/sdl/UiLayout.hpp"
#include "platform/sdl/WorldRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace greenrow {

namespace {

// SDL events are turned into presses, scrolling, focus moves and typed text for the interface and
// the tappable things in the world. handle() converts positions to pixels and passes them on;
// pointerDown() settles what a press is and keeps it in press_, and later moves and the release
// act on that kind, which may become Blocked on the way. state_ carries what is pressed, hovered,
// open or focused. Each handler that needs positions lays the scene out afresh. refresh() lets go
// of things that left the frame, and endFrame() must follow the game's reading of the keys.
bool isOverlay(const SceneObject& object) {
    const auto* rect = object.getComponent<UiRect>();
    return rect != nullptr && rect->overlay;
}

// The list a press scrolls; an overlay keeps presses on it from lists beneath.
ScrollList* listAround(SceneObject* object) {
    // The list test comes before the overlay test, so an object that is both still scrolls.
    for (SceneObject* o = object; o != nullptr; o = o->parent()) {
        if (auto* list = o->getComponent<ScrollList>())
            return list;
        if (isOverlay(*o))
            return nullptr;
    }
    return nullptr;
}

// Distance along the ray to the sprite's quad, if the ray passes through it.
std::optional<float> hitQuad(const CameraView::Ray& ray, const SpriteRenderer& sprite) {
    // Corner 0 is taken as the origin, with corners 1 and 3 as the ends of the two edges leaving
    // it; the hit point is measured along those edges.
    const auto c = WorldRenderer::spriteCorners(sprite);
    const glm::vec3 across = c[1] - c[0];
    const glm::vec3 up = c[3] - c[0];
    const glm::vec3 normal = glm::cross(across, up);
    const float facing = glm::dot(normal, ray.direction);
    // A ray parallel to the quad never meets its plane, and a quad without area has a zero normal;
    // both would divide by nearly zero below. Taking the absolute value lets the quad be hit from
    // either face.
    if (std::abs(facing) < 1e-9f)
        return std::nullopt;
    const float t = glm::dot(normal, c[0] - ray.origin) / facing;
    // Written as a negation so that a NaN distance is refused along with hits behind the origin.
    if (!(t > 0.0f))
        return std::nullopt;
    const glm::vec3 rel = ray.origin + ray.direction * t - c[0];
    // Projection on an edge as a share of its length: an edge 2 long with the hit 1.5 along it
    // gives 3 / 4 = 0.75. Shares from 0 to 1 on both edges are inside, borders included.
    const float u = glm::dot(rel, across) / glm::dot(across, across);
    const float v = glm::dot(rel, up) / glm::dot(up, up);
    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f)
        return std::nullopt;
    return t;
}

} // namespace

void InputRouter::spritesUnder(SceneObject& object, std::vector<const SpriteRenderer*>& out) {
    // An inactive object cuts off its whole subtree. Only the object's own flag is read, since the
    // recursion has already tested the parents it came through; the ancestors of the first object
    // are left to the caller.
    if (!object.alive() || !object.activeSelf())
        return;
    for (const auto& c : object.components())
        if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
            if (s->alive() && s->enabled() && s->sprite())
                out.push_back(s);
    for (SceneObject* child : object.children())
        spritesUnder(*child, out);
}

std::optional<int> InputRouter::keyIndex(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
    // Android's back key counts as escape, so both share one slot in held_ and latched_.
    case SDL_SCANCODE_AC_BACK:
        return static_cast<int>(Key::Escape);
    case SDL_SCANCODE_SPACE:
        return static_cast<int>(Key::Space);
    default:
        return std::nullopt;
    }
}

bool InputRouter::keyHeld(Key key) const {
    const auto i = static_cast<std::size_t>(key);
    // The latch makes a key pressed and released between two frames still read as held once. A key
    // outside the array reads as not held.
    return i < held_.size() && (held_[i] || latched_[i]);
}

void InputRouter::endFrame() {
    // Only the latches go; a key still down stays in held_ until its release arrives.
    latched_.fill(false);
}

void InputRouter::releaseAll() {
    // Once the window loses focus the releases may never be delivered, so keys and press are
    // dropped here. A release that does arrive later finds Kind::None and does nothing. An open
    // dropdown and a field being typed in are kept.
    held_.fill(false);
    press_ = Press{};
    state_->pressed.reset();
    state_->pressedOver = false;
    state_->draggedSlider.reset();
    state_->hovered.reset();
    state_->focused.reset();
    ring_.reset();
    mouse_.reset();
}

SceneObject* InputRouter::controlAt(const UiFrame& frame, glm::vec2 p, bool* blocked) {
    // The flag tells two null results apart: false means no interface lies under the point and the
    // world may have the press, true means something there stops it.
    if (blocked != nullptr)
        *blocked = false;
    const UiNode* node = frame.hitAt(p);
    if (node == nullptr)
        return nullptr;
    // An overlay stops a press anywhere off its own controls.
    const bool onIt = node->target && node->hit.intersect(node->clip).contains(p);
    // A press on a button's label or icon is a press on the button.
    for (SceneObject* o = node->object; o != nullptr && onIt; o = o->parent()) {
        // Tested before the overlay check, so a control that is itself an overlay can still be
        // pressed. The climb ends at the overlay, so no control further up is reached through it.
        if (UiLayout::isControl(*o))
            return o;
        if (isOverlay(*o))
            break;
    }
    if (blocked != nullptr)
        *blocked = true;
    return nullptr;
}

TouchSelectable* InputRouter::worldTargetAt(const Scene& scene, glm::vec2 screenPixels,
                                            glm::vec2 p) {
    const auto view = CameraView::of(scene, screenPixels);
    if (!view)
        return nullptr;
    const CameraView::Ray ray = view->ray(p);
    TouchSelectable* best = nullptr;
    // Starting at infinity lets the first valid hit win; after that only a strictly nearer one
    // replaces it, so on a tie the earlier target stays.
    float bestDistance = std::numeric_limits<float>::infinity();
    std::vector<const SpriteRenderer*> sprites;
    for (TouchSelectable* target : scene.findAllOfKind<TouchSelectable>()) {
        if (!target->acceptsTap())
            continue;
        sprites.clear();
        // Its own sprite, or the sprites of the parts it is made of, and of its tap areas.
        spritesUnder(target->object(), sprites);
        // Tap areas may hang anywhere in the scene, so their ancestors' activity is checked here,
        // which spritesUnder() does not do for its starting object.
        for (const Ref<SceneObject>& area : target->tapAreas)
            if (SceneObject* o = area.get(); o != nullptr && o->activeInHierarchy())
                spritesUnder(*o, sprites);
        for (const SpriteRenderer* sprite : sprites) {
            const auto t = hitQuad(ray, *sprite);
            // The ray's direction has unit length, so t is a distance in world units and can be
            // compared between targets.
            if (t && *t >= view->nearClip() && *t < bestDistance) {
                bestDistance = *t;
                best = target;
            }
        }
    }
    return best;
}

void InputRouter::refresh(const UiFrame& frame, const Scene* scene) {
    // Settling moves the focus on when its stop has gone and refreshes the ring, which would
    // otherwise keep the place of a control that has since moved.
    if (scene != nullptr && state_->focused)
        settleFocus(*scene, frame);
    else if (!state_->focused)
        ring_.reset();
    // A field gone with its scene leaves no keyboard up.
    if (typing_ && !state_->focusedField) {
        // unfocus() stops text input only while the field still exists, so a field destroyed
        // during typing is handled here.
        SDL_StopTextInput();
        typing_ = false;
    }
    // Controls gone, or covered by an overlay that came up, let go of what they held.
    auto outOfReach = [&frame](const SceneObject& object) {
        // Out of reach means not laid out at all, or laid out but covered by an overlay.
        return frame.find(&object) == nullptr || frame.beneathOverlay(&object);
    };
    if (state_->openDropdown && outOfReach(state_->openDropdown->object()))
        closeDropdown();
    if (state_->focusedField && outOfReach(state_->focusedField->object()))
        unfocus();
    // A press on the world has no control to test for reach, so any overlay coming up ends it.
    if (press_.kind == Kind::World && frame.topOverlay() != nullptr)
        press_.kind = Kind::Blocked;
    if (press_.control && outOfReach(*press_.control)) {
        // Blocked rather than None: the button or finger is still down, and its release must find
        // a press that does nothing. Until then pointerDown() takes no new press.
        press_.kind = Kind::Blocked;
        state_->pressed.reset();
        state_->draggedSlider.reset();
    }
    // Worked out anew even when the mouse rests, because controls can move or appear beneath it.
    // After a touch there is no mouse position and so no hover.
    state_->hovered = mouse_ ? controlAt(frame, *mouse_) : nullptr;
    if (press_.kind == Kind::Button && mouse_)
        state_->pressedOver = controlAt(frame, *mouse_) == press_.control.get();
}

void InputRouter::closeDropdown() {
    state_->openDropdown.reset();
    // -1 means no row is highlighted.
    state_->dropdownRow = -1;
}

void InputRouter::focus(InputField& field, const UiFrame& frame) {
    // Without this, pressing the field already being edited would submit it through unfocus().
    if (state_->focusedField == &field)
        return;
    // The previous field is submitted before the new one takes the focus, so at most one field is
    // being edited.
    unfocus();
    state_->focusedField = field;
    // On a phone this brings up the on-screen keyboard, kept clear of the field.
    if (const UiNode* node = frame.find(&field.object())) {
        // The layout is in pixels while SDL expects window coordinates: at 2 pixels per point, a
        // field 300 pixels from the left is passed as 150.
        SDL_Rect r{static_cast<int>(node->rect.x / pixelsPerPoint_.x),
                   static_cast<int>(node->rect.y / pixelsPerPoint_.y),
                   static_cast<int>(node->rect.w / pixelsPerPoint_.x),
                   static_cast<int>(node->rect.h / pixelsPerPoint_.y)};
        SDL_SetTextInputRect(&r);
    }
    SDL_StartTextInput();
    typing_ = true;
}

void InputRouter::unfocus() {
    if (InputField* field = state_->focusedField.get()) {
        // Cleared before submit(), so whatever the submission sets off already finds no field in
        // focus, and a nested unfocus() cannot submit it twice.
        state_->focusedField.reset();
        SDL_StopTextInput();
        typing_ = false;
        // Leaving a field ends its edit, as enter does.
        field->submit();
    }
    state_->focusedField.reset();
}

void InputRouter::pointerDown(Scene& scene, const UiLayout& layout, glm::vec2 p) {
    // One press at a time: a second pointer going down is ignored until the first is let go.
    if (press_.kind != Kind::None)
        return;
    const UiFrame frame = layout.layout(scene);
    press_ = Press{};
    press_.start = p;
    // The pointer is in use: the keyboard's ring goes until a key brings it back.
    state_->focused.reset();
    ring_.reset();

    // A list left open beneath an overlay that just came up is closed, unpicked.
    if (state_->openDropdown && frame.beneathOverlay(&state_->openDropdown->object()))
        closeDropdown();
    // An open list takes the press: a row, or anywhere else to close it.
    if (Dropdown* open = state_->openDropdown.get()) {
        // Blocked is the starting guess, replaced when a row lies under the point. If it is still
        // Blocked afterwards, the press missed every row.
        press_.kind = Kind::Blocked;
        if (const UiNode* node = frame.find(&open->object())) {
            const auto list = layout.dropdownList(node->rect, open->options.size());
            for (std::size_t i = 0; i < list.rows.size(); ++i)
                if (list.rows[i].contains(p)) {
                    press_.kind = Kind::DropdownRow;
                    press_.row = static_cast<int>(i);
                    state_->dropdownRow = press_.row;
                }
            // A press on the panel but between its rows leaves the list open; one outside the
            // panel goes on to close it.
            if (press_.kind == Kind::Blocked && list.panel.contains(p))
                return;
        }
        if (press_.kind == Kind::Blocked)
            closeDropdown();
        // The press ends here in every case, so the one that closes a list never also reaches the
        // control or world beneath. Pressing the open dropdown's own control therefore closes it
        // without opening it again on release.
        return;
    }

    bool blocked = false;
    SceneObject* control = controlAt(frame, p, &blocked);
    // The node is needed besides the control, because a press on a part of a list that is no
    // control must still be able to scroll it.
    const UiNode* node = frame.hitAt(p);
    // Pressing elsewhere submits the field at once, before the release on another control can act.
    // Pressing the same field goes on with the edit.
    if (InputField* field = state_->focusedField.get())
        if (control != &field->object())
            unfocus();
    if (node != nullptr)
        if (ScrollList* list = listAround(node->object)) {
            // Remembered alongside the kind chosen below: a press on a button in a list is both a
            // possible click and a possible scroll until pointerMove() sees how far it travels.
            press_.list = list;
            press_.listStart = list->scroll;
        }

    if (control == nullptr) {
        if (blocked) {
            press_.kind = Kind::Blocked;
            return;
        }
        press_.kind = Kind::World;
        // Only the target is noted now; pointerUp() taps it if the release still finds the same
        // one.
        press_.world = worldTargetAt(scene, {frame.screen.w, frame.screen.h}, p);
        return;
    }
    press_.control = control;
    if (auto* button = control->getComponent<Button>()) {
        // A button that cannot be pressed still stops the press from reaching the world.
        press_.kind = button->acceptsPress() ? Kind::Button : Kind::Blocked;
        if (press_.kind == Kind::Button) {
            state_->pressed = control;
            state_->pressedOver = true;
        }
    } else if (auto* slider = control->getComponent<Slider>()) {
        press_.kind = slider->enabled() ? Kind::Slider : Kind::Blocked;
        if (press_.kind == Kind::Slider) {
            state_->draggedSlider = slider;
            // The value jumps to the pressed point at once, without waiting for a move.
            dragSlider(frame, layout, p);
        }
    } else if (control->getComponent<Dropdown>() != nullptr) {
        press_.kind = Kind::Dropdown;
    } else if (control->getComponent<InputField>() != nullptr) {
        press_.kind = Kind::Field;
    } else {
        press_.kind = Kind::Blocked;
    }
}

void InputRouter::dragSlider(const UiFrame& frame, const UiLayout& layout, glm::vec2 p) {
    Slider* slider = state_->draggedSlider.get();
    if (slider == nullptr)
        return;
    const UiNode* node = frame.find(&slider->object());
    if (node == nullptr)
        return;
    const ScreenRect track = layout.sliderTrack(node->rect);
    // The share of the track, held within its ends: a track starting at 100 and 200 wide, pressed
    // at 150, gives 0.25, which on a slider from 0 to 10 sets 2.5. A track without width counts as
    // 0, avoiding the division.
    const float t = track.w > 0.0f ? std::clamp((p.x - track.x) / track.w, 0.0f, 1.0f) : 0.0f;
    slider->setValue(slider->minValue() + (slider->maxValue() - slider->minValue()) * t);
}

void InputRouter::pointerMove(Scene& scene, const UiLayout& layout, glm::vec2 p) {
    // Returning before the layout keeps a mouse that merely passes over the window cheap.
    if (press_.kind == Kind::None)
        return;
    const UiFrame frame = layout.layout(scene);
    if (press_.kind == Kind::Slider) {
        dragSlider(frame, layout, p);
        return;
    }
    if (press_.kind == Kind::DropdownRow) {
        if (const Dropdown* open = state_->openDropdown.get())
            if (const UiNode* node = frame.find(&open->object())) {
                const auto list = layout.dropdownList(node->rect, open->options.size());
                // Sliding off the row only drops its highlight; press_.row is kept, so sliding
                // back lights it again.
                const bool over = press_.row >= 0 &&
                                  static_cast<std::size_t>(press_.row) < list.rows.size() &&
                                  list.rows[static_cast<std::size_t>(press_.row)].contains(p);
                state_->dropdownRow = over ? press_.row : -1;
            }
        return;
    }
    // A press on a list that travels far enough becomes a scroll, and no longer a click.
    if (ScrollList* list = press_.list.get()) {
        // The threshold is multiplied by the layout's scale, so the same drag counts alike on
        // small and large screens. Only vertical travel is measured.
        if (!press_.scrolling && std::abs(p.y - press_.start.y) > kDragThreshold * layout.scale()) {
            press_.scrolling = true;
            // Blocked makes the release do nothing, so a scroll that ends over the button it began
            // on does not press it.
            press_.kind = Kind::Blocked;
            state_->pressed.reset();
            state_->pressedOver = false;
        }
        if (press_.scrolling) {
            // Measured from where the press began, not from the last move, so nothing drifts after
            // reaching an end. With a starting scroll of 40, a drag from 500 up to 440 and a scale
            // of 2, the list goes to 40 + 60 / 2 = 70.
            const float wanted = press_.listStart + (press_.start.y - p.y) / layout.scale();
            list->scroll = std::clamp(wanted, 0.0f, frame.maxScroll(list));
            return;
        }
    }
    if (press_.kind == Kind::Button)
        state_->pressedOver = controlAt(frame, p) == press_.control.get();
}

void InputRouter::pointerUp(Scene& scene, const UiLayout& layout, glm::vec2 p) {
    // The press is copied and cleared before anything acts on it, so whatever a button or tap sets
    // off finds no press under way.
    const Press press = press_;
    press_ = Press{};
    state_->pressed.reset();
    state_->pressedOver = false;
    state_->draggedSlider.reset();
    // A slider has had its value set during the press and the drag, so letting go adds nothing.
    if (press.kind == Kind::None || press.kind == Kind::Blocked || press.kind == Kind::Slider)
        return;
    const UiFrame frame = layout.layout(scene);
    if (press.kind == Kind::DropdownRow) {
        Dropdown* open = state_->openDropdown.get();
        if (open != nullptr)
            if (const UiNode* node = frame.find(&open->object())) {
                const auto list = layout.dropdownList(node->rect, open->options.size());
                if (static_cast<std::size_t>(press.row) < list.rows.size() &&
                    list.rows[static_cast<std::size_t>(press.row)].contains(p))
                    open->setValue(press.row);
                else
                    return; // slid off the row: the list stays open
            }
        closeDropdown();
        return;
    }
    if (press.kind == Kind::World) {
        // A tap counts only if the target still exists, no interface lies under the release point,
        // and the nearest target there is the one the press began on.
        if (press.world && controlAt(frame, p) == nullptr && frame.hitAt(p) == nullptr &&
            worldTargetAt(scene, {frame.screen.w, frame.screen.h}, p) == press.world.get())
            press.world->tap();
        return;
    }
    // Everything else acts only when let go over the control it began on.
    SceneObject* control = press.control.get();
    // The control is held by a reference that may have emptied since the press began; a null one
    // must not match the null that controlAt() gives for empty ground.
    if (control == nullptr || controlAt(frame, p) != control)
        return;
    switch (press.kind) {
    case Kind::Button:
        if (auto* button = control->getComponent<Button>())
            button->press();
        break;
    case Kind::Dropdown:
        if (auto* dropdown = control->getComponent<Dropdown>()) {
            state_->openDropdown = dropdown;
            // Opened by pointer, the list starts with no row lit; activate(), used by the
            // keyboard, starts on the current value instead.
            state_->dropdownRow = -1;
        }
        break;
    case Kind::Field:
        if (auto* field = control->getComponent<InputField>())
            focus(*field, frame);
        break;
    default:
        break;
    }
}

void InputRouter::wheel(Scene& scene, const UiLayout& layout, glm::vec2 p, float notches) {
    const UiFrame frame = layout.layout(scene);
    const UiNode* node = frame.hitAt(p);
    if (node == nullptr)
        return;
    // Positive notches lower the scroll value, moving towards the top of the list. The search
    // starts from whatever was hit, so the wheel works over controls too.
    if (ScrollList* list = listAround(node->object))
        list->scroll = std::clamp(list->scroll - notches * kWheelStep, 0.0f, frame.maxScroll(list));
}

void InputRouter::key(const SDL_KeyboardEvent& event, bool down, Scene& scene,
                      const UiLayout& layout) {
    const SDL_Scancode code = event.keysym.scancode;
    // The mark set by the space that opened a field lasts only until the next key goes down, so a
    // text event that never came cannot cost a later space.
    if (down)
        swallowSpace_ = false;
    if (down && state_->focusedField && code == SDL_SCANCODE_TAB) {
        // Tab leaves the field, ending its edit, and goes on to the next stop.
        unfocus();
        focusKey(event, scene, layout);
        return;
    }
    // Only key presses are kept from the game. Releases go on below, so a key held since before
    // the typing began is still let go in held_.
    if (down && state_->focusedField) {
        // Typing goes to the field only; the game never sees those keys.
        InputField& field = *state_->focusedField;
        if (code == SDL_SCANCODE_BACKSPACE) {
            std::string t = field.text();
            // Text is UTF-8, where the trailing bytes of a character have the form 10xxxxxx. Those
            // are removed first and then the leading byte, so a character goes whole: "ñ" is C3
            // B1, the loop drops B1 and the last pop_back() drops C3. Empty text is left alone.
            while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80)
                t.pop_back();
            if (!t.empty())
                t.pop_back();
            field.setText(std::move(t));
        } else if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER ||
                   code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
            unfocus();
        }
        return;
    }
    // Focus keys are offered before repeats are filtered out, so holding an arrow or tab keeps
    // moving.
    if (down && focusKey(event, scene, layout))
        return;
    // Without this, a held key would set its latch again on each repeat.
    if (event.repeat != 0)
        return;
    const auto index = keyIndex(code);
    if (!index)
        return;
    const auto i = static_cast<std::size_t>(*index);
    if (down && i == static_cast<std::size_t>(Key::Escape) && state_->openDropdown) {
        // Back closes the open list before it means anything to the game.
        closeDropdown();
        // Returning before held_ is written keeps this press from the game; the later release
        // merely writes false again.
        return;
    }
    held_[i] = down;
    // Set on the press and not cleared by the release, so a quick tap lasts until endFrame().
    if (down)
        latched_[i] = true;
}

int InputRouter::focusIndex(const std::vector<FocusStop>& stops) const {
    const SceneObject* focused = state_->focused.get();
    if (focused == nullptr)
        return -1;
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i].object == focused)
            return static_cast<int>(i);
    // -1 covers both no focus and a focused object that is no longer among the stops.
    return -1;
}

std::vector<FocusStop> InputRouter::settleFocus(const Scene& scene, const UiFrame& frame) {
    std::vector<FocusStop> stops = KeyFocus::stops(scene, frame);
    if (state_->focused && focusIndex(stops) < 0) {
        // Its stop went (pressed away, hidden, covered): the focus goes on to the stop
        // that followed it and is still there, so a player pressing through keeps their place.
        SceneObject* next = nullptr;
        // order_ still holds the stops as they were at the last settling. If those were A, B, C, D
        // with B in focus and only A and D remain, the walk from B passes C and settles on D. With
        // none left after it, the focus is dropped.
        auto it = std::find_if(order_.begin(), order_.end(), [&](const Ref<SceneObject>& o) {
            return o.get() == state_->focused.get();
        });
        for (; it != order_.end() && next == nullptr; ++it)
            for (const FocusStop& stop : stops)
                if (stop.object == it->get())
                    next = stop.object;
        state_->focused = next;
    }
    // Rewritten only after the search above, which needs the old order, and then kept for the next
    // call.
    order_.clear();
    for (const FocusStop& stop : stops)
        order_.emplace_back(stop.object);
    const int at = focusIndex(stops);
    // The ring is a copy of the stop, so it is taken again each time to follow the control's
    // present place.
    ring_.reset();
    if (at >= 0)
        ring_ = stops[static_cast<std::size_t>(at)];
    return stops;
}

void InputRouter::moveFocus(int step, const std::vector<FocusStop>& stops, const UiFrame& frame) {
    // One stop past either end is no focus: the row's arrows and the screenshot key again.
    const int places = static_cast<int>(stops.size()) + 1;
    // Place 0 stands for no focus and place n for stops[n - 1]. With 3 stops there are 4 places:
    // one step on from 3 gives 0, and one step back from 0 gives (0 - 1 + 4) % 4 = 3. Since place
    // 0 is accepted without a test, single steps end the loop even when no stop takes presses.
    int at = focusIndex(stops) + 1;
    // Controls that take no presses now are passed over.
    do
        at = (at + step % places + places) % places;
    while (at != 0 && !stops[static_cast<std::size_t>(at - 1)].takesPresses);
    ring_.reset();
    if (at == 0) {
        state_->focused.reset();
        return;
    }
    const FocusStop& stop = stops[static_cast<std::size_t>(at - 1)];
    state_->focused = stop.object;
    ring_ = stop;
    // A row of a list is scrolled into its view.
    if (stop.world != nullptr)
        return;
    // The climb starts at the parent, so a list that is itself the stop is not scrolled by this.
    // Only the innermost laid-out list around it moves.
    for (SceneObject* o = stop.object->parent(); o != nullptr; o = o->parent()) {
        auto* list = o->getComponent<ScrollList>();
        const UiNode* node = list != nullptr ? frame.find(o) : nullptr;
        if (node == nullptr)
            continue;
        const float s = frame.scale;
        const float pad = std::max(0.0f, list->padding);
        // Pixel distances are divided by the scale to become scroll units. A row 30 pixels above
        // the view, with scale 2 and padding 8, lowers the scroll by 15 + 8 = 23; a row already in
        // full view leaves it as it was.
        float wanted = list->scroll;
        if (stop.rect.y < node->rect.y)
            wanted -= (node->rect.y - stop.rect.y) / s + pad;
        else if (stop.rect.bottom() > node->rect.bottom())
            wanted += (stop.rect.bottom() - node->rect.bottom()) / s + pad;
        list->scroll = std::clamp(wanted, 0.0f, frame.maxScroll(list));
        break;
    }
}

void InputRouter::activate(const FocusStop& stop, const UiFrame& frame) {
    if (stop.world != nullptr) {
        stop.world->tap();
        return;
    }
    SceneObject& control = *stop.object;
    if (auto* button = control.getComponent<Button>()) {
        button->press();
    } else if (auto* dropdown = control.getComponent<Dropdown>()) {
        state_->openDropdown = dropdown;
        // Starting on the current value lets the up and down keys go on from the present choice.
        state_->dropdownRow = dropdown->value();
    } else if (auto* field = control.getComponent<InputField>()) {
        focus(*field, frame);
    }
}

bool InputRouter::pressArrowButton(Button::ArrowKey arrow, const UiFrame& frame) {
    // Searched from the last node back, so when several buttons answer to the same arrow, the
    // latest reachable one in the frame's order is pressed.
    for (auto it = frame.nodes.rbegin(); it != frame.nodes.rend(); ++it) {
        auto* button = it->object->getComponent<Button>();
        if (button != nullptr && button->arrowKey == arrow && button->acceptsPress() &&
            KeyFocus::reachable(frame, *it))
            return button->press();
    }
    return false;
}

bool InputRouter::focusKey(const SDL_KeyboardEvent& event, Scene& scene, const UiLayout& layout) {
    const SDL_Scancode code = event.keysym.scancode;
    const bool repeat = event.repeat != 0;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    // The result tells key() whether the key was used up here; false lets it go on to the game's
    // own keys.
    const UiFrame frame = layout.layout(scene);
    // An open list: up and down go along its rows, enter or space picks one, tab lets go.
    if (Dropdown* open = state_->openDropdown.get()) {
        const int rows = static_cast<int>(open->options.size());
        if (code == SDL_SCANCODE_UP || code == SDL_SCANCODE_DOWN) {
            // With no row lit, the step is taken from the current value: value 2 and down lights
            // row 3. An empty list keeps the clamp valid by using 0 as its upper end.
            const int row = state_->dropdownRow < 0 ? open->value() : state_->dropdownRow;
            state_->dropdownRow =
                std::clamp(row + (code == SDL_SCANCODE_UP ? -1 : 1), 0, std::max(0, rows - 1));
            return true;
        }
        if (enter || code == SDL_SCANCODE_SPACE) {
            if (!repeat && state_->dropdownRow >= 0 && state_->dropdownRow < rows)
                open->setValue(state_->dropdownRow);
            closeDropdown();
            return true;
        }
        // While the list is open other keys are used up without effect. Escape and back are
        // reported as unused, because key() closes the list for them.
        if (code != SDL_SCANCODE_TAB)
            return code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_AC_BACK;
        // Tab does not return here: it closes the list and goes on to the switch, which moves the
        // focus.
        closeDropdown();
    }
    switch (code) {
    case SDL_SCANCODE_TAB:
        moveFocus((event.keysym.mod & KMOD_SHIFT) != 0 ? -1 : 1, settleFocus(scene, frame), frame);
        return true;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN: {
        const bool up = code == SDL_SCANCODE_UP;
        const std::vector<FocusStop> stops = settleFocus(scene, frame);
        // A focused list to read scrolls, and lets the focus go on from its ends.
        if (SceneObject* focused = state_->focused.get())
            if (auto* list = focused->getComponent<ScrollList>()) {
                const float wanted = list->scroll + (up ? -kWheelStep : kWheelStep);
                const float scrolled = std::clamp(wanted, 0.0f, frame.maxScroll(list));
                // At an end of the list the clamp gives back the same value, as when up is pressed
                // at scroll 0; nothing scrolls, and the key moves the focus instead.
                if (scrolled != list->scroll) {
                    list->scroll = scrolled;
                    return true;
                }
            }
        moveFocus(up ? -1 : 1, stops, frame);
        return true;
    }
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT: {
        const bool left = code == SDL_SCANCODE_LEFT;
        const std::vector<FocusStop> stops = settleFocus(scene, frame);
        // With nothing in focus, left and right press the button marked for that arrow. The key
        // counts as used even when there is no such button.
        if (!state_->focused) {
            pressArrowButton(left ? Button::ArrowKey::Left : Button::ArrowKey::Right, frame);
            return true;
        }
        if (auto* slider = state_->focused->getComponent<Slider>()) {
            const float range = slider->maxValue() - slider->minValue();
            // A twentieth of the range, but at least 1 for whole numbers: 0 to 100 moves by 5,
            // while 0 to 5 would give 0.25, too little to reach the next whole number, and is
            // raised to 1.
            const float step = std::max(range / 20.0f, slider->wholeNumbers() ? 1.0f : 0.0f);
            slider->setValue(slider->value() + (left ? -step : step));
            return true;
        }
        moveFocus(left ? -1 : 1, stops, frame);
        return true;
    }
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: {
        const std::vector<FocusStop> stops = settleFocus(scene, frame);
        const int at = focusIndex(stops);
        // Nothing in focus: space is the game's own key.
        if (at < 0)
            return code != SDL_SCANCODE_SPACE;
        // A repeat is used up without acting, so holding the key activates the stop once.
        if (!repeat) {
            activate(stops[static_cast<std::size_t>(at)], frame);
            // The space that started typing comes as text right after: it is not typed.
            swallowSpace_ = code == SDL_SCANCODE_SPACE && state_->focusedField;
        }
        return true;
    }
    default:
        return false;
    }
}

void InputRouter::text(const char* typed) {
    const bool swallow = swallowSpace_ && std::string_view(typed) == " ";
    // Cleared by whatever text comes first, so at most one space is dropped, and only when it
    // arrives alone.
    swallowSpace_ = false;
    if (swallow)
        return;
    if (InputField* field = state_->focusedField.get())
        field->setText(field->text() + typed);
}

void InputRouter::handle(const SDL_Event& event, Scene& scene, glm::vec2 screenPixels,
                         glm::vec2 windowPoints) {
    // 1600 pixels across a window of 800 points gives 2. A window reporting no size falls back to
    // 1, avoiding a division by zero.
    pixelsPerPoint_ = {windowPoints.x > 0.0f ? screenPixels.x / windowPoints.x : 1.0f,
                       windowPoints.y > 0.0f ? screenPixels.y / windowPoints.y : 1.0f};
    const UiLayout layout(screenPixels.x, screenPixels.y, pixelsPerPoint_.y);
    auto fromMouse = [&](float x, float y) { return glm::vec2(x, y) * pixelsPerPoint_; };
    // SDL gives finger positions as shares of the window from 0 to 1, so they are multiplied by
    // the screen size, unlike the mouse's window coordinates.
    auto fromFinger = [&](float x, float y) { return glm::vec2(x, y) * screenPixels; };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events; these are skipped, since the finger events
        // below already handle them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        mouse_ = fromMouse(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        pointerDown(scene, layout, *mouse_);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        mouse_ = fromMouse(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // The position is kept in any case for hovering, but a press begun by a finger is not
        // dragged by the mouse.
        if (press_.kind != Kind::None && !press_.touch)
            pointerMove(scene, layout, *mouse_);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        mouse_ = fromMouse(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (!press_.touch)
            pointerUp(scene, layout, *mouse_);
        break;
    case SDL_MOUSEWHEEL: {
        // Until the mouse has been seen, or after a touch cleared it, there is no point to scroll
        // at.
        if (event.wheel.which == SDL_TOUCH_MOUSEID || !mouse_)
            break;
        float notches = event.wheel.preciseY;
        // SDL marks reversed scrolling this way; negating brings the notches back to the usual
        // direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        wheel(scene, layout, *mouse_, notches);
        break;
    }
    case SDL_FINGERDOWN:
        // Finger events that SDL makes from the mouse are skipped for the same reason, and a
        // second finger is ignored while a press is under way.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || press_.kind != Kind::None)
            break;
        mouse_.reset(); // a finger never hovers
        pointerDown(scene, layout, fromFinger(event.tfinger.x, event.tfinger.y));
        // Set after pointerDown(), which replaces press_ with a fresh one and would wipe both
        // marks.
        press_.touch = true;
        press_.finger = event.tfinger.fingerId;
        break;
    case SDL_FINGERMOTION:
        if (press_.touch && event.tfinger.fingerId == press_.finger)
            pointerMove(scene, layout, fromFinger(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        // Only the finger that began the press can end it, so lifting another one changes nothing.
        if (press_.touch && event.tfinger.fingerId == press_.finger)
            pointerUp(scene, layout, fromFinger(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key, event.type == SDL_KEYDOWN, scene, layout);
        break;
    case SDL_TEXTINPUT:
        text(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        // Losing focus drops keys and press alike, while the mouse merely leaving the window ends
        // the hover and keeps a drag going.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            releaseAll();
        else if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            mouse_.reset();
        break;
    default:
        break;
    }
}

} // namespace greenrow
