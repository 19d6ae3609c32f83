// Tests of the fertiliser menu: price and percentage texts with half-to-even rounding, the
// purchase for the selected pot, the slider kept between openings, a buy button worked out
// from the money of the moment, and the row held still while the menu is open.
#include "garden/MenuDeAbono.hpp"

#include "garden/GardenFixture.hpp"

namespace greenrow {
namespace {

using gardentest::GardenFixture;
using gardentest::GardenOptions;

class MenuDeAbonoTest : public GardenFixture {
protected:
    void start(std::int32_t money, float factor = 5.0f) {
        store().setInt(keys::kDinero, money);
        store().setInt(keys::kNumeroMacetas, 2);
        GardenOptions o;
        o.factorMultiplicativo = factor;
        build(o);
        frames(2); // the fertiliser control shows from the panel's second frame
    }
    void open() {
        ASSERT_TRUE(abono->press());
        frames(1);
    }
};

TEST_F(MenuDeAbonoTest, FirstOpeningPricesTenPercent) {
    start(300);
    open();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(menu->Precio, 50);
    EXPECT_EQ(menu->PrecioText->text(), "50");
    EXPECT_EQ(menu->porcentajeText->text(), "10%");
}

TEST_F(MenuDeAbonoTest, PriceAndPercentageRoundHalfToEven) {
    struct Case {
        float factor, S;
        std::int32_t precio;
        const char* porcentaje;
    };
    const Case cases[] = {{1.0f, 12.5f, 12, "12%"},
                          {1.0f, 13.5f, 14, "14%"},
                          {5.0f, 40.0f, 200, "40%"},
                          {3.0e7f, 100.0f, 2147483647, "100%"}}; // saturated, not wrapped
    for (const Case& c : cases) {
        SCOPED_TRACE(c.S);
        // The purchase is saved in the pot's record at once: each case starts afresh.
        store().deleteAll();
        start(1000, c.factor);
        open();
        slider->setValue(c.S);
        EXPECT_EQ(menu->Precio, c.precio);
        EXPECT_EQ(menu->porcentajeText->text(), c.porcentaje);
        if (c.precio <= 1000) {
            ASSERT_TRUE(comprarAbono->press());
            EXPECT_FLOAT_EQ(pots[0]->PorcentajeAbono, c.S); // the exact value, not rounded
            EXPECT_EQ(dinero(), 1000 - c.precio);
        }
    }
}

TEST_F(MenuDeAbonoTest, BuyingFertilisesTheSelectedPotAndCloses) {
    start(50);
    open();
    ASSERT_TRUE(comprarAbono->interactable());
    ASSERT_TRUE(comprarAbono->press());
    EXPECT_EQ(dinero(), 0);
    EXPECT_FALSE(menuObject->activeSelf());
    frames(1);
    EXPECT_EQ(panel->PorcentajeDeAbono->text(), "10%");
    EXPECT_TRUE(panel->InfoAbono->activeSelf());
    EXPECT_FALSE(abono->object().activeSelf());
}

TEST_F(MenuDeAbonoTest, APaidFertiliserIsInThePotRecordAtOnce) {
    start(50);
    open();
    ASSERT_TRUE(comprarAbono->press());
    // No frame, no closing: what a kill right now would leave.
    const auto record = Maceta::fromText(store().getString(keys::macetaNumero(0)));
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->Fertilizante, 10.0f);
}

TEST_F(MenuDeAbonoTest, NewFertiliserReplacesTheOld) {
    start(1000);
    pots[0]->PorcentajeAbono = 20.0f;
    open();
    slider->setValue(30.0f);
    comprarAbono->press();
    EXPECT_FLOAT_EQ(pots[0]->PorcentajeAbono, 30.0f);
}

TEST_F(MenuDeAbonoTest, ReopeningKeepsTheChosenPercentage) {
    start(1000);
    open();
    slider->setValue(40.0f);
    menuObject->setActive(false);
    frames(1);
    open();
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    EXPECT_EQ(menu->porcentajeText->text(), "40%");
    EXPECT_EQ(menu->Precio, 200);
}

TEST_F(MenuDeAbonoTest, PurchaseTheMoneyDoesNotCoverDoesNothing) {
    start(49);
    open();
    EXPECT_FALSE(comprarAbono->interactable());
    menu->ComprarAbono(); // as a stale button would
    EXPECT_EQ(dinero(), 49);
    EXPECT_FLOAT_EQ(pots[0]->PorcentajeAbono, 0.0f);
    EXPECT_TRUE(menuObject->activeSelf());
}

class MenuDeAbonoFramesTest : public MenuDeAbonoTest, public testing::WithParamInterface<int> {};

TEST_P(MenuDeAbonoFramesTest, ButtonFollowsTheMoneyLeftAfterAPurchase) {
    start(60); // 10 % costs 50
    open();
    ASSERT_TRUE(comprarAbono->press());
    EXPECT_FALSE(comprarAbono->interactable()); // 10 left, not the 60 before
    frames(GetParam());
    row->NavUp();
    frames(1);
    // Reopened for the next pot: worked out again at once, not left as it was.
    ASSERT_TRUE(abono->press());
    EXPECT_FALSE(comprarAbono->interactable());
    menu->ComprarAbono(); // as a stale button would
    EXPECT_EQ(dinero(), 10);
    EXPECT_FLOAT_EQ(pots[1]->PorcentajeAbono, 0.0f);

    // Money that arrives while the menu is closed enables it at the next opening.
    menuObject->setActive(false);
    store().setInt(keys::kDinero, 500);
    ASSERT_TRUE(abono->press());
    EXPECT_TRUE(comprarAbono->interactable());
}

TEST_P(MenuDeAbonoFramesTest, FirstOpeningHoldsTheRowStill) {
    start(1000);
    ASSERT_TRUE(abono->press()); // its creation step is still to come at 0 frames
    frames(GetParam());
    nextB->press();
    EXPECT_EQ(row->Pos, 0);
    EXPECT_EQ(panel->MacetaDate.get(), pots[0]);
    menuObject->setActive(false);
    frames(GetParam());
    ASSERT_TRUE(nextB->press());
    EXPECT_EQ(row->Pos, 1);
}

TEST_P(MenuDeAbonoFramesTest, LaterOpeningHoldsTheRowStill) {
    start(1000);
    open();
    menuObject->setActive(false);
    row->NavUp();
    frames(1);
    ASSERT_TRUE(abono->press());
    frames(GetParam());
    row->NavUp();
    row->NavDown();
    EXPECT_EQ(row->Pos, 1);
    EXPECT_EQ(panel->MacetaDate.get(), pots[1]);
    menuObject->setActive(false);
    frames(GetParam());
    row->NavDown();
    EXPECT_EQ(row->Pos, 0);
}

INSTANTIATE_TEST_SUITE_P(FramesAfter, MenuDeAbonoFramesTest, testing::Values(0, 1, 2));

} // namespace
} // namespace greenrow
