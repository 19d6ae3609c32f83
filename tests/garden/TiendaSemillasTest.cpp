// Tests of a seed-shop entry: the level lock and its texts, the price text and what can be
// bought, planting from the stock, and the quick or stale presses that must neither plant
// twice nor spend money that is not there.
#include "garden/TiendaSemillas.hpp"

#include "garden/GardenFixture.hpp"

namespace greenrow {
namespace {

using gardentest::GardenFixture;
using gardentest::GardenOptions;

// Drives one shop entry through a garden built on the save store. A test first writes money, stock
// or level, then start() builds the garden and runs a frame, and the shop's methods or buttons are
// used. Saved values change during the call itself, while texts and buttons catch up on the next
// frame, so the tests separate what is checked before frames() from what is checked after it.
class TiendaSemillasTest : public GardenFixture {
protected:
    void start(GardenOptions o = {}) {
        build(o);
        frames(1);
    }
    // Goes through shop->ID, so it needs a built garden; tests that prepare the stock before
    // start() write cantidadSemilla(0) directly.
    std::int32_t stock() { return store().getInt(keys::cantidadSemilla(shop->ID)); }
};

TEST_F(TiendaSemillasTest, FreshInstallHasMoneyAndNoSeeds) {
    start();
    EXPECT_EQ(dinero(), 300);
    // getInt alone could not tell a saved zero from an absent key, so the key itself is checked as
    // well.
    EXPECT_TRUE(store().hasKey(keys::cantidadSemilla(0)));
    EXPECT_EQ(stock(), 0);
    EXPECT_EQ(shop->Cant_T->text(), "x 0");
}

TEST_F(TiendaSemillasTest, LockedUntilTheLevelIsReached) {
    struct Case {
        std::int32_t nivel; // 0: no "Nivel" key yet
        std::int32_t requerido;
        bool locked;
        const char* lv;
    };
    // A missing level counts as 0, which meets a requirement of 0 but not 1. Reaching the level
    // exactly is enough: 4 of 5 is locked, 5 of 5 is open.
    const Case cases[] = {
        {0, 1, true, "Lv1"}, {0, 0, false, ""}, {4, 5, true, "Lv5"}, {5, 5, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nivel << " / " << c.requerido);
        // The store outlives each pass of the loop, so the key is removed to make the cases with
        // nivel 0 start without one.
        store().deleteKey(keys::kNivel);
        if (c.nivel > 0)
            store().setInt(keys::kNivel, c.nivel);
        store().setInt(keys::cantidadSemilla(0), 3);
        GardenOptions o;
        o.nivelRequerido = c.requerido;
        start(o);
        frames(1);
        const Image& img = *shop->Imag_Seed;
        if (c.locked) {
            EXPECT_EQ(shop->NivelRequeridoText->text(), c.lv);
            EXPECT_EQ(shop->Precio_text->text(), "????");
            EXPECT_EQ(shop->Cant_T->text(), "x??");
            EXPECT_EQ(img.colour(), shop->Inactive);
            EXPECT_EQ(img.sprite(), nullptr);
            EXPECT_FALSE(comprarSeed->interactable());
            EXPECT_FALSE(plantarSeed->interactable());
        } else {
            EXPECT_EQ(shop->NivelRequeridoText->text(), "");
            EXPECT_EQ(shop->Precio_text->text(), "25");
            EXPECT_EQ(shop->Cant_T->text(), "x 3");
            EXPECT_EQ(img.colour(), shop->Active);
            EXPECT_EQ(img.sprite()->name, "semilla0");
            EXPECT_TRUE(comprarSeed->interactable());
            EXPECT_TRUE(plantarSeed->interactable());
        }
    }
}

TEST_F(TiendaSemillasTest, BuyingWhatTheMoneyCovers) {
    struct Case {
        float precio;
        std::int32_t money;
        const char* precioText;
        bool enabled;
        std::int32_t moneyAfter, stockAfter;
    };
    // In the last two rows the money covers the price, so the button is enabled, yet the purchase
    // must change neither money nor stock.
    const Case cases[] = {
        {100.0f, 100, "100", true, 0, 1},
        {100.0f, 99, "100", false, 99, 0},
        {12.5f, 100, "12.5", true, 100, 0}, // a price with a fraction is not sold
        {10000000.0f, 2147483647, "1E+07", true, 2147483647, 0}, // nor one in exponent form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precio);
        store().setInt(keys::cantidadSemilla(0), 0);
        store().setInt(keys::kDinero, c.money);
        GardenOptions o;
        o.seedPrices = {c.precio};
        start(o);
        EXPECT_EQ(shop->Precio_text->text(), c.precioText);
        EXPECT_EQ(comprarSeed->interactable(), c.enabled);
        // Called directly because a press would depend on the button: with 99 against a price of
        // 100 the button is off, and the method has to refuse by itself.
        shop->Comprar_seed();
        EXPECT_EQ(dinero(), c.moneyAfter);
        EXPECT_EQ(stock(), c.stockAfter);
        // No frame has run since the purchase, so the entry's own count must change together with
        // the saved one.
        EXPECT_EQ(shop->Cantidad, c.stockAfter);
    }
}

TEST_F(TiendaSemillasTest, ButtonFollowsThePurchaseFromTheNextFrame) {
    store().setInt(keys::kDinero, 100);
    GardenOptions o;
    o.seedPrices = {100.0f};
    start(o);
    ASSERT_TRUE(comprarSeed->press());
    EXPECT_TRUE(comprarSeed->interactable()); // still last frame's money
    frames(1);
    // The purchase took 100 - 100 = 0, and this frame is the first to compare the price with that
    // balance.
    EXPECT_FALSE(comprarSeed->interactable());
    EXPECT_EQ(shop->Cant_T->text(), "x 1");
}

TEST_F(TiendaSemillasTest, PlantingFromTheStock) {
    // Two seeds, so that one remains after planting and the button's state afterwards cannot be
    // put down to an empty stock.
    store().setInt(keys::cantidadSemilla(0), 2);
    start();
    EXPECT_TRUE(plantarSeed->interactable());
    ASSERT_TRUE(plantarSeed->press());
    EXPECT_EQ(stock(), 1);
    EXPECT_EQ(plantsIn(0), 1);
    EXPECT_EQ(panel->livePlant()->ID, 0);
    frames(1);
    // One seed is left, so it is the occupied pot that turns the button off.
    EXPECT_FALSE(plantarSeed->interactable());
    EXPECT_EQ(shop->Cant_T->text(), "x 1");
}

TEST_F(TiendaSemillasTest, EmptyStockPlantsNothing) {
    start();
    EXPECT_TRUE(plantarSeed->interactable()); // offered for an empty pot, whatever the stock
    // The result of the press is ignored on purpose; what counts is that stock, pot and experience
    // stay as they were.
    plantarSeed->press();
    EXPECT_EQ(stock(), 0);
    EXPECT_EQ(plantsIn(0), 0);
    EXPECT_FLOAT_EQ(exp(), 0.0f);
}

// The parameter is the number of frames run between the first call and the second.
class TiendaSemillasFramesTest : public TiendaSemillasTest,
                                 public testing::WithParamInterface<int> {};

TEST_P(TiendaSemillasFramesTest, SecondPlantPressGivesNoSecondPlant) {
    store().setInt(keys::cantidadSemilla(0), 3);
    start();
    // Both calls bypass the button, so the method's own check is tested even after enough frames
    // for the button to have gone off.
    shop->Plantar_seed();
    frames(GetParam());
    shop->Plantar_seed(); // a quick second press, or a button not yet turned off
    EXPECT_EQ(plantsIn(0), 1);
    EXPECT_EQ(stock(), 2);
    // Experience for a single planting, 0.3 * 20 = 6; a second award would show here even if the
    // plant count were right.
    EXPECT_FLOAT_EQ(exp(), 0.3f * 20.0f);
}

TEST_P(TiendaSemillasFramesTest, SecondPurchaseNeedsTheMoneyStillThere) {
    // Enough for one seed but not two: 40 - 25 = 15, and a second sale would take the balance to
    // -10.
    store().setInt(keys::kDinero, 40);
    start(); // price 25
    shop->Comprar_seed();
    frames(GetParam());
    shop->Comprar_seed(); // the button may still show the money before the first purchase
    EXPECT_EQ(dinero(), 15);
    EXPECT_EQ(stock(), 1);
}

// 0 puts both calls in the same frame, before any refresh; 1 and 2 let the entry update in
// between.
INSTANTIATE_TEST_SUITE_P(FramesAfter, TiendaSemillasFramesTest, testing::Values(0, 1, 2));

} // namespace
} // namespace greenrow
