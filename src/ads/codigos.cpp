// codigos: every matching unused record pays, then is marked used; attempts count down.
#include "ads/codigos.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"

namespace greenrow {

namespace {
constexpr std::int32_t kIntentos = 4;
constexpr std::string_view kUsado = "Usado";
} // namespace

void codigos::onCreate() {
    intentos = kIntentos;
}

void codigos::EnviarCodigo() {
    // Taken first: the label goes with the entry at the end of the frame but still reads
    // "-1" until then.
    TextLabel* label = Intentos.get();
    if (intentos <= 0) {
        object().destroy();
    } else {
        SaveStore& store = *services().store;
        const std::string typed = Codigo ? Codigo->text() : std::string();
        // No early stop: a second record of the same code finds it already used.
        for (const Codigos& record : TodosLosCodigos) {
            if (typed == record.Codigo && !store.hasKey(record.Codigo)) {
                record.evento.invoke();
                store.setString(record.Codigo, kUsado);
            }
        }
    }
    intentos = subSaturated(intentos, 1);
    if (label != nullptr)
        label->setText(text::formatInt(intentos));
}

} // namespace greenrow
