// Tests of a customer: its walk and wait at a stand, the offer and its timing, giving up,
// the purchase through the bubble, leaving, reservations between customers, and the scenes
// missing a route, an exit, a bubble or an animator.
#include "shop/Comprador.hpp"

#include "shop/ShopFixture.hpp"

#include <algorithm>

namespace greenrow {
namespace {

using shoptest::FigureConfig;
using shoptest::kFrame;
using shoptest::ShopFixture;
using shoptest::ShopOptions;

class CompradorTest : public ShopFixture {
protected:
    // Stand 1 (the customer's first stop) holds plant 0, priced 25.
    void start(ShopOptions o = {}) {
        store().setInt(keys::kDinero, 300);
        store().setInt(keys::exibidorPlanta(1), 0);
        build(o);
        frames(1);
    }
    // A customer at the appearance point; its creation step runs in the frame stepped here.
    Ref<Comprador> arrive(const FigureConfig& f = {}) {
        SceneObject& copy =
            figureTemplate(f)->instantiateAt(*scene, posInv->transform().position());
        copy.setParent(posInv, true);
        Ref<Comprador> c(copy.getComponent<Comprador>());
        frames(1);
        return c;
    }
    static bool bubbleShown(const Ref<Comprador>& c) {
        return c && c->DialogoDeCompra && c->DialogoDeCompra->activeSelf();
    }
    static TouchSelectable* touch(const Ref<Comprador>& c) {
        return c->DialogoDeCompra->findInChildren<TouchSelectable>(true);
    }
    int offerSoundsPlayed() const {
        const auto& played = static_cast<RecordingAudioOutput&>(*ts.audio).played;
        return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) {
            return p.clip.rfind("oferta", 0) == 0;
        }));
    }
    // Game time from now until the customer stands at its point and counts down.
    double walkToPoint(const Ref<Comprador>& c) {
        return runUntil([&] { return c->Tiempo < Comprador::kTiempoParada; }, 20.0);
    }
};

TEST_F(CompradorTest, CreationTakesItsIdRouteAndFirstStand) {
    start();
    const Ref<Comprador> c = arrive();
    ASSERT_TRUE(c);
    EXPECT_NE(std::find(random.intCalls.begin(), random.intCalls.end(),
                        std::make_pair(std::int32_t{1}, std::int32_t{9999999})),
              random.intCalls.end());
    EXPECT_GE(c->ID, 1);
    EXPECT_LE(c->ID, 9999998);
    ASSERT_EQ(c->Exibidores.size(), 3u); // the points, then the first again
    EXPECT_EQ(c->Exibidores[0].get(), points[0]);
    EXPECT_EQ(c->Exibidores[1].get(), points[1]);
    EXPECT_EQ(c->Exibidores[2].get(), points[0]);
    EXPECT_EQ(c->PuntAct, 1);
    EXPECT_EQ(stands[1]->IdComprador, c->ID);
    EXPECT_TRUE(c->Comprando);
    EXPECT_TRUE(c->ComprarObj); // Probabilidad 1
    EXPECT_EQ(c->DialogoDeCompra->name(), "DialogoDeCompra");
    EXPECT_FALSE(bubbleShown(c));
}

TEST_F(CompradorTest, OfferAfterSevenSecondsThenGivesUpAndWalksOut) {
    start();
    const Ref<Comprador> c = arrive();
    ASSERT_GT(walkToPoint(c), 0.0);
    EXPECT_LT(Transform::distance(c->transform().position(), points[1]->transform().position()),
              0.5f);
    const double offer = runUntil([&] { return bubbleShown(c); }, 20.0);
    EXPECT_NEAR(offer, 7.0, 2 * kFrame);
    EXPECT_EQ(c->seg, 1);
    EXPECT_EQ(offerSoundsPlayed(), 1);

    // The bubble stays up TiempoEspera - 3 s; the second offer gives up in the next frame.
    const double giveUp = runUntil([&] { return !c->Comprando; }, 20.0);
    EXPECT_NEAR(giveUp, 8.0 - 3.0, 2 * kFrame);
    EXPECT_EQ(c->PuntAct, 100);
    EXPECT_EQ(stands[1]->IdComprador, -1);
    EXPECT_EQ(offerSoundsPlayed(), 1); // once per customer
    frames(1);
    EXPECT_FALSE(bubbleShown(c));

    EXPECT_GT(runUntil([&] { return !c; }, 30.0), 0.0); // walks to the exit and is gone
    EXPECT_EQ(stands[1]->IDactual, 0);                  // the stand keeps its plant
    EXPECT_EQ(dinero(), 300);
}

TEST_F(CompradorTest, TappingTheBubbleBuysAndTheCustomerLeaves) {
    start();
    const Ref<Comprador> c = arrive();
    ASSERT_GT(runUntil([&] { return bubbleShown(c); }, 30.0), 0.0);
    ASSERT_TRUE(touch(c)->tap());
    EXPECT_EQ(dinero(), 325);
    EXPECT_EQ(store().getInt(keys::plantVend(0)), 1);
    EXPECT_EQ(store().getInt(keys::exibidorPlanta(1)), Exibidor::kVacio);
    EXPECT_FALSE(c->Comprando);
    EXPECT_EQ(stands[1]->IdComprador, -1);
    EXPECT_TRUE(c->object().findInChildren<Animator>(true)->getBool("comprar"));
    EXPECT_EQ(effects->clip(), buyClip);
    EXPECT_FALSE(touch(c)->tap()); // not twice
    EXPECT_EQ(dinero(), 325);

    const glm::vec3 stood = c->transform().position();
    frames(static_cast<int>(2.2 / kFrame));
    EXPECT_EQ(c->transform().position(), stood); // 2.3 s before it walks
    EXPECT_GT(runUntil([&] { return !c; }, 30.0), 0.0);
}

TEST_F(CompradorTest, TapBetweenGivingUpAndTheNextFrameDoesNothing) {
    start();
    const Ref<Comprador> c = arrive();
    ASSERT_GT(runUntil([&] { return c->seg >= 2; }, 40.0), 0.0);
    frames(1); // gives up; the bubble is hidden only in the frame after
    ASSERT_FALSE(c->Comprando);
    ASSERT_EQ(c->PuntAct, 100);
    ASSERT_TRUE(bubbleShown(c));
    EXPECT_TRUE(touch(c)->tap());
    EXPECT_EQ(dinero(), 300);
    EXPECT_FALSE(store().hasKey(keys::plantVend(0)));
    EXPECT_EQ(stands[1]->IDactual, 0);
    EXPECT_EQ(store().getInt(keys::exibidorPlanta(1)), 0);
    EXPECT_EQ(c->PuntAct, 100);
    frames(1);
    EXPECT_FALSE(bubbleShown(c));
}

TEST_F(CompradorTest, WithoutTheWishItMovesOnAfterTenSecondsAndLeavesAtTheRouteEnd) {
    store().setInt(keys::exibidorPlanta(0), 1);
    FigureConfig f;
    f.probabilidad = 1000;
    random.ints = {111, 5, 5, 5, 5};
    start();
    const Ref<Comprador> c = arrive(f);
    ASSERT_FALSE(c->ComprarObj);
    ASSERT_GT(walkToPoint(c), 0.0);
    const double wait = runUntil([&] { return c->PuntAct == 2; }, 20.0);
    EXPECT_NEAR(wait, 10.0, 2 * kFrame);
    EXPECT_EQ(stands[1]->IdComprador, -1);
    EXPECT_EQ(stands[0]->IdComprador, 111);
    EXPECT_FALSE(bubbleShown(c));
    // The last point waited out: out of route, it leaves without reading past it.
    ASSERT_GT(runUntil([&] { return c->PuntAct == 3; }, 30.0), 0.0);
    EXPECT_EQ(stands[0]->IdComprador, -1);
    frames(1);
    EXPECT_FALSE(c->Comprando);
    EXPECT_GT(runUntil([&] { return !c; }, 30.0), 0.0);
}

TEST_F(CompradorTest, SecondCustomerFindsTheStandTakenAndMovesOn) {
    store().setInt(keys::exibidorPlanta(0), 1);
    start();
    random.ints = {101, 0, 202, 0};
    const FigureConfig f;
    SceneObject& a = figureTemplate(f)->instantiateAt(*scene, posInv->transform().position());
    SceneObject& b = figureTemplate(f)->instantiateAt(*scene, posInv->transform().position());
    frames(1);
    Comprador& first = *a.getComponent<Comprador>();
    Comprador& second = *b.getComponent<Comprador>();
    EXPECT_EQ(first.ID, 101);
    EXPECT_EQ(second.ID, 202);
    EXPECT_EQ(stands[1]->IdComprador, 101);
    EXPECT_EQ(first.PuntAct, 1);
    EXPECT_EQ(second.PuntAct, 2);
    EXPECT_EQ(stands[0]->IdComprador, 202);
}

TEST_F(CompradorTest, StandThatStopsSellingIsLeft) {
    start();
    const Ref<Comprador> c = arrive();
    ASSERT_GT(walkToPoint(c), 0.0);
    stands[1]->RemoverPlanta();
    frames(1);
    EXPECT_EQ(c->PuntAct, 2);
    EXPECT_EQ(stands[1]->IdComprador, -1);
    frames(1); // stand 0 has nothing either: out of route
    EXPECT_EQ(c->PuntAct, 3);
    frames(1);
    EXPECT_FALSE(c->Comprando);
}

TEST_F(CompradorTest, MissingRouteExitBubbleOrAnimator) {
    {
        ShopOptions o;
        o.exit = false;
        start(o);
        const Ref<Comprador> c = arrive();
        EXPECT_FALSE(c); // no way out: gone at once
        EXPECT_EQ(stands[1]->IdComprador, -1);
    }
    {
        ShopOptions o;
        o.standCount = 0;
        start(o);
        const Ref<Comprador> c = arrive();
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->Exibidores.empty());
        frames(1);
        EXPECT_FALSE(c->Comprando);
        EXPECT_TRUE(touch(c) != nullptr);
        touch(c)->tap(); // nothing to buy from
        EXPECT_EQ(dinero(), 300);
        EXPECT_GT(runUntil([&] { return !c; }, 30.0), 0.0);
    }
    {
        start();
        FigureConfig f;
        f.bubble = false;
        f.animator = false;
        const Ref<Comprador> c = arrive(f);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->DialogoDeCompra);
        ASSERT_GT(runUntil([&] { return c->seg == 1; }, 30.0), 0.0);
        EXPECT_GT(runUntil([&] { return !c; }, 60.0), 0.0);
    }
}

} // namespace
} // namespace greenrow
