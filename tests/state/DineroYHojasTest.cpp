// Tests of the wallet and the reward grants: defaults at a first start and after an erase,
// unclamped adds, saturation and the pot grant.
#include "state/DineroYHojas.hpp"

#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/ControlRecompensas.hpp"
#include "state/Keys.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace greenrow {
namespace {

// Checks that the wallet fills in missing money and leaves, that its labels follow the store, and
// that grants change the store itself. The store is the shared state: grants write to it at once,
// and the wallet reads it on the next frame and updates the texts. Tests therefore check the store
// right after a grant, and the labels after a further frame. The integer limits serve the
// saturation cases.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The wallet and the rewards sit on one object, with the two labels on child objects. The services
// are declared before the scene that uses them, so they are destroyed after it.
class DineroYHojasTest : public ::testing::Test {
protected:
    DineroYHojasTest() {
        SceneObject& o = scene.createObject("Dinero");
        wallet = &o.addComponent<DineroYHojas>();
        SceneObject& h = scene.createObject("Hojas_T", &o);
        SceneObject& d = scene.createObject("Dinero_T", &o);
        wallet->Hojas_T = h.addComponent<TextLabel>();
        wallet->Dinero_T = d.addComponent<TextLabel>();
        rewards = &o.addComponent<ControlRecompensas>();
    }
    SaveStore& store() { return *ts.store; }
    void frame() { scene.step(1.0 / 60.0); }

    TestServices ts;
    Scene scene{ts.services()};
    DineroYHojas* wallet = nullptr;
    ControlRecompensas* rewards = nullptr;
};

TEST_F(DineroYHojasTest, FirstStartGives300And0ThenAnEraseMidRunRefillsLeavesTo5) {
    frame();
    EXPECT_EQ(store().getInt(keys::kDinero), 300);
    EXPECT_EQ(store().getInt(keys::kHojas), 0);
    EXPECT_EQ(wallet->Dinero_T->text(), "300");
    EXPECT_EQ(wallet->Hojas_T->text(), "0");

    store().setInt(keys::kDinero, 1234);
    // Only the leaves are missing now, so the money must stay at 1234. The refill is 5, unlike the
    // 0 of a first start, because the wallet is already running.
    store().deleteKey(keys::kHojas);
    frame();
    EXPECT_EQ(store().getInt(keys::kHojas), 5);
    EXPECT_EQ(wallet->Hojas, 5);
    EXPECT_EQ(wallet->Hojas_T->text(), "5");
    EXPECT_EQ(wallet->Dinero, 1234);
    EXPECT_EQ(wallet->Dinero_T->text(), "1234");

    store().deleteAll();
    frame();
    EXPECT_EQ(store().getInt(keys::kDinero), 300);
    EXPECT_EQ(store().getInt(keys::kHojas), 5);
}

TEST_F(DineroYHojasTest, ExistingValuesAreKeptAndNegativesShownPlainly) {
    // A stored value counts as present whatever its sign, so -7 is not replaced by the starting
    // 300.
    store().setInt(keys::kDinero, -7);
    store().setInt(keys::kHojas, 0);
    frame();
    EXPECT_EQ(wallet->Dinero_T->text(), "-7");
    EXPECT_EQ(wallet->Hojas_T->text(), "0");
}

TEST_F(DineroYHojasTest, AddsAreUnclampedButSaturate) {
    struct Case {
        std::int32_t start;
        std::int32_t cant;
        std::int32_t expected;
    };
    // Sums may go below zero (2 - 3 = -1) but stop at the integer limits: kMax - 1 + 5 would pass
    // the top by 4 and gives kMax. The last pair has extreme operands but a sum that fits, so it
    // must come out exactly as -1.
    const Case cases[] = {
        {250, 100, 350}, {2, -3, -1}, {kMax - 1, 5, kMax}, {kMin + 1, -5, kMin}, {kMax, kMin, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.cant);
        store().setInt(keys::kDinero, c.start);
        store().setInt(keys::kHojas, c.start);
        DineroYHojas::add_dinero(store(), c.cant);
        DineroYHojas::add_hojas(store(), c.cant);
        EXPECT_EQ(store().getInt(keys::kDinero), c.expected);
        EXPECT_EQ(store().getInt(keys::kHojas), c.expected);

        // The start values are put back so that the reward methods face the same sums as the
        // static adds.
        store().setInt(keys::kDinero, c.start);
        store().setInt(keys::kHojas, c.start);
        rewards->AddGold(c.cant);
        rewards->AddGoldenLeaf(c.cant);
        EXPECT_EQ(store().getInt(keys::kDinero), c.expected);
        EXPECT_EQ(store().getInt(keys::kHojas), c.expected);
    }
}

TEST_F(DineroYHojasTest, AddMoneyGrants30000And10AndTheLabelsFollowNextFrame) {
    frame();
    wallet->AddMoney();
    // The store already holds 30300 here; the label keeps the old text until the wallet's next
    // frame.
    EXPECT_EQ(wallet->Dinero_T->text(), "300");
    frame();
    EXPECT_EQ(wallet->Dinero_T->text(), "30300");
    EXPECT_EQ(wallet->Hojas_T->text(), "10");

    store().setInt(keys::kDinero, kMax - 10);
    store().setInt(keys::kHojas, kMax);
    wallet->AddMoney();
    EXPECT_EQ(store().getInt(keys::kDinero), kMax);
    EXPECT_EQ(store().getInt(keys::kHojas), kMax);
}

TEST_F(DineroYHojasTest, UnlookallFlowerpotSets21WhateverTheCount) {
    // The count is set and not raised, so 40 drops to 21.
    for (const std::int32_t before : {1, 20, 21, 40}) {
        store().setInt(keys::kNumeroMacetas, before);
        rewards->UnlookallFlowerpot();
        EXPECT_EQ(store().getInt(keys::kNumeroMacetas), 21) << before;
    }
}

} // namespace
} // namespace greenrow
