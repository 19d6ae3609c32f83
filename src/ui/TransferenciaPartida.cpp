// TransferenciaPartida: the texts of each outcome, Spanish and English. Store faults stay in
// the store's own words after the sentence.
#include "ui/TransferenciaPartida.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "widgets/DoubleLenguageText.hpp"

namespace greenrow {

// Turns the outcome of a transfer into a Spanish and an English sentence, logs the English one and
// hands both to the notice. A press reports its outcome directly, while creation collects a report
// left by an import, whose own scene has since been replaced.
void TransferenciaPartida::onCreate() {
    if (Transferencia == nullptr)
        return;
    if (const auto report = Transferencia->takeReport()) {
        if (SceneObject* panel = Panel.get())
            panel->setActive(true);
        say(*report);
    }
}

void TransferenciaPartida::Exportar() {
    // Without a transfer the default outcome stands in; its kind is NotSaving, so the press still
    // gets an answer.
    say(Transferencia != nullptr ? Transferencia->exportSave() : TransferOutcome{});
}

void TransferenciaPartida::Importar() {
    say(Transferencia != nullptr ? Transferencia->importSave() : TransferOutcome{});
}

void TransferenciaPartida::say(const TransferOutcome& outcome) {
    using Kind = TransferOutcome::Kind;
    const std::string& file = outcome.file;
    const std::string& why = outcome.detail;
    std::string es;
    std::string en;
    // No default case: a kind added without its own case would log and show empty texts.
    switch (outcome.kind) {
    case Kind::Exported:
        es = "Partida exportada a " + file;
        en = "Save exported to " + file;
        break;
    case Kind::Imported:
        // Here detail holds where the previous save is, not a reason.
        es = "Partida importada de " + file + "; la anterior está en " + why;
        en = "Save imported from " + file + "; the previous one is in " + why;
        break;
    case Kind::NotSaving:
        es = "Esta partida se juega sin guardar: no se ha leído ni escrito nada.";
        en = "This game is played without saving: nothing was read or written.";
        break;
    case Kind::NoFile:
        es = "No hay ninguna partida exportada en " + file;
        en = "There is no exported save at " + file;
        break;
    case Kind::Refused:
        es = "No se importó; la partida sigue como estaba. " + why;
        en = "Not imported; the save is as it was. " + why;
        break;
    case Kind::Failed:
        es = "No se pudo; la partida sigue como estaba. " + why;
        en = "That failed; the save is as it was. " + why;
        break;
    }
    // Must come before the move below, which gives up the string; it also records the outcome when
    // there is no notice.
    services().log->info(en);
    if (DoubleLenguageText* aviso = Aviso.get())
        aviso->setTexts(std::move(es), std::move(en));
}

} // namespace greenrow
