// Delete_Date: the save reset.
#include "state/Delete_Date.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Services.hpp"

namespace greenrow {

void Delete_Date::Deleteall() {
    services().store->deleteAll();
}

} // namespace greenrow
