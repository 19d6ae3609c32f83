// TutorialTest: removed at once when the tutorial was finished before.
#include "ui/TutorialTest.hpp"

#include "engine/SaveStore.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Services.hpp"
#include "state/Keys.hpp"

namespace greenrow {

namespace {
constexpr std::int32_t kTerminado = 9999999;
}

void TutorialTest::onCreate() {
    if (services().store->hasKey(keys::kTutorialG))
        object().destroy();
}

void TutorialTest::FinTutorial() {
    services().store->setInt(keys::kTutorialG, kTerminado);
    object().destroy();
}

} // namespace greenrow
