// UiFrame: hit tests from the top of the drawing order down.
#include "platform/sdl/UiFrame.hpp"

namespace greenrow {

const UiNode* UiFrame::hitAt(glm::vec2 p) const {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->target && it->hit.intersect(it->clip).contains(p))
            return &*it;
        // Reached from its own subtree's end: nothing beneath it is hit.
        if (it->overlay)
            return &*it;
    }
    return nullptr;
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
