// MetaDeNivel: the goal in sight under the level bar: the next level that unlocks seeds and
// what it unlocks ("Level 3: Daisy"), in the stored language. Once no level is left to
// unlock anything, its tab hides.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"
#include "state/NovedadesDeNivel.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace greenrow {

class Experiencia;
class SceneObject;
class TextLabel;

class MetaDeNivel : public Component {
public:
    Ref<Experiencia> Exp;                            // configured
    Ref<TextLabel> Texto;                            // configured
    Ref<SceneObject> Pestana;                        // configured: the tab the text is on
    std::vector<NovedadesDeNivel::Semilla> Semillas; // configured: every seed with its level

    // The goal seen at `nivel`; empty when no higher level unlocks a seed.
    std::string Linea(std::int32_t nivel, bool es) const;

protected:
    void onFrame() override;

private:
    // What the text was last written for: it changes only with the level or the language.
    std::optional<std::int32_t> nivel_;
    bool es_ = false;
    StoreKey idiomaKey_{keys::kIdioma};
};

} // namespace greenrow
