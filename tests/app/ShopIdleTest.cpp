// A shop left alone writes nothing to the save: stands on show, the panel open, customers
// arriving, walking the stands and leaving untapped are all kept in memory only.
#include "app/Game.hpp"
#include "content/Catalog.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "shop/Comprador.hpp"
#include "shop/InfoTiendaGui.hpp"
#include "state/Keys.hpp"
#include "ui/ControlUbicacion.hpp"

#include <gtest/gtest.h>
#include <map>
#include <variant>

namespace greenrow {
namespace {

class CountingBackend : public StoreBackend {
public:
    explicit CountingBackend(int& commits) : commits_(&commits) {}
    std::optional<std::string> commit(const StoreChanges&) override {
        ++*commits_;
        return std::nullopt;
    }

private:
    int* commits_;
};

TEST(ShopIdleTest, AShopLeftAloneWritesNothing) {
    CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
    ASSERT_TRUE(std::holds_alternative<Catalog>(loaded));
    Game::Options o;
    o.startTime = CalendarTime::parse("2021-03-07 09:00:00");
    o.seed = 1;
    o.content.catalog = std::make_shared<const Catalog>(std::get<Catalog>(std::move(loaded)));
    int commits = 0;
    Game game(std::move(o), Game::Platform{},
              std::make_unique<SaveStore>(std::make_unique<CountingBackend>(commits),
                                          std::map<std::string, StoreValue, std::less<>>{}));
    game.log().setEcho(false);
    game.store().setInt(keys::plantExib(0), 2);
    game.frame(1.0 / 60);
    Scene& scene = game.scene();
    scene.findOfKind<ControlUbicacion>()->Ir_A_Tienda();
    game.frame(1.0 / 60);
    InfoTiendaGui* panel = scene.findOfKind<InfoTiendaGui>();
    ASSERT_NE(panel, nullptr);
    panel->AbrirMenu();
    panel->ExibirPlanta(0);
    panel->SelecExibidor(2);
    panel->ExibirPlanta(0);
    // Past the pots' first refresh, which writes their decoration and colour keys once.
    for (int i = 0; i < 3 * 60; ++i)
        game.frame(1.0 / 60);

    const int before = commits;
    bool customerSeen = false;
    for (int i = 0; i < 100 * 60; ++i) {
        game.frame(1.0 / 60);
        customerSeen = customerSeen || scene.findOfKind<Comprador>() != nullptr;
    }
    EXPECT_TRUE(customerSeen);
    EXPECT_EQ(commits, before);
}

} // namespace
} // namespace greenrow
