// Tests of customer arrivals, the fame total and label, and the alert: the timer at fame 0
// and 50, no customer with nothing for sale or no active purchase point, no overshoot
// carried, the copies' names and place, the template choice, and the alert's events.
#include "shop/SpawnCompradores.hpp"

#include "shop/ShopFixture.hpp"

namespace greenrow {
namespace {

using shoptest::kFrame;
using shoptest::ShopFixture;
using shoptest::ShopOptions;

// Runs game time on a scene built by the fixture and looks up the resulting customers by name
// under posInv. Store values go in before build(), and a frame runs before the checks so that the
// components have picked them up. The timing tests rely on runUntil, which gives -1.0 when its
// limit passes before the condition holds. The other tests call the spawner or the alert directly,
// or set the fame total by hand, so they need no waiting.
class SpawnCompradoresTest : public ShopFixture {
protected:
    // Copies are numbered from 1 in order of arrival, so null means that fewer than n customers
    // have come.
    SceneObject* arrival(int n) const {
        return posInv->findChild("Comprador (" + std::to_string(n) + ")");
    }
    // Game time until the first customer exists.
    double firstArrival(double within) {
        return runUntil([&] { return arrival(1) != nullptr; }, within);
    }
};

TEST_F(SpawnCompradoresTest, ACustomerEverySixtySecondsWhileSomethingIsForSale) {
    // Plant id 0 counts as a plant, so one stand holding it is enough to have something for sale.
    store().setInt(keys::exibidorPlanta(1), 0);
    build();
    frames(1);
    // The alert flag is watched too, so an alert that came before its customer would also end the
    // wait and fail here.
    EXPECT_EQ(runUntil([&] { return arrival(1) != nullptr || alerta->ClienteNuevo; }, 58.9), -1.0);
    const double t = firstArrival(61.1 - 58.9);
    ASSERT_GT(t, 0.0);
    SceneObject& first = *arrival(1);
    EXPECT_EQ(first.parent(), posInv);
    EXPECT_EQ(first.transform().position(), posInv->transform().position());
    EXPECT_NE(first.getComponent<Comprador>(), nullptr);
    EXPECT_TRUE(alerta->ClienteNuevo);
    EXPECT_EQ(arrivalsAlerted, 1);
    // Exactly 60: the timer restarts in the frame of the arrival and has not yet been reduced.
    EXPECT_EQ(spawner->Tiempo, 60.0f);

    // The alert fires again on each arrival, on or not.
    ASSERT_GT(runUntil([&] { return arrival(2) != nullptr; }, 61.0), 0.0);
    EXPECT_EQ(arrivalsAlerted, 2);
}

TEST_F(SpawnCompradoresTest, NoCustomerWithNothingForSaleOrNoActivePoint) {
    build();
    frames(1);
    EXPECT_EQ(firstArrival(61.0), -1.0);
    EXPECT_FALSE(alerta->ClienteNuevo);
    EXPECT_GT(spawner->Tiempo, 55.0f); // restarted at 60 after the check

    store().setInt(keys::exibidorPlanta(0), 0);
    build();
    frames(1);
    // Shows that the spawner's list is filled, so an empty list cannot explain the missing
    // customer below.
    ASSERT_EQ(spawner->Exibidores.size(), 2u);
    for (SceneObject* p : points)
        p->setActive(false); // found at creation, inactive since
    EXPECT_EQ(firstArrival(61.0), -1.0);
}

TEST_F(SpawnCompradoresTest, FameFiftyHalvesTheInterval) {
    store().setInt(keys::exibidorPlanta(0), 0);
    store().setString(keys::exibidorDeco(1), "0#1#1#1#1"); // fame 50
    build();
    frames(1);
    EXPECT_EQ(fama->Fmafloat, 50.0f);
    EXPECT_EQ(famaLabel->text(), "50%");
    // The 40 s limit lies between the halved interval of 30 s and the full 60 s; at the full
    // interval this gives -1.0 and fails the lower bound.
    const double t = firstArrival(40.0);
    EXPECT_GT(t, 29.0);
    EXPECT_LT(t, 31.0);
}

TEST_F(SpawnCompradoresTest, AFrameLongerThanTheRestCarriesNoOvershoot) {
    store().setInt(keys::exibidorPlanta(0), 0);
    build();
    frames(1);
    spawner->Tiempo = 0.01f;
    scene->step(Scene::kMaxFrameTime);
    // A carried overshoot would leave the timer below 60 by the part of the frame beyond 0.01 s.
    EXPECT_EQ(spawner->Tiempo, 60.0f);
    frames(1);
    EXPECT_NE(arrival(1), nullptr);
    EXPECT_EQ(arrival(2), nullptr);
}

TEST_F(SpawnCompradoresTest, TemplateChoiceRoundsHalfToEven) {
    build();
    frames(1);
    spawner->Compradores.clear();
    for (int i = 0; i < 3; ++i) {
        const std::string mark = "Marca" + std::to_string(i);
        spawner->Compradores.push_back(std::make_shared<Template>(
            mark,
            [mark](Scene& sc, SceneObject* parent) -> SceneObject& {
                SceneObject& root = sc.createObject("Figura", parent);
                // The copy itself is renamed on arrival, so a marked child is what tells which
                // template it came from.
                sc.createObject(mark, &root);
                return root;
            },
            services));
    }
    struct Case {
        float drawn;
        int chosen;
    };
    // Draws are rounded, then held to the indexes 0 to 2. Half goes to the even neighbour: 0.5
    // gives 0 and 1.5 gives 2, where rounding half up would turn 0.5 into 1. 7.0 ends at 2 and
    // -3.0 at 0.
    const Case cases[] = {{0.0f, 0},  {0.5f, 0}, {0.51f, 1}, {1.5f, 2},
                          {1.49f, 1}, {2.0f, 2}, {7.0f, 2},  {-3.0f, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        random.floats = {c.drawn};
        spawner->SpawnComprador();
        // Earlier copies stay in the scene, so the number goes on rising from case to case.
        SceneObject* made = arrival(++n);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->findChild("Marca" + std::to_string(c.chosen)), nullptr);
    }
}

TEST_F(SpawnCompradoresTest, FameLabelAndTotal) {
    ShopOptions o;
    o.standCount = 3;
    store().setString(keys::exibidorDeco(0), "1#1#1#1#1");
    store().setString(keys::exibidorDeco(2), "1#1#1#1#1");
    build(o);
    frames(1);
    EXPECT_EQ(fama->Fmafloat, 25.0f); // the same decoration twice counts twice
    EXPECT_EQ(famaLabel->text(), "25%");
    struct Case {
        float total;
        const char* text;
    };
    const Case cases[] = {
        {12.5f, "12.5%"}, {40.0f, "40%"}, {3.14f, "3.1%"}, {0.0f, "0%"}, {0.04f, "0%"}};
    // The total is set by hand and survives the frame, which only refreshes the label. One decimal
    // is kept and a zero decimal dropped: 3.14 shows 3.1%, 0.04 shows 0%.
    for (const Case& c : cases) {
        fama->Fmafloat = c.total;
        frames(1);
        EXPECT_EQ(famaLabel->text(), c.text);
    }
}

TEST_F(SpawnCompradoresTest, AlertEvents) {
    build();
    int constant = 0;
    int salir = 0;
    alerta->EventCostante.addConfigured([&] { ++constant; });
    alerta->EventSalir.addConfigured([&] { ++salir; });
    Animator& anim = scene->createObject("Alerta").addComponent<Animator>();
    alerta->Anim = anim;
    frames(2);
    EXPECT_EQ(constant, 0);
    alerta->ActivarAviso();
    alerta->ActivarAviso();
    EXPECT_EQ(arrivalsAlerted, 2);
    frames(3);
    // One event per frame while the alert is on; the two activations add none of their own.
    EXPECT_EQ(constant, 3);
    alerta->DesactivarAviso();
    EXPECT_EQ(salir, 1);
    frames(2);
    EXPECT_EQ(constant, 3);
    alerta->AnimationEvent(true);
    EXPECT_TRUE(anim.getBool("Alerta"));
    alerta->AnimationEvent(false);
    EXPECT_FALSE(anim.getBool("Alerta"));
}

} // namespace
} // namespace greenrow
