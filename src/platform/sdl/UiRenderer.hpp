// UiRenderer: draws the interface of a laid-out frame in its order: images and panels,
// buttons (normal, hovered, pressed, disabled), fill bars, sliders, dropdowns, input fields
// and labels, then an open dropdown's list over everything. Sprite names starting "ui:" are
// drawn shapes rather than art: "ui:panel", "ui:card", "ui:pill", "ui:circle", "ui:dim" (a
// button on "ui:dim" is a veil that closes its window, drawn as the veil).
// An object popping in under its animator is drawn with its children into a layer, which
// is then shown scaled and faded as one piece.
#pragma once

#include "platform/sdl/ScreenRect.hpp"
#include "platform/sdl/UiFrame.hpp"
#include "platform/sdl/UiInteraction.hpp"

#include <SDL.h>
#include <glm/glm.hpp>
#include <string_view>

namespace greenrow {

class Button;
class DrawList;
class Dropdown;
class Image;
class InputField;
class Scrollbar;
class Shapes;
class Slider;
class SvgArt;
class TextLabel;
class TextRenderer;
class UiLayout;

class UiRenderer {
public:
    static constexpr std::string_view kShapePrefix = "ui:";

    // Drawing is recorded into `list`; the renderer only makes the pop-in layer.
    UiRenderer(SDL_Renderer* renderer, DrawList& list, SvgArt& art, TextRenderer& text,
               Shapes& shapes);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `seconds` is any running clock (the caret blinks by it).
    void draw(const UiFrame& frame, const UiLayout& layout, const UiInteraction& state,
              double seconds);
    // The keyboard's focus round `rect`, shown within `clip`: a dark ring with a light one
    // inside, so it shows on pale panels and on the darker world alike.
    void drawFocusRing(const ScreenRect& rect, const ScreenRect& clip, const UiFrame& frame);

private:
    // How a node's ancestors change its look: a pressed button sinks its children, a
    // disabled one greys them.
    struct Look {
        float sink = 0.0f;
        bool disabled = false;
    };

    void drawImage(const Image& image, const ScreenRect& rect, float scale);
    void drawShape(std::string_view shape, const ScreenRect& rect, SDL_Color tint, float scale);
    // Returns how far the button's face sank, for its children.
    float drawButton(const Button& button, const Image* image, const ScreenRect& rect,
                     const UiInteraction& state, float scale);
    void drawFillBar(const Scrollbar& bar, const ScreenRect& rect, float scale);
    void drawSlider(const Slider& slider, const ScreenRect& rect, const UiLayout& layout,
                    const UiInteraction& state, float scale);
    void drawDropdown(const Dropdown& dropdown, const ScreenRect& rect, const UiInteraction& state,
                      float scale);
    void drawDropdownList(const Dropdown& dropdown, const UiFrame& frame, const UiLayout& layout,
                          const UiInteraction& state);
    void drawField(const InputField& field, const ScreenRect& rect, const ScreenRect& clip,
                   const UiInteraction& state, float scale, double seconds);
    // The node's text room, short of the text of the neighbour it gives way to.
    ScreenRect textRoom(const UiFrame& frame, const UiNode& node);
    void drawLabel(const TextLabel& label, const ScreenRect& rect, const UiFrame& frame,
                   bool disabled);
    void text(std::string_view text, float x, float y, int pixels, SDL_Color colour, bool bold,
              float shadow);
    void setClip(const ScreenRect& clip, const ScreenRect& screen);

    // A pop-in being drawn into the layer: the subtree below `depth`, its part of the
    // screen, and how it is shown.
    struct Pop {
        int depth = 0;
        ScreenRect area;
        ScreenRect clip;
        glm::vec2 centre{0.0f};
        float scale = 1.0f;
        float alpha = 1.0f;
    };
    // Points drawing at the layer, cleared over `pop.area`; false (draw as usual) when the
    // renderer cannot draw into a texture.
    bool beginPop(const Pop& pop, const ScreenRect& screen);
    void endPop(const Pop& pop, const ScreenRect& screen);

    SDL_Renderer* renderer_;
    DrawList* list_;
    SvgArt* art_;
    TextRenderer* text_;
    Shapes* shapes_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
};

} // namespace greenrow
