// ScrollList: a vertical list the player scrolls by dragging or with the wheel (the seed
// shop's rows). Its active children are stacked from the top in order, each as tall as its
// UiRect's height, and drawn clipped to the list's rectangle.
#pragma once

#include "engine/Component.hpp"

namespace greenrow {

class ScrollList final : public Component {
public:
    float spacing = 12.0f; // reference pixels between two children
    float padding = 12.0f; // reference pixels inside every edge
    // How far the content is moved up, in reference pixels; the platform keeps it between 0
    // and the content's overflow, so the list never scrolls past its ends.
    float scroll = 0.0f;
    // Written by the platform at each layout, for a scroll indicator: how far the content
    // can be moved up, and how tall the list's view is (reference pixels; 0 until drawn).
    float overflow = 0.0f;
    float viewHeight = 0.0f;
};

} // namespace greenrow
