// BuilderKit: what every scene builder shares — the interface palette, a screen's layout
// table by name, numbered object names, modal windows, bilingual labels, taking a configured
// component from an object, binding a button to an operation through a handle, and a world
// picture on an object.
#pragma once

#include "content/SpriteBank.hpp"
#include "content/UiBuilder.hpp"
#include "engine/Colour.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

// Interface palette (the platform draws panels and buttons in the same family).
namespace look {
inline constexpr Colour kInk{0.24f, 0.29f, 0.25f, 1};
// Soft, yet 4.5:1 and more on the cards and panels.
inline constexpr Colour kInkSoft{0.36f, 0.41f, 0.37f, 1};
inline constexpr Colour kCream{1.0f, 0.965f, 0.90f, 0.96f};
inline constexpr Colour kWhite{1, 1, 1, 1};
// A locked entry's picture.
inline constexpr Colour kLocked{0.8f, 0.8f, 0.78f, 0.45f};
// The veil under a modal window: dark enough that nothing behind it reads as pressable.
inline constexpr Colour kVeil{1, 1, 1, 0.6f};
// The veil under the first start's tutorial, which opens over the whole interface.
inline constexpr Colour kVeilDeep{1, 1, 1, 0.85f};
// The mark under the choice in use (a pot place, a stand).
inline constexpr Colour kMarked{1.0f, 0.83f, 0.31f, 1};
} // namespace look

class TextLabel;

// One placement of a screen's layout table: the control's name and where it sits.
struct Slot {
    std::string_view name;
    Place place;
};
// The placement named `name` in `table` (a centred default when it has none).
const Place& findSlot(const std::vector<Slot>& table, std::string_view name);

// "Deco (3)": the word and the id between parentheses, as ids are read back from names.
std::string numbered(std::string_view word, std::int64_t n);

// A label with its Spanish and English texts; it shows the English one until a language
// is stored.
TextLabel& bilingualLabel(Scene& scene, const std::string& name, SceneObject* parent,
                          const Place& place, const std::string& es, const std::string& en,
                          float fontSize, Colour colour);

// Whether a modal window keeps the row of pots still while it is open (those that act on
// the selected pot do).
enum class RowLock { Free, Still };
// A modal window: a veil over the whole screen and a box (named `boxName`) on it, closed by
// the back key; it starts hidden, so it keeps its first showing. `box` is set to the box.
SceneObject& modalWindow(Scene& scene, const std::string& name, SceneObject* parent, int layer,
                         SpriteBank& sprites, const Place& place, const std::string& boxName,
                         RowLock lock, SceneObject*& box);

// The scene's shared audio sources, in scene order: sound effects (tagged "Efecct"), music
// (tagged "Music"; the shell's builder gives it its pieces) and button clicks (tagged
// "botonesSFX").
struct AudioObjects {
    SceneObject* efecto = nullptr;
    SceneObject* musica = nullptr;
    SceneObject* clicks = nullptr;
};
AudioObjects audioSources(Scene& scene);

// A locked list entry's padlock ("Candado"), over its picture; hidden until the entry locks.
SceneObject& lockMark(Scene& scene, SpriteBank& sprites, SceneObject& entry, const Place& place);

// The underline ("Marca") under a choice (a pot place, a stand, a swatch), `drop` below its
// lower edge; MarcaLugar shows the one in use.
SceneObject& choiceMark(Scene& scene, SpriteBank& sprites, SceneObject& choice, float drop,
                        float width);

// The component the builder put on `o` in its first phase.
template <class T> T& need(SceneObject& o) {
    return *o.getComponent<T>();
}

// A press calls `call` on `target` for as long as the target lives.
template <class T, class F> void bind(Button& button, T& target, F call) {
    Ref<T> ref(target);
    button.onClick().addConfigured([ref, call] {
        if (T* t = ref.get())
            call(*t);
    });
}

inline SpriteRenderer& worldSprite(SceneObject& object, SpriteBank& sprites,
                                   const std::string& picture, float w, float h, int order = 0) {
    SpriteRenderer& r = object.addComponent<SpriteRenderer>();
    r.setSprite(sprites.get(picture, w, h));
    r.sortingOrder = order;
    return r;
}

} // namespace greenrow
