// MarcaLugar: shows which of several choices is in use — the chosen one's mark is shown, the
// others hidden: the pot place the decoration list acts on, the stand the shop panel acts on.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace greenrow {

class SceneObject;

class MarcaLugar : public Component {
public:
    // The index in Marcas of the choice in use; any other value shows none.
    std::function<std::int32_t()> Elegida;
    std::vector<Ref<SceneObject>> Marcas;

protected:
    void onFrame() override;
};

} // namespace greenrow
