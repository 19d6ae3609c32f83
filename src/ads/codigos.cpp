// codigos: every matching unused record pays, then is marked used; attempts count down.
#include "ads/codigos.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "widgets/DoubleLenguageText.hpp"

namespace greenrow {

namespace {
constexpr std::int32_t kIntentos = 4;
constexpr std::string_view kUsado = "Usado";
} // namespace

void codigos::onCreate() {
    intentos = kIntentos;
}

// Each submission costs one try, even one that redeems a code. The tries are lowered only after
// the check, so submissions made at 4, 3, 2 and 1 are looked up; a fifth finds 0, removes the
// entry and leaves the count at -1.
void codigos::EnviarCodigo() {
    // Taken first: the label goes with the entry at the end of the frame but still reads
    // "-1" until then.
    TextLabel* label = Intentos.get();
    const bool spent = intentos <= 0;
    Answer kind = Answer::Wrong;
    const Codigos* redeemed = nullptr;
    if (spent) {
        object().destroy();
    } else {
        SaveStore& store = *services().store;
        const std::string typed = Codigo ? Codigo->text() : std::string();
        // No early stop: a second record of the same code finds it already used.
        for (const Codigos& record : TodosLosCodigos) {
            if (typed != record.Codigo)
                continue;
            // Only the key's presence is tested, not its value, so a code must not equal a key the
            // save uses for something else.
            if (!store.hasKey(record.Codigo)) {
                record.evento.invoke();
                store.setString(record.Codigo, kUsado);
                if (redeemed == nullptr)
                    redeemed = &record;
                kind = Answer::Redeemed;
            } else if (kind == Answer::Wrong) {
                // Used replaces only Wrong: when two records share a code, the first pays and the
                // second finds the key just stored, yet the answer stays Redeemed.
                kind = Answer::Used;
            }
        }
    }
    intentos = subSaturated(intentos, 1);
    if (label != nullptr)
        label->setText(text::formatInt(intentos));
    if (!spent)
        answer(kind, redeemed);
}

// Runs after the count is lowered, so intentos is what remains. redeemed is non-null whenever kind
// is Redeemed, and null otherwise.
void codigos::answer(Answer kind, const Codigos* redeemed) {
    DoubleLenguageText* mensaje = Mensaje.get();
    if (mensaje == nullptr)
        return;
    if (kind == Answer::Redeemed) {
        mensaje->setTexts("¡Código canjeado!\n" + redeemed->RegaloEspañol,
                          "Code redeemed!\n" + redeemed->RegaloIngles);
        return;
    }
    // From 4 tries, a first wrong code reports 3 left, the third uses the singular for 1, and the
    // fourth says none are left.
    const std::string n = text::formatInt(intentos);
    const std::string leftEs = intentos == 0   ? "No te quedan intentos."
                               : intentos == 1 ? "Te queda 1 intento."
                                               : "Te quedan " + n + " intentos.";
    const std::string leftEn = intentos == 0   ? "No tries left."
                               : intentos == 1 ? "1 try left."
                                               : n + " tries left.";
    if (kind == Answer::Used)
        mensaje->setTexts("Este código ya se ha usado. " + leftEs,
                          "This code has already been used. " + leftEn);
    else
        mensaje->setTexts("Código incorrecto. " + leftEs, "Wrong code. " + leftEn);
}

} // namespace greenrow
