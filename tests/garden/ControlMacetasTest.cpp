// Tests of the row of pots: the price curve and its button, moving along the row, the glide,
// the refresh timer, and the ends of the row: a purchase priced from the count it raises, no
// move past the last configured pot, and a row that comes back after the count is lowered.
#include "garden/ControlMacetas.hpp"

#include "garden/GardenFixture.hpp"
#include "widgets/BloqueoDeFila.hpp"

#include <limits>

namespace greenrow {
namespace {

using gardentest::GardenFixture;
using gardentest::GardenOptions;
using gardentest::kFrame;

// Seeds the saved count and money, builds the garden and reads the row, its buttons and the store
// back. With n pots owned, positions 0 to n - 1 are the owned pots and position n is the one on
// offer, as long as a pot is configured there.
class ControlMacetasTest : public GardenFixture {
protected:
    // Saved values go in before build, so the row starts from them. The one frame then lets the
    // components be created and run once, which the first checks on label and buttons rely on.
    void start(std::int32_t owned, std::int32_t money, GardenOptions o = {}) {
        if (owned != 0) // 0: a fresh install
            store().setInt(keys::kNumeroMacetas, owned);
        store().setInt(keys::kDinero, money);
        build(o);
        frames(1);
    }
    // Reads the object's own switch, so a hidden parent does not count.
    bool shown(const Button* b) const { return b->object().activeSelf(); }
    bool offerShown() const { return row->ObjUltima->activeSelf(); }
};

TEST_F(ControlMacetasTest, FreshInstallOwnsOnePotAndTheSecondIsFree) {
    // The count key stays absent here, and the row itself must write the 1. One pot gives a price
    // of 0, which no money at all can pay.
    start(0, 0);
    EXPECT_EQ(store().getInt(keys::kNumeroMacetas), 1);
    EXPECT_EQ(row->PrecioNext->text(), "0");
    EXPECT_TRUE(compraMaceta->interactable());
    EXPECT_FALSE(shown(prevB));
    EXPECT_TRUE(shown(nextB));
}

TEST_F(ControlMacetasTest, PriceGrowsWithTheSquareOfThePotsOwned) {
    struct Case {
        std::int32_t owned, multiplier, money;
        const char* label;
        bool interactable;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The price is (n x n - n) x multiplier: 3 pots at 50 give 6 x 50 = 300, and -3 at 1000 gives
    // (9 + 3) x 1000 = 12000. For 100000 at 100000 the product is near 10^15, so it is held at the
    // 32-bit maximum.
    const Case cases[] = {
        {2, 50, 99, "100", false},     {3, 50, 299, "300", false},
        {3, 50, 300, "300", true},     {100000, 100000, kMax, "2147483647", true},
        {-3, 1000, 0, "12000", false}, // a damaged count still gives a price, not overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        GardenOptions o;
        o.potCount = 5;
        o.precioMultiplicativo = c.multiplier;
        start(c.owned, c.money, o);
        EXPECT_EQ(row->PrecioNext->text(), c.label);
        // Money alone does not enable the button: the 100000 row can pay its price exactly, but
        // its count already covers the five configured pots.
        EXPECT_EQ(compraMaceta->interactable(), c.interactable && c.owned < 5);
    }
}

TEST_F(ControlMacetasTest, BuyingTakesThePriceAndRaisesTheCount) {
    GardenOptions o;
    o.potCount = 5;
    start(3, 300, o);
    row->NavUp();
    row->NavUp();
    row->NavUp();
    ASSERT_EQ(row->Pos, 3);
    ASSERT_TRUE(compraMaceta->press());
    // Three pots at 50 cost 300, the whole balance.
    EXPECT_EQ(dinero(), 0);
    EXPECT_EQ(store().getInt(keys::kNumeroMacetas), 4);
    EXPECT_TRUE(shown(nextB));
    EXPECT_TRUE(offerShown()); // until the player moves
    // The label follows two frames after the purchase.
    frames(1);
    // Still the price for three pots; the next frame shows 4 x 3 x 50 = 600.
    EXPECT_EQ(row->PrecioNext->text(), "300");
    frames(1);
    EXPECT_EQ(row->PrecioNext->text(), "600");
}

TEST_F(ControlMacetasTest, MovesToTheBuyPositionAndNoFurther) {
    start(1, 0);
    nextB->press();
    EXPECT_EQ(row->Pos, 1);
    EXPECT_FALSE(shown(nextB));
    EXPECT_TRUE(offerShown());
    EXPECT_TRUE(shown(prevB));
    // This is the target, set by the press itself with no frame run. One step along the row shifts
    // it by -8 in x and 0.2 in y.
    EXPECT_EQ(row->nextPostisionMaceta, glm::vec3(-8.0f, 0.2f, 0.0f));
    EXPECT_EQ(row->NumeroMacetaText->text(), "1");
    // The panel already points at the pot on offer, though it is not owned yet.
    EXPECT_EQ(panel->MacetaDate.get(), pots[1]);

    row->NavUp();
    EXPECT_EQ(row->Pos, 1);
    EXPECT_EQ(panel->MacetaDate.get(), pots[1]);

    prevB->press();
    EXPECT_EQ(row->Pos, 0);
    EXPECT_FALSE(offerShown());
    EXPECT_FALSE(shown(prevB));
    EXPECT_TRUE(shown(nextB));
    row->NavDown();
    EXPECT_EQ(row->Pos, 0);
    EXPECT_EQ(row->NumeroMacetaText->text(), "0");
}

TEST_F(ControlMacetasTest, AnOpenModalWindowKeepsTheRowStill) {
    start(3, 0);
    SceneObject& window = scene->createObject("Ventana");
    // No frame runs after this, so the block must hold as soon as the component sits on an active
    // object, and end as soon as that object is hidden.
    window.addComponent<BloqueoDeFila>();
    row->NavUp();
    EXPECT_EQ(row->Pos, 0);
    window.setActive(false);
    row->NavUp();
    EXPECT_EQ(row->Pos, 1);
    window.setActive(true);
    row->NavDown();
    EXPECT_EQ(row->Pos, 1);
}

TEST_F(ControlMacetasTest, RowGlidesTowardItsTarget) {
    struct Case {
        float suavisado;
        float xAfterOneFrame;
        bool reduced = false;
    };
    // t = suavisado x frame time, limited to 1: 60 per second jumps in one frame; with
    // reduced motion every row does.
    const Case cases[] = {{60.0f, -8.0f}, {600.0f, -8.0f},      {30.0f, -4.0f},
                          {0.0f, 0.0f},   {30.0f, -8.0f, true}, {0.0f, -8.0f, true}};
    // At 30 and 60 frames a second, t is 30 / 60 = 0.5, so x goes from 0 to -4 and y to 0.1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.suavisado << (c.reduced ? " reduced" : ""));
        // Set on every pass, false included, so a reduced row does not carry over into the next.
        ts.motion.setChoice(c.reduced);
        GardenOptions o;
        o.suavisado = c.suavisado;
        start(1, 0, o);
        row->NavUp();
        frames(1);
        EXPECT_NEAR(row->object().transform().position().x, c.xAfterOneFrame, 1e-5f);
        EXPECT_NEAR(row->object().transform().position().y, 0.2f * c.xAfterOneFrame / -8.0f, 1e-5f);
    }
}

TEST_F(ControlMacetasTest, RefreshWaitsForItsStartThenComesEvery1_1Seconds) {
    GardenOptions o;
    o.tiempoActualizar = 5.0f;
    start(1, 0, o);
    // The key serves as the signal: its appearance marks a refresh, so it must be deleted before
    // the next one can be timed.
    const std::string deco = keys::macetaNumeroDeco(0, 1); // written by a pot's refresh
    const auto framesUntilRefresh = [&] {
        int n = 0;
        // The limit of 1000 frames turns a refresh that never comes into a failed bound instead of
        // an endless loop.
        while (!store().hasKey(deco) && n < 1000) {
            frames(1);
            ++n;
        }
        return n;
    };
    // Adds the frame that start already ran. The first refresh is due after 5 + 1.1 = 6.1 seconds.
    const float first = static_cast<float>(framesUntilRefresh() + 1) * static_cast<float>(kFrame);
    EXPECT_GT(first, 6.1f);
    EXPECT_LT(first, 6.2f);
    store().deleteKey(deco);
    // Back to 0, not to its start of 5.
    const float next = static_cast<float>(framesUntilRefresh()) * static_cast<float>(kFrame);
    EXPECT_GT(next, 1.1f);
    EXPECT_LT(next, 1.2f);
}

// The parameter is the number of frames between a purchase or reset and the next action.
class ControlMacetasFramesTest : public ControlMacetasTest,
                                 public testing::WithParamInterface<int> {};

TEST_P(ControlMacetasFramesTest, SecondPurchaseBeforeThePriceUpdatesPaysTheNewPrice) {
    struct Case {
        std::int32_t money, moneyAfter, ownedAfter;
    };
    // From 2 pots at 50: the third costs 100, the fourth 300.
    const Case cases[] = {{1000, 600, 4}, {399, 299, 3}};
    // With 1000, both are paid: 1000 - 100 - 300 = 600. With 399, the first leaves 299, one short
    // of 300, so the second is refused and the count stays at 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        GardenOptions o;
        o.potCount = 6;
        start(2, c.money, o);
        row->NavUp();
        row->NavUp();
        ASSERT_TRUE(compraMaceta->press());
        frames(GetParam());
        // Called directly, past the button's own state, so the method must work out the price and
        // check the money itself.
        row->ComprarMaceta(); // the button may still show the old price
        EXPECT_EQ(dinero(), c.moneyAfter);
        EXPECT_EQ(store().getInt(keys::kNumeroMacetas), c.ownedAfter);
    }
}

TEST_P(ControlMacetasFramesTest, BuyingTheLastPotLeavesNothingToOfferOrReach) {
    start(2, 1000); // pots 0..2: pot 2 is the last one on offer
    row->NavUp();
    row->NavUp();
    ASSERT_EQ(row->Pos, 2);
    ASSERT_TRUE(compraMaceta->press());
    // Unlike a purchase with more pots to come, the last one takes the offer away at once, before
    // the player moves.
    EXPECT_FALSE(offerShown());
    frames(GetParam());
    EXPECT_FALSE(nextB->press());
    row->NavUp(); // as a stale Next_B would
    EXPECT_EQ(row->Pos, 2);
    EXPECT_EQ(panel->MacetaDate.get(), pots[2]);
    EXPECT_FALSE(shown(nextB));
    EXPECT_FALSE(offerShown());
    // The 900 left would cover the next price of 300; what refuses this is that no pot remains to
    // sell.
    row->ComprarMaceta();
    EXPECT_EQ(store().getInt(keys::kNumeroMacetas), 3);
    EXPECT_EQ(dinero(), 1000 - 100);
    frames(1);
    EXPECT_FALSE(compraMaceta->interactable());
    EXPECT_FALSE(shown(nextB));
}

TEST_P(ControlMacetasFramesTest, RowComesBackAfterTheCountIsLowered) {
    GardenOptions o;
    o.potCount = 5;
    start(3, 0, o);
    for (int i = 0; i < 3; ++i)
        row->NavUp();
    ASSERT_EQ(row->Pos, 3);
    // The position stays at 3 through the reset and the frames after it, beyond the lowered count,
    // so the way back must not depend on the count.
    row->reset();
    frames(GetParam());
    for (std::int32_t expected : {2, 1, 0}) {
        ASSERT_TRUE(prevB->press());
        EXPECT_EQ(row->Pos, expected);
        EXPECT_EQ(panel->MacetaDate.get(), pots[static_cast<std::size_t>(expected)]);
    }
    EXPECT_FALSE(shown(prevB));
    row->NavDown();
    EXPECT_EQ(row->Pos, 0);
}

// The label follows a purchase after two frames, so 0 and 1 act while the old price shows and 2
// acts once it is updated.
INSTANTIATE_TEST_SUITE_P(FramesAfter, ControlMacetasFramesTest, testing::Values(0, 1, 2));

TEST_F(ControlMacetasTest, EveryConfiguredPotOwnedFromTheStart) {
    start(21, 1000); // the unlock reward, with three configured pots
    row->NavUp();
    row->NavUp();
    // The configured pots limit the row here, not the saved 21: three pots end it at position 2.
    EXPECT_EQ(row->Pos, 2);
    EXPECT_FALSE(shown(nextB));
    EXPECT_FALSE(offerShown());
    row->NavUp();
    EXPECT_EQ(row->Pos, 2);
    frames(1);
    EXPECT_FALSE(compraMaceta->interactable());
    row->ComprarMaceta();
    EXPECT_EQ(store().getInt(keys::kNumeroMacetas), 21);
    EXPECT_EQ(dinero(), 1000);
}

TEST_F(ControlMacetasTest, ARowOfOnePotHasNoNextButton) {
    GardenOptions o;
    o.potCount = 1;
    start(1, 0, o);
    // Position 1 would be the offer, but no pot is configured there.
    EXPECT_FALSE(shown(nextB));
    row->NavUp();
    EXPECT_EQ(row->Pos, 0);
}

} // namespace
} // namespace greenrow
