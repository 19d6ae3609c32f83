// BuilderKit: the shared pieces of the scene builders that are not templates.
#include "content/BuilderKit.hpp"

#include "engine/Audio.hpp"
#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"
#include "state/Keys.hpp"
#include "ui/CloseBackButton.hpp"
#include "widgets/BloqueoDeFila.hpp"
#include "widgets/DoubleLenguageText.hpp"
#include "widgets/VentanaModal.hpp"

namespace greenrow {

// Builds the interface and audio objects that scene builders have in common. Each builder function
// creates its objects in the given Scene, adds their components and hands back references or
// pointers for the caller to go on configuring. Positions arrive as Place values, which findSlot
// picks from a layout table by a linear search where the first of two equal names wins. It returns
// a reference into that table, so the table must outlive every use of the result.
const Place& findSlot(const std::vector<Slot>& table, std::string_view name) {
    for (const Slot& s : table)
        if (s.name == name)
            return s.place;
    // Static, so the reference stays valid after the return; every missed name shares this one
    // object.
    static const Place fallback;
    return fallback;
}

AudioObjects audioSources(Scene& scene) {
    AudioObjects a;
    a.efecto = &scene.createObject("Efecto");
    a.efecto->setTag(std::string(tags::kEfecct));
    a.efecto->addComponent<AudioSource>();
    a.musica = &scene.createObject("Musica");
    a.musica->setTag(std::string(tags::kMusic));
    AudioSource& music = a.musica->addComponent<AudioSource>();
    music.setMusic(true);
    music.setVolume(0.75f);
    a.clicks = &scene.createObject("Botones SFX");
    a.clicks->setTag(std::string(tags::kBotonesSFX));
    a.clicks->addComponent<AudioSource>();
    return a;
}

std::string numbered(std::string_view word, std::int64_t n) {
    return std::string(word) + " (" + text::formatInt(n) + ")";
}

TextLabel& bilingualLabel(Scene& scene, const std::string& name, SceneObject* parent,
                          const Place& place, const std::string& es, const std::string& en,
                          float fontSize, Colour colour) {
    TextLabel& t = uiLabel(scene, name, parent, place, en, fontSize, colour);
    // Sits on the label's own object and takes the Spanish text first, then the English.
    t.object().addComponent<DoubleLenguageText>(es, en);
    return t;
}

SceneObject& lockMark(Scene& scene, SpriteBank& sprites, SceneObject& entry, const Place& place) {
    SceneObject& lock =
        uiImage(scene, "Candado", &entry, place, sprites.get("icon_lock", 64, 64)).object();
    lock.setActive(false);
    return lock;
}

SceneObject& choiceMark(Scene& scene, SpriteBank& sprites, SceneObject& choice, float drop,
                        float width) {
    // Anchored at the middle of the lower edge, with the drop negated to go downwards: a drop of 8
    // gives the offset {0, -8}.
    return uiPanel(scene, "Marca", &choice, Place::at({0.5f, 0}, {0, -drop}, {width, 6}),
                   sprites.get("ui:pill"), look::kMarked);
}

SceneObject& modalWindow(Scene& scene, const std::string& name, SceneObject* parent, int layer,
                         SpriteBank& sprites, const Place& place, const std::string& boxName,
                         RowLock lock, SceneObject*& box) {
    SceneObject& root = uiObject(scene, name, parent, Place::fill());
    // Dereferenced unchecked: this relies on uiObject having given the root its UiRect.
    root.getComponent<UiRect>()->layer = layer;
    if (lock == RowLock::Still)
        root.addComponent<BloqueoDeFila>();
    root.addComponent<VentanaModal>();
    root.addComponent<CloseBackButton>().CloseAutomatic = false;
    uiPanel(scene, "Velo", &root, Place::fill(), sprites.get("ui:dim"), look::kVeil);
    // Made after the veil, so it comes later among the root's children.
    box = &uiPanel(scene, boxName, &root, place, sprites.get("ui:panel"), look::kCream);
    return root;
}

} // namespace greenrow
