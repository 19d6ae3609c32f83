// UiBuilder: interface objects with their rectangles and controls.
#include "content/UiBuilder.hpp"

#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <algorithm>

namespace greenrow {

namespace {
// Reference pixels kept free on each side of a button's caption.
constexpr float kCaptionMargin = 12.0f;
// At most this share of a fixed button's width on each side: little, so a phone's smallest
// text still finds room for a long word.
constexpr float kCaptionShare = 0.03f;
} // namespace

SceneObject& uiObject(Scene& scene, const std::string& name, SceneObject* parent,
                      const Place& place) {
    SceneObject& o = scene.createObject(name, parent);
    UiRect& r = o.addComponent<UiRect>();
    r.anchorMin = place.anchorMin;
    r.anchorMax = place.anchorMax;
    r.pivot = place.pivot;
    r.offset = place.offset;
    r.size = place.size;
    return o;
}

SceneObject& uiPanel(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                     SpriteRef sprite, Colour tint) {
    SceneObject& o = uiObject(scene, name, parent, place);
    Image& image = o.addComponent<Image>(std::move(sprite));
    image.setColour(tint);
    image.preserveAspect = false;
    return o;
}

TextLabel& uiLabel(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                   const std::string& text, float fontSize, Colour colour) {
    SceneObject& o = uiObject(scene, name, parent, place);
    TextLabel& label = o.addComponent<TextLabel>(text);
    label.fontSize = fontSize;
    label.colour = colour;
    return label;
}

Button& uiButton(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                 const std::string& es, const std::string& en, float fontSize) {
    SceneObject& o = uiObject(scene, name, parent, place);
    Button& button = o.addComponent<Button>();
    if (!es.empty() || !en.empty()) {
        // Inset from the edges, so a long word shrinks before it touches the button's rim;
        // a small button keeps less, so its caption is not shrunk for nothing.
        const bool fixedWidth = place.anchorMin.x == place.anchorMax.x;
        const float margin =
            fixedWidth ? std::min(kCaptionMargin, kCaptionShare * place.size.x) : kCaptionMargin;
        const Place inset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -4}};
        TextLabel& caption =
            uiLabel(scene, "Texto", &o, inset, en.empty() ? es : en, fontSize, Colour{1, 1, 1, 1});
        if (!es.empty() && !en.empty() && es != en)
            caption.object().addComponent<DoubleLenguageText>(es, en);
    }
    return button;
}

Scrollbar& uiBar(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
                 Colour fill) {
    SceneObject& o = uiObject(scene, name, parent, place);
    Scrollbar& bar = o.addComponent<Scrollbar>();
    bar.setSize(1.0f);
    bar.fillColour = fill;
    return bar;
}

Image& uiImage(Scene& scene, const std::string& name, SceneObject* parent, const Place& place,
               SpriteRef sprite, Colour tint) {
    SceneObject& o = uiObject(scene, name, parent, place);
    Image& image = o.addComponent<Image>(std::move(sprite));
    image.setColour(tint);
    return image;
}

} // namespace greenrow
