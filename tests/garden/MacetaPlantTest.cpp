// Tests of the plant holder: its lagging flag, the re-attachment of a plant found under the
// pot, and the live plant that never lags.
#include "garden/MacetaPlant.hpp"

#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "garden/Planta.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class MacetaPlantTest : public ::testing::Test {
protected:
    MacetaPlantTest() {
        holder.PosPlanta = pos;
        pos.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    }
    // A plant object hung somewhere under the pot, not at the attachment point.
    Planta& plantUnderPot() {
        SceneObject& o = scene.createObject("Planta", &pot);
        o.transform().setLocalPosition({3.0f, 4.0f, 5.0f});
        return o.addComponent<Planta>();
    }

    TestServices ts;
    Scene scene{ts.services()};
    SceneObject& pot = scene.createObject("Maceta (0)");
    MacetaPlant& holder = pot.addComponent<MacetaPlant>();
    SceneObject& pos = scene.createObject("PosPlanta", &pot);
};

TEST_F(MacetaPlantTest, PlantPresentAtCreationIsHeldFromTheFirstFrame) {
    Planta& p = plantUnderPot();
    scene.step(kFrame);
    EXPECT_EQ(holder.PlantaInterna.get(), &p);
    EXPECT_TRUE(holder.HayPlanta);
    EXPECT_EQ(p.object().parent(), &pot); // the creation step does not move it
}

TEST_F(MacetaPlantTest, FlagLagsButTheLivePlantDoesNot) {
    Planta& first = plantUnderPot();
    scene.step(kFrame);

    first.object().destroy();
    EXPECT_EQ(holder.livePlant(), nullptr);
    EXPECT_TRUE(holder.HayPlanta); // still the last frame's word
    scene.step(kFrame);
    EXPECT_FALSE(holder.HayPlanta);

    Planta& second = plantUnderPot();
    // 0, 1 and 2 frames after the plant appears.
    EXPECT_EQ(holder.livePlant(), &second);
    EXPECT_FALSE(holder.HayPlanta);
    scene.step(kFrame);
    EXPECT_FALSE(holder.HayPlanta);
    EXPECT_EQ(holder.PlantaInterna.get(), &second);
    EXPECT_EQ(second.object().parent(), &pos);
    EXPECT_EQ(second.object().transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(second.object().transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
    scene.step(kFrame);
    EXPECT_TRUE(holder.HayPlanta);
    EXPECT_EQ(holder.livePlant(), &second);
}

} // namespace
} // namespace greenrow
