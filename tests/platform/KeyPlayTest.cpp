// A harvest and a sale played with the keyboard alone, through the window's input path (SDL
// key events into the scene view): a seed bought, planted, watered and harvested, the pot
// row walked with the arrows, then the plant set out in the shop and sold by tabbing to the
// customer's bubble. The player moves the focus with tab until its ring is on the control
// they want, as a person watching the ring would, and presses it with enter or space.
#include "SmallShopPlay.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "garden/ControlMacetas.hpp"
#include "platform/sdl/SceneView.hpp"
#include "state/Keys.hpp"

namespace greenrow {
namespace {

constexpr int kSecond = 60; // frames

class KeyPlayTest : public SmallShopPlay {
protected:
    void key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = code;
            e.key.keysym.mod = mod;
            view->handleEvent(e, game->scene());
        }
        player->frames(1);
    }

    // Tab until the ring is on `path` (a control, or a world object a tap selects), at most
    // once round the screen; then enter presses it.
    bool tabTo(std::string_view path) {
        SceneObject* target = player->find(path);
        for (int i = 0; i < 80 && target != nullptr; ++i) {
            if (view->interaction().focused.get() == target)
                return true;
            key(SDL_SCANCODE_TAB);
        }
        ADD_FAILURE() << "tab never reached " << path;
        return false;
    }
    void pressWithKeys(std::string_view path, SDL_Scancode with = SDL_SCANCODE_RETURN) {
        if (tabTo(path))
            key(with);
    }

    bool interactable(std::string_view path) {
        SceneObject* object = player->find(path);
        const Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
        return button != nullptr && button->interactable() && object->activeInHierarchy();
    }
    bool active(std::string_view path) {
        const auto found = game->scene().findByPath(path);
        return found.size() == 1 && found[0]->activeInHierarchy();
    }
};

TEST_F(KeyPlayTest, AHarvestAndASaleWithTheKeyboardAlone) {
    SaveStore& store = game->store();
    player->frames(2);
    const std::int32_t money = store.getInt(keys::kDinero);

    // With nothing in focus the arrows walk the pot row, by the row's own buttons.
    const ControlMacetas& row = *game->scene().findOfKind<ControlMacetas>();
    ASSERT_EQ(row.Pos, 0);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(row.Pos, 1);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(row.Pos, 0);

    pressWithKeys("Semilla (0)/Comprar");
    EXPECT_EQ(store.getInt(keys::cantidadSemilla(0)), 1);
    pressWithKeys("Semilla (0)/Plantar", SDL_SCANCODE_SPACE);
    player->frames(2);
    EXPECT_EQ(store.getInt(keys::cantidadSemilla(0)), 0);
    // It drinks as it grows: watered whenever it asks, until it is ripe.
    for (int i = 0; i < 60 && !interactable("Cosechar"); ++i) {
        ASSERT_TRUE(player->waitUntil(
            [&] { return interactable("Regar") || interactable("Cosechar"); }, 60 * kSecond))
            << "the plant neither wanted water nor ripened";
        if (!interactable("Regar"))
            continue;
        const float before = store.getFloat(keys::kExp);
        pressWithKeys("Regar");
        player->frames(20);
        EXPECT_GT(store.getFloat(keys::kExp), before);
    }
    ASSERT_TRUE(interactable("Cosechar")) << "the plant never ripened";
    player->frames(2);
    pressWithKeys("Cosechar");
    player->frames(30);
    EXPECT_EQ(store.getInt(keys::plantExib(0)), 1);
    EXPECT_FALSE(interactable("Cosechar"));

    pressWithKeys("Ir_A_Tienda");
    player->frames(30);
    ASSERT_TRUE(active("InterfazTienda"));
    pressWithKeys("AbrirMenu");
    player->frames(30); // the panel slides in
    pressWithKeys("PlantMenu (0)/SetButton");
    EXPECT_EQ(store.getInt(keys::exibidorPlanta(0)), 0);
    pressWithKeys("CerrarMenu");
    player->frames(30);

    SceneObject* dialog = nullptr;
    ASSERT_TRUE(player->waitUntil(
        [&] {
            for (SceneObject* o : game->scene().findByPath("Comprador (1)/DialogoDeCompra"))
                if (o->activeInHierarchy())
                    dialog = o;
            return dialog != nullptr;
        },
        90 * kSecond))
        << "no customer offered";
    player->frames(10);
    pressWithKeys("Comprador (1)/DialogoDeCompra");
    EXPECT_EQ(store.getInt(keys::kDinero), money - 10 + 25);
    EXPECT_EQ(store.getInt(keys::plantVend(0)), 1);
    EXPECT_EQ(store.getInt(keys::exibidorPlanta(0)), -11);
}

} // namespace
} // namespace greenrow
