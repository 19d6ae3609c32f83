// VentanaAusencia: the welcome back. At a start after more than a minute away it shows a
// window listing, per pot, what happened to its plant meanwhile (ripened, ran dry, withered)
// and at what clock time, worked out from the stored pot records by the restore's own rule.
// It only reads the store; nothing shows on a first start or a short restart.
#pragma once

#include "engine/CalendarTime.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

class AllPlants;
class DoubleLenguageText;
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

    // Seconds since the latest pot save: how long the game was closed; 0 with no record.
    static std::int32_t SegundosCerrado(const SaveStore& store, std::int32_t macetas,
                                        const CalendarTime& now);
    // What happened to each planted pot between its save and `now`; pots with no event are
    // left out.
    static std::vector<MacetaAusente> Ausencia(const SaveStore& store, const AllPlants& plantas,
                                               std::int32_t macetas, const CalendarTime& now);
    void Cerrar();

protected:
    void onCreate() override;

private:
    std::string linea(const MacetaAusente& m, bool es) const;
};

} // namespace greenrow
