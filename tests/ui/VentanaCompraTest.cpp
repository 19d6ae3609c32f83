// The purchase confirmation window and its requests: affordability followed every frame,
// the charge and the order of the effect, one-time requests, the language of the message,
// and requests that are gone before the confirmation.
#include "ui/VentanaCompra.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"
#include "ui/VentanaComplemento.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace greenrow {
namespace {

// Builds a purchase window with its panel, labels and buttons, and drives it with requests that
// each have a price, a currency and an effect. Opening a request fills and shows the panel, later
// frames keep the Yes button in line with the balance, and Yes or No leads to si() or no() on the
// window. The effects write the balance, visibility and saved record they see into events, which
// turns the order of charging, closing and recording into text that can be compared. The store and
// events belong to the fixture and survive a second build(), which serves as a restart.
struct VentanaCompraTest : ::testing::Test {
    TestServices fakes;
    std::unique_ptr<Scene> scene;
    VentanaCompra* window = nullptr;
    SceneObject* panel = nullptr;
    Button* yes = nullptr;
    Button* no = nullptr;
    // The tests compare the icon shown with these shared pointers, so it has to be the same sprite
    // object and not just one with an equal name.
    SpriteRef hojas = std::make_shared<Sprite>(Sprite{"hojas"});
    SpriteRef gold = std::make_shared<Sprite>(Sprite{"gold"});
    std::vector<std::string> events;

    SaveStore& store() { return *fakes.store; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->step(1.0 / 30.0);
    }

    // Replaces the scene and points the fixture's raw pointers at the new parts. Requests made
    // earlier belong to the old scene and have to be created again.
    void build() {
        scene = std::make_unique<Scene>(fakes.services());
        SceneObject& tagged = scene->createObject("Ventana");
        tagged.setTag(std::string(tags::kVentana));
        // The window component sits on the outer object while only the child panel is shown and
        // hidden. The outer object stays active, so the component keeps getting frames while the
        // panel is closed.
        window = &tagged.addComponent<VentanaCompra>();
        panel = &scene->createObject("Panel", &tagged);
        window->Ventana = *panel;
        window->Menssage_GUI = scene->createObject("Mensaje", panel).addComponent<TextLabel>();
        window->Price = scene->createObject("Precio", panel).addComponent<TextLabel>();
        window->Img = scene->createObject("Icono", panel).addComponent<Image>();
        window->Hojas = hojas;
        window->Gold = gold;
        yes = &scene->createObject("Si", panel).addComponent<Button>();
        yes->onClick().addConfigured([this] { window->si(); });
        window->Yes_B = *yes;
        no = &scene->createObject("No", panel).addComponent<Button>();
        no->onClick().addConfigured([this] { window->no(); });
        window->no_B = *no;
    }

    // A request on a button of its own; its effect records the balances it sees.
    VentanaComplemento& request(const std::string& name, std::int32_t precio,
                                std::int32_t typeMoney, bool siempre,
                                std::string saveDate = "PaletaPremium") {
        SceneObject& o = scene->createObject(name);
        VentanaComplemento& r = o.addComponent<VentanaComplemento>();
        r.precio = precio;
        r.TypeMoney = typeMoney;
        r.ActSiempre = siempre;
        // The default key is the same one the effect below reads as its record. Requests that pass
        // another key therefore report record=0 in these tests.
        r.SaveDate = std::move(saveDate);
        r.Menssage = "¿Comprar " + name + "?";
        r.MenssageEn = "Buy " + name + "?";
        // The name is captured by value because the effect runs long after this call has returned.
        r.Resul.addConfigured([this, name] {
            events.push_back(name + " hojas=" + std::to_string(store().getInt(keys::kHojas)) +
                             " shown=" + (panel->activeSelf() ? "1" : "0") +
                             " record=" + std::to_string(store().getInt("PaletaPremium")));
        });
        return r;
    }
};

TEST_F(VentanaCompraTest, StartsHiddenAndConfirmFollowsTheBalanceWhileShown) {
    store().setInt(keys::kHojas, 10);
    build();
    VentanaComplemento& r = request("Dinero", 10, 2, true, "CambioHojasDinero");
    // The panel is built visible, and this first frame is what hides it.
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(window->object().activeSelf());

    r.activarVentana();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(window->Price->text(), "10");
    EXPECT_EQ(window->Menssage_GUI->text(), "¿Comprar Dinero?");
    EXPECT_EQ(window->Img->sprite(), hojas); // any type but 0 is leaves
    // Ten leaves against a price of 10: an exact balance is enough.
    EXPECT_TRUE(yes->interactable());
    EXPECT_EQ(store().getInt("CambioHojasDinero"), 0); // every-time requests write theirs

    store().setInt(keys::kHojas, 9); // spent elsewhere while shown
    frames(1);
    EXPECT_FALSE(yes->interactable());
    // A disabled button refuses the press and reports it, so si() is not reached this way. The
    // direct call below checks the window's own test of the balance, 9 against 10.
    EXPECT_FALSE(yes->press());
    window->si(); // even called directly, the balance does not cover it
    EXPECT_EQ(store().getInt(keys::kHojas), 9);
    EXPECT_TRUE(events.empty());

    ASSERT_TRUE(no->press());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(events.empty());
    // Declining also clears the price and message, so nothing of the old request is left for a
    // later confirmation.
    EXPECT_EQ(window->Precio, 0);
    EXPECT_EQ(window->Menssage, "");

    store().setInt(keys::kHojas, 10);
    store().setString(keys::kIdioma, "en");
    r.activarVentana();
    // No frame has run since the language was stored, so the message is chosen at the moment of
    // opening.
    EXPECT_EQ(window->Menssage_GUI->text(), "Buy Dinero?");
    frames(1);
    ASSERT_TRUE(yes->press());
    EXPECT_EQ(store().getInt(keys::kHojas), 0);
    // The effect already sees the balance at 10 - 10 = 0 and the panel hidden, so charging and
    // closing both come before it.
    EXPECT_EQ(events, (std::vector<std::string>{"Dinero hojas=0 shown=0 record=0"}));
    window->si(); // a second confirmation has no request left
    EXPECT_EQ(store().getInt(keys::kHojas), 0);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(VentanaCompraTest, OneTimeRequestChargesOnceThenRunsItsEffectFreeAfterARestart) {
    store().setInt(keys::kDinero, 100);
    build();
    // Held by pointer, not by reference, because it has to be pointed at a new request after the
    // restart.
    VentanaComplemento* r = &request("Paleta", 40, 0, false);
    frames(1);
    // A one-time request creates its record in its first frame, before any purchase. The key's
    // presence therefore does not mean bought; the value 1 does.
    EXPECT_TRUE(store().hasKey("PaletaPremium"));
    r->activarVentana();
    EXPECT_EQ(window->Img->sprite(), gold);
    ASSERT_TRUE(yes->press());
    // Charged, closed, the configured effect, then the record.
    EXPECT_EQ(events, (std::vector<std::string>{"Paleta hojas=0 shown=0 record=0"}));
    // The effect saw record=0 and the value is 1 now, so the record is written after the effect
    // has run.
    EXPECT_EQ(store().getInt("PaletaPremium"), 1);
    EXPECT_EQ(store().getInt(keys::kDinero), 60);

    build(); // restart
    r = &request("Paleta", 40, 0, false);
    frames(1);
    r->activarVentana();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(store().getInt(keys::kDinero), 60);
    // With the record at 1, asking again ran the effect straight away: a second event, no window,
    // and the balance still at 100 - 40 = 60.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(VentanaCompraTest, ARequestGoneSinceOpeningChargesNothingAndClosesTheWindow) {
    store().setInt(keys::kDinero, 100);
    build();
    VentanaComplemento& r = request("Maceta", 30, 0, true, "CompraMaceta");
    frames(1);
    r.activarVentana();
    r.object().destroy();
    // Called with no frame after the destroy, so the window itself has to notice that its request
    // is gone. The balance of 100 would cover the price of 30, so money is not what stops the
    // charge.
    window->si();
    EXPECT_EQ(store().getInt(keys::kDinero), 100);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(events.empty());

    // Gone while shown: the next frame closes the window.
    VentanaComplemento& again = request("Otra", 30, 0, true, "CompraOtra");
    frames(1);
    again.activarVentana();
    again.object().destroy();
    // Nobody presses anything here; the window's own frame must find the request missing and
    // close.
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(window->requestOpen());
}

} // namespace
} // namespace greenrow
