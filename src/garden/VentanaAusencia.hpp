// VentanaAusencia: the welcome back. At a start after more than a minute away it shows a
// window listing, per pot, what happened to its plant meanwhile (ripened, ran dry, withered)
// and at what clock time, worked out from the stored pot records by the restore's own rule.
// A stay in the shop of more than a minute is an absence too: what the pots did meanwhile,
// as seen frame by frame, shows on coming back to the planting area. It only reads the
// store and the pots; nothing shows on a first start or a short restart.
#pragma once

#include "engine/CalendarTime.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

class AllPlants;
class ControlMacetas;
class DoubleLenguageText;
class Planta;
class SaveStore;
class SceneObject;
class UiRect;

class VentanaAusencia : public Component {
public:
    enum class Suceso { Madura, SinAgua, Marchita };
    struct Evento {
        Suceso que = Suceso::Madura;
        CalendarTime cuando;
    };
    // One planted pot and its events in the order they happened; none after withering.
    struct MacetaAusente {
        std::int32_t IdMaceta = 0;
        std::int32_t IdPlant = 0;
        std::vector<Evento> Eventos;
    };
    struct Nombre {
        std::string es;
        std::string en;
    };

    Ref<SceneObject> Ventana;                    // configured: the window, hidden until needed
    std::vector<Ref<DoubleLenguageText>> Lineas; // configured: a line per pot listed
    Ref<DoubleLenguageText> Mas;                 // configured: "and N more" past the lines
    std::vector<Nombre> Nombres;                 // configured: plant names by plant id
    std::int32_t NumeroDeMacetas = 0;            // configured: pot records to read
    std::int32_t MinimoAusente = 60;             // configured: seconds away before it shows
    // configured: the window's box, as tall as its lines: AltoBase and AltoLinea per line.
    Ref<UiRect> Caja;
    float AltoBase = 0.0f;
    float AltoLinea = 0.0f;
    Ref<ControlMacetas> Fila; // configured: the pots watched while in the shop
    Ref<SceneObject> Tienda;  // configured: the shop's interface, active while in the shop

    // Seconds since the latest pot save: how long the game was closed; 0 with no record.
    static std::int32_t SegundosCerrado(const SaveStore& store, std::int32_t macetas,
                                        const CalendarTime& now);
    // What happened to each planted pot between its save and `now`; pots with no event are
    // left out.
    static std::vector<MacetaAusente> Ausencia(const SaveStore& store, const AllPlants& plantas,
                                               std::int32_t macetas, const CalendarTime& now);
    // Shows the window with these pots' lines (none: nothing shows).
    void Mostrar(const std::vector<MacetaAusente>& pots);
    void Cerrar();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    std::string linea(const MacetaAusente& m, bool es) const;
    void vigilarTienda();

    // A stay in the shop: when it began, and per owned pot what its plant had already done
    // then, so only what happens during the stay is told.
    struct Vigilada {
        Ref<Planta> planta; // the pot's plant when first seen in the stay
        bool lista = false;
        bool seca = false;
        bool marchita = false;
        MacetaAusente cambios;
    };
    bool enTienda_ = false;
    CalendarTime entrada_;
    std::vector<Vigilada> vigiladas_;
};

} // namespace greenrow
