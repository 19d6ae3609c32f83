// VentanaComplemento: one purchasable thing behind the confirmation window: its price,
// message in both languages, currency and effect, and for a one-time purchase the stored
// record that it was bought, after which pressing runs the effect free.
#pragma once

#include "engine/Component.hpp"
#include "engine/ConfiguredEvent.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <string>

namespace greenrow {

class VentanaCompra;

class VentanaComplemento : public Component {
public:
    Ref<VentanaCompra> V; // found at creation on the object tagged "ventana"
    ConfiguredEvent Resul;
    std::int32_t precio = 0;
    std::string Menssage;   // Spanish
    std::string MenssageEn; // English
    std::int32_t TypeMoney = 0;
    bool ActSiempre = false; // true: asked and paid every time
    std::string SaveDate;    // the stored record of a one-time purchase

    void activarVentana();
    void comprado();

    std::int32_t saved() const { return Save; }

protected:
    void onCreate() override;

private:
    // Save := the record, creating it with 0.
    void readSave();
    // The message in the current language: "en" English, anything else Spanish.
    std::string message() const;

    std::int32_t Save = 0;
};

} // namespace greenrow
