// The watering's place follows the selected plant's visible top: the soil for an empty pot,
// then the share of the picture that each phase (and the withered picture) fills.
#include "garden/CimaDePlanta.hpp"

#include "garden/GardenFixture.hpp"

namespace greenrow {
namespace {

using gardentest::GardenFixture;

class CimaDePlantaTest : public GardenFixture {};

TEST_F(CimaDePlantaTest, MarkerSitsOnTheShownPicturesTop) {
    build();
    SceneObject& marca = scene->createObject("Marca");
    marca.transform().setLocalPosition({0.3f, 9.0f, -0.35f});
    CimaDePlanta& cima = scene->createObject("Seleccion").addComponent<CimaDePlanta>();
    cima.Panel = *panel;
    cima.Marca = marca;
    cima.Suelo = 1.0f;
    cima.AltoPlanta = 2.0f;
    cima.Cimas = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    cima.Margen = 0.05f;
    const auto height = [&] { return marca.transform().localPosition().y; };
    frames(2);
    EXPECT_FLOAT_EQ(height(), 1.05f) << "an empty pot: the soil";
    EXPECT_EQ(marca.transform().localPosition().x, 0.3f) << "only the height moves";

    panel->Plantar_C(0); // 200 s to ripen
    frames(2);
    EXPECT_FLOAT_EQ(height(), 1.25f) << "phase 1";
    waitSeconds(100); // half grown: phase 3
    frames(1);
    EXPECT_FLOAT_EQ(height(), 1.65f);
    waitSeconds(101);
    frames(1);
    EXPECT_FLOAT_EQ(height(), 1.85f) << "ripe";
    panel->livePlant()->VidaPlanta = 0.0f;
    frames(2);
    EXPECT_FLOAT_EQ(height(), 2.05f) << "withered";
}

} // namespace
} // namespace greenrow
