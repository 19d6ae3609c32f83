// Tests of location switching (which group is active, where the view goes, what the
// decoration controller is told) and of the camera-facing companion.
#include "ui/ControlUbicacion.hpp"

#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "records/ColtrolDeco.hpp"
#include "state/Keys.hpp"
#include "widgets/MirarACamara.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace greenrow {
namespace {

// Builds a scene in which a camera object carries the location control, two marker objects give
// the view positions, and lists of objects belong to each place. The first test lets one scene
// step put the control in its starting place, then calls the switch methods directly and reads the
// results with no further step, so a switch has to take full effect within the call. The second
// adds a billboard, which turns only when the scene steps.
class ControlUbicacionTest : public ::testing::Test {
protected:
    ControlUbicacionTest() {
        SceneObject& camara = scene.createObject("Camara");
        camara.setTag(std::string(tags::kMainCamera));
        // The tilt makes the camera's rotation differ from that of the markers, which are only
        // positioned, so copying a marker's rotation would show up in the test.
        camara.transform().setLocalEulerAngles({20.0f, 0.0f, 0.0f});
        control = &camara.addComponent<ControlUbicacion>();
        deco = &scene.createObject("ColtrolDeco").addComponent<ColtrolDeco>();
        control->Deco = *deco;
        SceneObject& siembra = scene.createObject("VistaSiembra");
        siembra.transform().setPosition({0.0f, 4.0f, -10.0f});
        SceneObject& tienda = scene.createObject("VistaTienda");
        tienda.transform().setPosition({60.0f, 4.0f, -10.0f});
        control->Siembra = siembra;
        control->Tienda = tienda;
        garden = &scene.createObject("InterfazSiembra");
        shop = &scene.createObject("InterfazTienda");
        both = &scene.createObject("Ambos");
        // Listing one object under both places makes the order of activation and deactivation
        // visible in its final state.
        control->ObjSiembra = {*garden, *both};
        control->ObjTienda = {*shop, *both};
    }
    glm::vec3 view() const { return control->transform().position(); }

    // Must stay declared before the scene, which is built from its services and is destroyed
    // first.
    TestServices ts;
    Scene scene{ts.services()};
    ControlUbicacion* control = nullptr;
    ColtrolDeco* deco = nullptr;
    SceneObject* garden = nullptr;
    SceneObject* shop = nullptr;
    SceneObject* both = nullptr;
};

TEST_F(ControlUbicacionTest, StartsInThePlantingAreaAndEachSwitchLeavesOnePlace) {
    // Set to the opposite of the expected value, so the check after the step proves that starting
    // up writes it.
    deco->Exibidores = true;
    const glm::quat facing = control->transform().rotation();
    scene.step(1.0 / 60.0);
    EXPECT_EQ(control->UbicacionAct, Ubicacion::Siembra);
    EXPECT_EQ(static_cast<std::int32_t>(control->UbicacionAct), 1);
    EXPECT_FALSE(deco->Exibidores);
    EXPECT_TRUE(garden->activeSelf());
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_FALSE(both->activeSelf()); // activated, then deactivated
    EXPECT_EQ(view(), glm::vec3(0.0f, 4.0f, -10.0f));

    // The second round starts from the state a switch back leaves, not from a fresh start.
    for (int round = 0; round < 2; ++round) {
        control->Ir_A_Tienda();
        EXPECT_EQ(control->UbicacionAct, Ubicacion::Tienda);
        EXPECT_TRUE(deco->Exibidores);
        EXPECT_FALSE(garden->activeSelf());
        EXPECT_TRUE(shop->activeSelf());
        EXPECT_TRUE(both->activeSelf()); // deactivated, then activated
        EXPECT_EQ(view(), glm::vec3(60.0f, 4.0f, -10.0f));
        EXPECT_EQ(control->transform().rotation(), facing); // only the position moves

        control->Ir_A_Siembra();
        EXPECT_EQ(control->UbicacionAct, Ubicacion::Siembra);
        EXPECT_FALSE(deco->Exibidores);
        EXPECT_TRUE(garden->activeSelf());
        EXPECT_FALSE(shop->activeSelf());
        EXPECT_EQ(view(), glm::vec3(0.0f, 4.0f, -10.0f));
    }
}

TEST_F(ControlUbicacionTest, BillboardFacesTheCamera) {
    SceneObject& bubble = scene.createObject("DialogoDeCompra");
    bubble.transform().setPosition({3.0f, 1.0f, 5.0f});
    MirarACamara& m = bubble.addComponent<MirarACamara>();
    scene.step(1.0 / 60.0);
    // The test never assigns this reference, so the component has to find the camera itself.
    EXPECT_EQ(m.Camara.get(), &control->object());
    const glm::vec3 toCamera = glm::normalize(view() - bubble.transform().position());
    // Both vectors have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(bubble.transform().forward(), toCamera), 1.0f, 1e-5f);
    control->Ir_A_Tienda(); // the camera moves: the bubble follows in its next frame
    scene.step(1.0 / 60.0);
    const glm::vec3 toMoved = glm::normalize(view() - bubble.transform().position());
    EXPECT_NEAR(glm::dot(bubble.transform().forward(), toMoved), 1.0f, 1e-5f);
    // Without roll, the up vector's height equals the horizontal length of the facing direction:
    // here the offset is (57, 3, -15), giving about 0.9987.
    EXPECT_NEAR(bubble.transform().up().y, glm::length(glm::vec2(toMoved.x, toMoved.z)), 1e-4f);
}

} // namespace
} // namespace greenrow
