// Reduced motion in the settings: the system's wish holds until the player chooses, the
// switch shows whichever is in force (following the system while it is the system's), and
// the stored choice wins at every start.
#include "ui/AjustesDeMovimiento.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace greenrow {
namespace {

struct AjustesDeMovimientoTest : ::testing::Test {
    TestServices fakes;
    std::unique_ptr<Scene> scene;
    AjustesDeMovimiento* ajustes = nullptr;
    Image* image = nullptr;
    SpriteRef on = std::make_shared<Sprite>(Sprite{"toggle_on", 1, 1});
    SpriteRef off = std::make_shared<Sprite>(Sprite{"toggle_off", 1, 1});

    void start() {
        scene = std::make_unique<Scene>(fakes.services());
        SceneObject& o = scene->createObject("InterruptorMovimiento");
        image = &o.addComponent<Image>();
        ajustes = &o.addComponent<AjustesDeMovimiento>();
        ajustes->Imagen = *image;
        ajustes->Encendido = on;
        ajustes->Apagado = off;
        scene->step(0.016);
    }
    bool shownReduced() const { return image->sprite() == on; }
};

TEST_F(AjustesDeMovimientoTest, TheSystemsWishHoldsUntilThePlayerChoosesWhichThenWins) {
    start();
    EXPECT_FALSE(fakes.motion.reduced());
    EXPECT_FALSE(shownReduced());
    // The platform reports a wish for less motion while the game runs.
    fakes.motion.setSystemPrefersReduced(true);
    scene->step(0.016);
    EXPECT_TRUE(shownReduced());
    EXPECT_FALSE(fakes.store->hasKey(keys::kMovimientoReducido));

    // A press chooses the other of what is in force, and is stored.
    ajustes->CambiarMovimiento();
    EXPECT_FALSE(fakes.motion.reduced());
    EXPECT_FALSE(shownReduced());
    EXPECT_EQ(fakes.store->getInt(keys::kMovimientoReducido), 0);
    ajustes->CambiarMovimiento();
    EXPECT_TRUE(fakes.motion.reduced());
    EXPECT_EQ(fakes.store->getInt(keys::kMovimientoReducido), 1);

    // The choice outlasts the system's wish and a restart.
    fakes.motion.setSystemPrefersReduced(false);
    fakes.motion.setChoice(std::nullopt);
    start();
    EXPECT_TRUE(fakes.motion.reduced());
    EXPECT_TRUE(shownReduced());
    // An imported save without the key gives the say back to the system.
    fakes.store->deleteKey(keys::kMovimientoReducido);
    scene->step(0.016);
    EXPECT_FALSE(fakes.motion.reduced());
    EXPECT_FALSE(shownReduced());
}

} // namespace
} // namespace greenrow
