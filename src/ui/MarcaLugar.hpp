// MarcaLugar: shows which of a pot's two decoration places the decoration list acts on — the
// mark of place 1 or 2 is shown while the controller's DecoEdit names it.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <array>

namespace greenrow {

class ColtrolDeco;
class SceneObject;

class MarcaLugar : public Component {
public:
    Ref<ColtrolDeco> Control;
    std::array<Ref<SceneObject>, 2> Marcas; // places 1 and 2

protected:
    void onFrame() override;
};

} // namespace greenrow
