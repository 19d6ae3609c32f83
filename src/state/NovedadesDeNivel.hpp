// NovedadesDeNivel: the level-up banner's line of what the new level gave: the leaves of a
// level-up and the seeds it unlocked ("+2 leaves · new seed: Basil"), in the stored language.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace greenrow {

class Experiencia;
class TextLabel;

class NovedadesDeNivel : public Component {
public:
    struct Semilla {
        std::int32_t Nivel = 1; // the level that unlocks it
        std::string es;
        std::string en;
    };
    Ref<Experiencia> Exp;          // configured
    Ref<TextLabel> Texto;          // configured
    std::vector<Semilla> Semillas; // configured: every seed with its level, in shop order

    // The line for reaching `nivel`.
    std::string Linea(std::int32_t nivel, bool es) const;
    // The names of the seeds `nivel` unlocks, joined by ", ", and how many there are.
    static std::string Nombres(const std::vector<Semilla>& semillas, std::int32_t nivel, bool es,
                               int& count);

protected:
    void onFrame() override;
};

} // namespace greenrow
