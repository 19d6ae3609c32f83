// TextFama: the fame total and its label.
#include "shop/TextFama.hpp"

#include "engine/NumberText.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/TextLabel.hpp"
#include "records/AllDeco.hpp"
#include "shop/Exibidor.hpp"

namespace greenrow {

void TextFama::onCreate() {
    textFama = object().getComponent<TextLabel>();
}

void TextFama::Actualizar() {
    Fmafloat = 0.0f;
    const AllDeco* decos = scene().findOfKind<AllDeco>();
    if (decos == nullptr)
        return;
    for (const Ref<Exibidor>& ref : Exibidores) {
        const Exibidor* stand = ref.get();
        // A stand's decoration id is a catalogue index or negative (none); a first value
        // outside the catalogue counts as none rather than reading past it.
        if (stand == nullptr || stand->ID_Deco < 0 ||
            static_cast<std::size_t>(stand->ID_Deco) >= decos->DecoList.size())
            continue;
        Fmafloat = Fmafloat + decos->DecoList[static_cast<std::size_t>(stand->ID_Deco)].Fama;
    }
}

void TextFama::onFrame() {
    if (TextLabel* label = textFama.get())
        label->setText(text::formatHashZeroDotHash(Fmafloat) + "%");
}

} // namespace greenrow
