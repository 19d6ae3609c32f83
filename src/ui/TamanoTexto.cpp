// TamanoTexto: a stored text size stepped by a button and handed to the scene.
#include "ui/TamanoTexto.hpp"

#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/Services.hpp"
#include "state/Keys.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <array>

namespace greenrow {

namespace {

constexpr std::array<std::int32_t, 3> kSizes = {100, 125, 150};

} // namespace

std::int32_t TamanoTexto::Porcentaje(const SaveStore& store) {
    if (!store.hasKey(keys::kTamanoTexto))
        return kSizes[0];
    const std::int32_t stored = store.getInt(keys::kTamanoTexto);
    for (const std::int32_t size : kSizes)
        if (size == stored)
            return size;
    // A size this version does not ship (an edited or future save) reads as the default.
    return kSizes[0];
}

void TamanoTexto::onCreate() {
    apply();
}

void TamanoTexto::Cambiar() {
    SaveStore& store = *services().store;
    const std::int32_t now = Porcentaje(store);
    std::size_t i = 0;
    while (kSizes[i] != now)
        ++i;
    store.setInt(keys::kTamanoTexto, kSizes[(i + 1) % kSizes.size()]);
    apply();
}

void TamanoTexto::apply() {
    const std::int32_t size = Porcentaje(*services().store);
    scene().setTextScale(static_cast<float>(size) / 100.0f);
    if (DoubleLenguageText* t = Texto.get()) {
        const std::string percent = text::formatInt(size) + " %";
        t->setTexts("Texto: " + percent, "Text: " + percent);
    }
}

} // namespace greenrow
