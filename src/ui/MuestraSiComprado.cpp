// MuestraSiComprado: shown (or hidden) when the record says bought; left as it is otherwise,
// so the purchase's own effect still shows it the moment it is bought.
#include "ui/MuestraSiComprado.hpp"

#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"

namespace greenrow {

void MuestraSiComprado::onCreate() {
    SceneObject* target = Objetivo.get();
    if (target != nullptr && !SaveDate.empty() && services().store->getInt(SaveDate) == 1)
        target->setActive(Mostrar);
}

} // namespace greenrow
