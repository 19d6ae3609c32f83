// UiFrame: hit tests from the top of the drawing order down.
#include "platform/sdl/UiFrame.hpp"

#include "engine/SceneObject.hpp"
#include "platform/sdl/UiLayout.hpp"

namespace greenrow {

namespace {

// Whether a node is part of a control: its picture, text or icon.
bool insideControl(const UiNode& node) {
    for (const SceneObject* o = node.object != nullptr ? node.object->parent() : nullptr;
         o != nullptr; o = o->parent())
        if (UiLayout::isControl(*o))
            return true;
    return false;
}

} // namespace

const UiNode* UiFrame::hitAt(glm::vec2 p) const {
    const UiNode* reached = nullptr; // a control hit only by its grown area
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->target && it->hit.intersect(it->clip).contains(p)) {
            const bool drawnHere = it->rect.intersect(it->clip).contains(p);
            if (!drawnHere && it->control) {
                if (reached == nullptr)
                    reached = &*it;
                continue;
            }
            // Something drawn here that belongs to no control (a panel behind the
            // buttons) leaves the press to the control reached.
            return reached != nullptr && !it->control && !insideControl(*it) ? reached : &*it;
        }
        // Reached from its own subtree's end: nothing beneath it is hit.
        if (it->overlay)
            return reached != nullptr ? reached : &*it;
    }
    return reached;
}

const UiNode* UiFrame::topOverlay() const {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->overlay)
            return &*it;
    return nullptr;
}

bool UiFrame::beneathOverlay(const SceneObject* object) const {
    const UiNode* top = topOverlay();
    const UiNode* node = find(object);
    return top != nullptr && node != nullptr && node < top;
}

const UiNode* UiFrame::find(const SceneObject* object) const {
    for (const auto& node : nodes)
        if (node.object == object)
            return &node;
    return nullptr;
}

float UiFrame::maxScroll(const ScrollList* list) const {
    for (const auto& [l, limit] : scrollLimits)
        if (l == list)
            return limit;
    return 0.0f;
}

} // namespace greenrow
