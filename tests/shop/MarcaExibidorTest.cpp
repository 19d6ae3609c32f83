// The stand marker: over the selected stand while the panel is open, following a new
// selection, and hidden when the panel closes or names no stand.
#include "shop/MarcaExibidor.hpp"

#include "ShopFixture.hpp"

namespace greenrow::shoptest {
namespace {

class MarcaExibidorTest : public ShopFixture {};

TEST_F(MarcaExibidorTest, HoversOverTheSelectedStandWhileThePanelIsOpen) {
    build();
    SceneObject& marca = scene->createObject("Marca");
    MarcaExibidor& m = scene->createObject("Marcador").addComponent<MarcaExibidor>();
    m.Panel = *panel;
    m.Marca = marca;
    m.Altura = 4.0f;
    frames(2);
    EXPECT_FALSE(marca.activeSelf());

    panel->AbrirMenu();
    frames(1);
    ASSERT_TRUE(marca.activeSelf());
    const glm::vec3 over0 = stands[0]->transform().position() + glm::vec3(0, 4, 0);
    EXPECT_EQ(marca.transform().position(), over0);

    panel->SelecExibidor(1);
    frames(1);
    EXPECT_EQ(marca.transform().position(), stands[1]->transform().position() + glm::vec3(0, 4, 0));

    panel->SelecExibidor(7); // ignored: the selection stays
    frames(1);
    EXPECT_TRUE(marca.activeSelf());

    panel->CerrarMenu();
    frames(1);
    EXPECT_FALSE(marca.activeSelf());
}

} // namespace
} // namespace greenrow::shoptest
