// Whole purchases played with the mouse alone, through the same input path as the window: a
// sale (to the shop, open the panel, set a plant out, close the panel, wait for a customer
// who wants it and click the bubble over their head) and a decoration (open the list, choose
// the place, buy, set it, pick a colour, confirm).
#include "HeadlessSdl.hpp"
#include "MousePlayer.hpp"
#include "app/Game.hpp"
#include "content/Catalog.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "platform/sdl/SceneView.hpp"
#include "state/Keys.hpp"

#include <variant>

namespace greenrow {
namespace {

namespace fs = std::filesystem;

class MousePlayTest : public HeadlessSdl {
protected:
    void SetUp() override {
        HeadlessSdl::SetUp();
        // A shop whose customers always want to buy.
        CatalogLoad loaded = loadCatalog(fs::path(GREENROW_DATA_DIR).parent_path() /
                                         "tests/scenarios/fixtures/small_shop/catalog.json");
        ASSERT_TRUE(std::holds_alternative<Catalog>(loaded));
        Game::Options o;
        o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
        o.seed = 1;
        o.content.catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
        game = std::make_unique<Game>(std::move(o));
        game->log().setEcho(false);
        // A returning player: the first-start tutorial is done.
        game->store().setInt(keys::kTutorialG, 9999999);
        view = std::make_unique<SceneView>(platform->renderer(),
                                           fs::path(GREENROW_DATA_DIR) / "art", &log);
        player = std::make_unique<MousePlayer>(*game, *view, glm::vec2(1280, 720));
    }

    void frames(int n) { player->frames(n); }

    std::unique_ptr<Game> game;
    std::unique_ptr<SceneView> view;
    std::unique_ptr<MousePlayer> player;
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
