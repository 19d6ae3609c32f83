// Whole purchases played with the mouse alone, through the same input path as the window: a
// sale (to the shop, open the panel, set a plant out, close the panel, wait for a customer
// who wants it and click the bubble over their head), sales clicked on the buyer's body and
// on their stand, and a decoration (open the list, choose the place, buy, set it, pick a
// colour, confirm).
#include "SmallShopPlay.hpp"
#include "app/Game.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "platform/sdl/CameraView.hpp"
#include "platform/sdl/InputRouter.hpp"
#include "platform/sdl/SceneView.hpp"
#include "platform/sdl/UiLayout.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "state/Keys.hpp"

namespace greenrow {
namespace {

class MousePlayTest : public SmallShopPlay {
protected:
    void frames(int n) { player->frames(n); }
    void clickAt(glm::vec2 at) { player->clickAt(at); }
    glm::vec2 centreOf(std::string_view path) {
        const auto at = player->centreOf(path);
        EXPECT_TRUE(at) << path << " is not on the screen";
        return at.value_or(glm::vec2(-1, -1));
    }

    // Sets a plant of kind 0 out on the first stand, from the planting area or the shop.
    void setPlantOut() {
        if (!game->scene().findByPath("InterfazTienda").front()->activeInHierarchy())
            clickAt(centreOf("Ir_A_Tienda"));
        clickAt(centreOf("AbrirMenu"));
        frames(30); // the panel slides in
        clickAt(centreOf("PlantMenu (0)/SetButton"));
        clickAt(centreOf("CerrarMenu"));
        frames(30);
    }

    // Plays on undrawn until the customer at `path` shows its bubble; null if none does.
    SceneObject* waitForBubble(std::string_view path) {
        const std::string bubble = std::string(path) + "/DialogoDeCompra";
        for (int i = 0; i < 90 * 60; ++i) {
            game->frame(1.0 / 60);
            for (SceneObject* o : game->scene().findByPath(bubble))
                if (o->activeInHierarchy())
                    return o;
        }
        return nullptr;
    }

    // Where a world object is on the 1280x720 screen.
    glm::vec2 onScreen(std::string_view path) {
        const auto found = game->scene().findByPath(path);
        const auto camera = CameraView::of(game->scene(), {1280, 720});
        EXPECT_EQ(found.size(), 1u) << path;
        if (found.size() != 1 || !camera)
            return {-1, -1};
        const auto at = camera->project(found[0]->transform().position());
        EXPECT_TRUE(at) << path << " is behind the camera";
        return at ? glm::vec2(at->x, at->y) : glm::vec2(-1, -1);
    }
};

TEST_F(MousePlayTest, AWholeSaleWithTheMouseAlone) {
    SaveStore& store = game->store();
    store.setInt(keys::plantExib(0), 1);
    frames(2);
    player->click("Ir_A_Tienda");
    player->click("AbrirMenu");
    frames(30); // the panel slides in
    player->click("PlantMenu (0)/SetButton");
    EXPECT_EQ(store.getInt(keys::exibidorPlanta(0)), 0);
    player->click("CerrarMenu");
    frames(30);

    // The first customer comes at 60 s and offers about ten seconds later.
    SceneObject* bubble = nullptr;
    player->waitUntil(
        [&] {
            for (SceneObject* o : game->scene().findByPath("Comprador (1)/DialogoDeCompra"))
                if (o->activeInHierarchy())
                    bubble = o->findChild("Burbuja");
            return bubble != nullptr;
        },
        80 * 60);
    ASSERT_NE(bubble, nullptr) << "no customer offered";
    frames(10);
    const auto at = player->onScreen(bubble->transform().position());
    ASSERT_TRUE(at);
    player->clickAt(*at);
    EXPECT_EQ(store.getInt(keys::kDinero), 325);
    EXPECT_EQ(store.getInt(keys::plantVend(0)), 1);
    EXPECT_EQ(store.getInt(keys::exibidorPlanta(0)), -11);
}

// The bubble is a small mark over the customer's head: a click on the customer's body sells
// as well, and so does a click on the stand they offer for, which otherwise opens the panel.
TEST_F(MousePlayTest, AClickOnTheBuyerOrOnTheirStandSellsAsTheBubbleDoes) {
    SaveStore& store = game->store();
    store.setInt(keys::plantExib(0), 2);
    frames(2);
    setPlantOut();
    ASSERT_NE(waitForBubble("Comprador (1)"), nullptr) << "no customer offered";
    frames(10);
    const glm::vec2 body = onScreen("Comprador (1)/Figura");
    const TouchSelectable* target = InputRouter::worldTargetAt(game->scene(), {1280, 720}, body);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->object().name(), "DialogoDeCompra");
    clickAt(body);
    EXPECT_EQ(store.getInt(keys::kDinero), 325);
    EXPECT_EQ(store.getInt(keys::exibidorPlanta(0)), -11);

    setPlantOut();
    ASSERT_NE(waitForBubble("Comprador (2)"), nullptr) << "no customer offered";
    frames(10);
    clickAt(onScreen("Exibidor (0)/Base"));
    EXPECT_EQ(store.getInt(keys::kDinero), 350);
    EXPECT_EQ(store.getInt(keys::plantVend(0)), 2);
    frames(1);
    EXPECT_FALSE(game->scene().findByPath("MarcaExibidor").front()->activeSelf())
        << "the click opened the stand's panel";
    // With nobody offering, the same click opens the panel.
    clickAt(onScreen("Exibidor (0)/Base"));
    frames(1);
    EXPECT_TRUE(game->scene().findByPath("MarcaExibidor").front()->activeSelf());
}

} // namespace
} // namespace greenrow

namespace greenrow {
namespace {

TEST_F(MousePlayTest, AWholeDecorationWithTheMouseAlone) {
    SaveStore& store = game->store();
    store.setInt(keys::kDinero, 1000);
    frames(2);
    player->click("InterfazSiembra/AbrirDeco");
    frames(2);
    player->click("SetEdition (2)");
    player->click("Deco (0)/Buy");
    EXPECT_EQ(store.getInt(keys::kDinero), 850);
    EXPECT_EQ(store.getInt(keys::macetaNumeroDecoCompra(0, 0)), 1);
    player->click("Deco (0)/Set");
    frames(2);
    player->click("Paleta/Color (6)");
    player->click("Aceptar");
    EXPECT_EQ(store.getString(keys::macetaNumeroDeco(0, 2)), "0#0.25#0.4#0.85#1");
}

} // namespace
} // namespace greenrow

namespace greenrow {
namespace {

// The harvest list closes on a click around it, and that click goes no further: the stand
// under it is chosen only by the next click.
TEST_F(MousePlayTest, TheHarvestListClosesOnAClickAroundIt) {
    frames(2);
    clickAt(centreOf("Ir_A_Tienda"));
    clickAt(centreOf("BotonCosecha"));
    SceneObject& list = *game->scene().findByPath("PanelCosecha").at(0);
    EXPECT_TRUE(list.activeSelf());
    clickAt(centreOf("Items (0)"));
    EXPECT_TRUE(list.activeSelf());

    const auto camera = CameraView::of(game->scene(), {1280, 720});
    ASSERT_TRUE(camera);
    SceneObject& stand = *game->scene().findByPath("Exibidor (1)/Base").at(0);
    const auto at = camera->project(stand.transform().position());
    ASSERT_TRUE(at);
    const InfoTiendaGui& panel = *game->scene().findOfKind<InfoTiendaGui>();
    clickAt({at->x, at->y});
    EXPECT_FALSE(list.activeSelf());
    EXPECT_EQ(panel.ExibidorActual, 0);
    clickAt({at->x, at->y});
    EXPECT_EQ(panel.ExibidorActual, 1);
}

} // namespace
} // namespace greenrow
