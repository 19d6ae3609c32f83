// InfoTiendaGui: the panel's texts, its remove button and the operations its buttons call.
// An index that names no stand selects nothing: the panel then neither places nor removes.
#include "shop/InfoTiendaGui.hpp"

#include "decor/ColorSelector.hpp"
#include "engine/Animator.hpp"
#include "engine/NumberText.hpp"
#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text3D.hpp"
#include "engine/ui/TextLabel.hpp"
#include "records/ColtrolDeco.hpp"
#include "shop/Exibidor.hpp"
#include "state/Keys.hpp"

#include <string>

namespace greenrow {

namespace {

// Works on one stand at a time: ExibidorActual indexes Exibidores, and selectedStand() turns it
// into a pointer that the label refresh, placing, removing and recolouring test before use. Every
// frame recomputes the remove button and the label from the stand and the save store, so a sale
// shows up without any notification. Opening and closing only set an animator flag; selection and
// refresh do not depend on it.
constexpr std::string_view kVacioEs =
    "Nombre: ............\n$............\nVendido(s): ............";
constexpr std::string_view kVacioEn = "Name: ............\n$............\nSell(s): ............";

} // namespace

Exibidor* InfoTiendaGui::selectedStand() const {
    // With four stands, 3 is the last valid index; 4 and -1 both give null.
    if (ExibidorActual < 0 || static_cast<std::size_t>(ExibidorActual) >= Exibidores.size())
        return nullptr;
    return Exibidores[static_cast<std::size_t>(ExibidorActual)].get();
}

void InfoTiendaGui::onCreate() {
    // Without an Animator on this object, Anim keeps the reference it already had.
    if (Animator* own = object().getComponent<Animator>())
        Anim = own;
}

void InfoTiendaGui::onFrame() {
    const Exibidor* stand = selectedStand();
    if (Button* b = RemoveItem.get())
        b->setInteractable(stand != nullptr && stand->plantOnStand() != nullptr);
    ActInf();
}

void InfoTiendaGui::AbrirMenu() {
    if (Animator* a = Anim.get())
        a->setBool("Abierto", true);
}

void InfoTiendaGui::CerrarMenu() {
    if (Animator* a = Anim.get())
        a->setBool("Abierto", false);
}

void InfoTiendaGui::SelecExibidor(std::int32_t Ex) {
    // A bad index leaves the previous selection in place.
    if (Ex < 0 || static_cast<std::size_t>(Ex) >= Exibidores.size())
        return;
    ExibidorActual = Ex;
    // Refreshes at once instead of waiting for the next frame.
    ActInf();
}

void InfoTiendaGui::ActInf() {
    const Exibidor* stand = selectedStand();
    TextLabel* label = InfoItem.get();
    SaveStore& store = *services().store;
    if (stand == nullptr || label == nullptr || !store.hasKey(keys::kIdioma))
        return;
    const std::string idioma = store.getString(keys::kIdioma);
    const bool es = idioma == "es";
    if (!es && idioma != "en")
        return; // another language: the label keeps its text

    if (const PlantsEx::Plant* plant = stand->plantOnStand()) {
        // Read without creating the key: a kind never sold shows 0.
        const std::string sold = text::formatInt(store.getInt(keys::plantVend(stand->IDactual)));
        // The price is the text on the stand's own label, so panel and stand agree; without that
        // label nothing follows the "$".
        const std::string precio = stand->Precio ? stand->Precio->text() : std::string();
        // Groups as (es || NombreEn is empty) ? Nombre : NombreEn, so an English player sees the
        // Spanish name when no English one exists.
        const std::string& nombre = es || plant->NombreEn.empty() ? plant->Nombre : plant->NombreEn;
        label->setText(nombre + "\n$" + precio + (es ? "\nVendido(s): " : "\nSell(s): ") + sold);
    } else {
        label->setText(std::string(es ? kVacioEs : kVacioEn));
    }
}

void InfoTiendaGui::ExibirPlanta(std::int32_t Id) {
    if (Exibidor* stand = selectedStand())
        stand->ColocarPlanta(Id);
}

void InfoTiendaGui::RemoverPlanta() {
    if (Exibidor* stand = selectedStand())
        stand->RemoverPlanta();
}

void InfoTiendaGui::DecorarExibidor() {
    if (ColtrolDeco* deco = CDeco.get())
        deco->DecoEdit = ExibidorActual;
}

void InfoTiendaGui::EditarColor() {
    ColorSelector* selector = SetColor.get();
    Exibidor* stand = selectedStand();
    // No stand at the index: there is nothing to recolour, so the window stays closed.
    if (selector == nullptr || stand == nullptr)
        return;
    selector->object().setActive(true);
    // EditColor() takes a reference, so this dereference relies on the null test above.
    selector->EditColor(*stand);
}

} // namespace greenrow
