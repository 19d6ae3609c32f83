// Tests of the care panel: what it shows for each state of the selected pot and language,
// the fertiliser controls, watering's 2 s pause, planting's and harvesting's bookings, and
// the live-plant rules that stop quick or stale presses from acting through a gone plant.
#include "garden/MacetasControl.hpp"

#include "garden/GardenFixture.hpp"

#include <cmath>

namespace greenrow {
namespace {

using gardentest::GardenFixture;

// Starts each test with the garden built and one frame run, so the panel has already stepped once
// before the test acts.
class MacetasControlTest : public GardenFixture {
protected:
    MacetasControlTest() {
        build();
        frames(1);
    }
    Planta* plant() const { return panel->livePlant(); }
    // Needs a live plant, since the pointer is not checked. Water goes to zero with life because a
    // well-watered plant gains life, and life above 1 makes a withered plant grow again. The frame
    // is needed because the plant marks itself withered in its own step.
    void wither() {
        plant()->VidaPlanta = 0.0f;
        plant()->NivelAgua = 0.0f;
        frames(1);
    }
};

// The last two values differ in whether the end time has passed, which shows that withering
// outranks ripeness.
enum class Estado { Vacia, Creciendo, Madura, Marchita, MarchitaYMadura };

// One row of expectations. The harvest and unplant flags are about the buttons being interactable,
// while the revive flag is about its object being active.
struct StatusCase {
    Estado estado;
    const char* idioma; // nullptr: no language chosen yet
    const char* texto;
    bool cosechar, desplantar, revive, plantable;
};

TEST_F(MacetasControlTest, ShowsEachStateInEachLanguage) {
    // Rows expecting "previo" prove that the panel leaves the text alone, because that word is
    // written just before the checked frame. The countdown needs no known language: 200 s of
    // growth less 75 s waited gives "125 Seg" in "fr" too.
    const StatusCase cases[] = {
        {Estado::Vacia, "es", "Sin Planta", false, false, false, true},
        {Estado::Vacia, "en", "Not Plant", false, false, false, true},
        {Estado::Vacia, "fr", "previo", false, false, false, true},
        {Estado::Vacia, nullptr, "previo", false, false, false, true},
        {Estado::Creciendo, "es", "125 Seg", false, true, false, false},
        {Estado::Creciendo, "fr", "125 Seg", false, true, false, false},
        {Estado::Madura, "es", "Lista", true, true, false, false},
        {Estado::Madura, "en", "Ready", true, true, false, false},
        {Estado::Madura, "fr", "previo", true, true, false, false},
        {Estado::Marchita, "es", "La planta se marchito ", false, true, true, false},
        {Estado::Marchita, "en", "The plant dead ", false, true, true, false},
        {Estado::MarchitaYMadura, "en", "The plant dead ", false, true, true, false},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.estado) << " " << (c.idioma ? c.idioma : "-"));
        // Empties the pot left by the previous case. Without this the next seed would be refused,
        // because an occupied pot takes none.
        panel->Desplantar_C();
        frames(1);
        if (c.idioma != nullptr)
            store().setString(keys::kIdioma, c.idioma);
        else
            store().deleteKey(keys::kIdioma);
        if (c.estado != Estado::Vacia) {
            plantSelected(0); // 200 s to ripen
            frames(1);
            waitSeconds(c.estado == Estado::Creciendo ? 75 : 200);
            if (c.estado == Estado::Marchita || c.estado == Estado::MarchitaYMadura) {
                // Setting the clock back 100 of the 200 s waited leaves a withered plant that is
                // only half grown, hence the expected bar of 100 / 200. The withered and ripe case
                // keeps the full 200 s and a full bar.
                if (c.estado == Estado::Marchita)
                    ts.clock.advanceSeconds(-100);
                wither();
            }
        }
        // The marker goes in after the setup frames, which may already have written a status, so
        // what is read below comes from the last frame alone.
        panel->TiempoPlantaText->setText("previo");
        frames(1);
        EXPECT_EQ(status(), c.texto);
        EXPECT_EQ(cosechar->interactable(), c.cosechar);
        EXPECT_EQ(desplantar->interactable(), c.desplantar);
        EXPECT_EQ(revive->object().activeSelf(), c.revive);
        EXPECT_EQ(panel->EsPlantable, c.plantable);
        // The bars follow the pot whatever the language.
        EXPECT_FLOAT_EQ(panel->TiempoPlanta_Bar->size(),
                        c.estado == Estado::Vacia       ? 1.0f
                        : c.estado == Estado::Creciendo ? 75.0f / 200.0f
                        : c.estado == Estado::Marchita  ? 100.0f / 200.0f
                                                        : 1.0f);
        EXPECT_EQ(panel->ImagenPlanta->object().activeSelf(), c.estado != Estado::Vacia);
        // The waits and the step back have moved the clock, so the next case gets a fixed time to
        // plant at.
        ts.clock.set(CalendarTime::fromCivil(2021, 3, 7, 10, 0, 0).value());
    }
}

TEST_F(MacetasControlTest, BarsOfAPlantWithoutGrowthTimeAreFullNotNaN) {
    store().setString(keys::kIdioma, "es");
    plantSelected(1);
    frames(2);
    EXPECT_FLOAT_EQ(panel->TiempoPlanta_Bar->size(), 1.0f);
    // The bar turns a NaN into 0, so a 0 / 0 shows as an empty bar; what is stored keeps it.
    EXPECT_NEAR(panel->AguaPlanta_Bar->size(), 1.0f, 0.001f);
    EXPECT_NEAR(panel->VidaPlanta_Bar->size(), 1.0f, 0.001f);
    EXPECT_FALSE(std::isnan(plant()->NivelAgua));
    EXPECT_FALSE(std::isnan(plant()->VidaPlanta));
    // A NaN written here would cost the whole pot, since the record parser refuses "nan" as a
    // number.
    EXPECT_EQ(store().getString(keys::macetaNumero(0)).find("nan"), std::string::npos);
    EXPECT_EQ(panel->ImagenPlanta->sprite()->name, "semilla1");
    waitSeconds(1);
    EXPECT_EQ(status(), "Lista");
    EXPECT_TRUE(cosechar->interactable());
}

TEST_F(MacetasControlTest, WaterAndLifeBarsEachShowTheirOwnLevel) {
    plantSelected(0);
    frames(1);
    struct Case {
        float agua, vida; // of 100 each
    };
    // Water and life apart, so a swapped or a stuck bar shows.
    const Case cases[] = {{30.0f, 80.0f}, {90.0f, 20.0f}, {0.0f, 100.0f}, {100.0f, 5.0f}};
    // Levels keep moving during the frame, so the bars are compared with a tolerance of half a
    // unit in 100. In the driest case life falls by 10 per second, about 0.17 in one frame, or
    // 0.0017 of the bar. The lowest life, 5, stays above the withering limit of 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.agua << " " << c.vida);
        plant()->NivelAgua = c.agua;
        plant()->VidaPlanta = c.vida;
        frames(1);
        EXPECT_NEAR(panel->AguaPlanta_Bar->size(), c.agua / 100.0f, 0.005f);
        EXPECT_NEAR(panel->VidaPlanta_Bar->size(), c.vida / 100.0f, 0.005f);
    }
}

TEST_F(MacetasControlTest, FertiliserControlsFollowThePotsPercentage) {
    struct Case {
        float F;
        bool control, info;
        const char* texto;
    };
    const Case cases[] = {
        {0.0f, true, false, ""}, {25.0f, false, true, "25%"}, {37.5f, false, true, "37.5%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.F);
        // Cleared first, so the empty text expected at 0 % means nothing was written, and the
        // other texts must come from this frame. Unlike the fertiliser menu, the panel shows the
        // fraction: 37.5 stays "37.5%".
        panel->PorcentajeDeAbono->setText("");
        pots[0]->PorcentajeAbono = c.F;
        frames(1);
        EXPECT_EQ(abono->object().activeSelf(), c.control);
        EXPECT_EQ(panel->InfoAbono->activeSelf(), c.info);
        EXPECT_EQ(panel->ParticleAbono->activeSelf(), c.info);
        EXPECT_EQ(panel->PorcentajeDeAbono->text(), c.texto);
    }
    // A planted pot is never offered fertiliser, not even in the frame of the planting.
    pots[0]->PorcentajeAbono = 0.0f;
    // Brings the control back after the fertilised cases, so finding it hidden below is the
    // planting's doing.
    frames(1);
    plantSelected(0);
    panel->ActualizarPorBoton();
    EXPECT_FALSE(abono->object().activeSelf());
}

TEST_F(MacetasControlTest, WateringPausesForTwoSecondsOfFrames) {
    plantSelected(0);
    frames(2);
    const float before = exp();
    // Starting at 20 keeps the 50 units added by watering under the limit of 100, so the exact sum
    // of 70 can be checked.
    plant()->NivelAgua = 20.0f;
    regar->press();
    EXPECT_FLOAT_EQ(plant()->NivelAgua, 70.0f);
    EXPECT_FLOAT_EQ(exp(), before + 0.3f);
    EXPECT_EQ(scene->findByPath("Agua").size(), 2u); // the bar and the effect copy
    // A 2 s timer of 1/60 s frames runs out at the 121st frame.
    frames(120);
    // Still inside the pause: this press must book nothing, so the experience stays at one
    // watering's 0.3.
    regar->press();
    EXPECT_FLOAT_EQ(exp(), before + 0.3f);
    frames(1);
    regar->press();
    EXPECT_FLOAT_EQ(exp(), before + 0.6f);
}

TEST_F(MacetasControlTest, WateringIsInThePotRecordAtOnce) {
    plantSelected(0);
    frames(2);
    plant()->NivelAgua = 20.0f;
    regar->press();
    // No frame, no closing: what a kill right now would leave.
    const auto record = Maceta::fromText(store().getString(keys::macetaNumero(0)));
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->Agua, 70.0f);
}

TEST_F(MacetasControlTest, WateringRefusesWhatCannotBeWatered) {
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    // Each setup leaves the pot in a state that must refuse water. The last one runs no frame
    // after unplanting, so the refusal cannot depend on the panel having refreshed.
    const Case cases[] = {
        {"withered",
         [this] {
             plantSelected(0);
             frames(3);
             wither();
         }},
        {"no ripe visual",
         [this] {
             plantSelected(2);
             frames(3);
         }},
        {"empty pot", [] {}},
        {"unplanted this frame",
         [this] {
             plantSelected(0);
             frames(3);
             panel->Desplantar_C();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->Desplantar_C();
        frames(1);
        c.setup();
        // Read after the setup, because planting books experience of its own.
        const float before = exp();
        // Called directly instead of through the button, so the method itself has to refuse.
        panel->Regar();
        EXPECT_FLOAT_EQ(exp(), before);
    }
}

TEST_F(MacetasControlTest, PlantingBooksThreeTenthsOfTheTemplatesExperience) {
    plantSelected(0);
    EXPECT_FLOAT_EQ(exp(), 0.3f * 20.0f);
    EXPECT_EQ(plantsIn(0), 1);
    // Kept as the game has it: an occupied pot refuses the seed, the experience is booked.
    plantSelected(0);
    EXPECT_FLOAT_EQ(exp(), 2 * (0.3f * 20.0f));
    EXPECT_EQ(plantsIn(0), 1);
}

TEST_F(MacetasControlTest, PlantIsShownFromTheNextFrame) {
    plantSelected(0);
    // The holder's own flag still says "empty" at this point; the panel does not.
    frames(1);
    EXPECT_FALSE(panel->EsPlantable);
    EXPECT_TRUE(desplantar->interactable());
    // The holder's flag turns true two steps after a plant appears, so the panel's answer is
    // checked both before and after that change.
    frames(1);
    EXPECT_FALSE(panel->EsPlantable);
}

TEST_F(MacetasControlTest, HarvestCreditsStocksAndExperience) {
    struct Case {
        bool keysPresent;
        std::int32_t item, exib, itemAfter, exibAfter;
    };
    // A harvest adds 3 to one stock and 1 to the other. Missing keys count as 0, so the second
    // case ends at 3 and 1.
    const Case cases[] = {{true, 5, 2, 8, 3}, {false, 0, 0, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysPresent);
        // The previous case wrote these keys, so they are removed to make the missing-key case
        // real.
        store().deleteKey(keys::item(0));
        store().deleteKey(keys::plantExib(0));
        if (c.keysPresent) {
            store().setInt(keys::item(0), c.item);
            store().setInt(keys::plantExib(0), c.exib);
        }
        plantSelected(0);
        frames(1);
        waitSeconds(200);
        const float before = exp();
        ASSERT_TRUE(cosechar->press());
        EXPECT_EQ(store().getInt(keys::item(0)), c.itemAfter);
        EXPECT_EQ(store().getInt(keys::plantExib(0)), c.exibAfter);
        EXPECT_FLOAT_EQ(exp(), before + 20.0f);
        // No frame has run since the press, so the plant must stop counting as live within the
        // harvest itself.
        EXPECT_EQ(panel->livePlant(), nullptr);
        ts.clock.set(CalendarTime::fromCivil(2021, 3, 7, 10, 0, 0).value());
    }
}

TEST_F(MacetasControlTest, HarvestActsOnlyOnALiveRipePlant) {
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    // The first case stops one second short of the 200 s needed. The second is well past it, so
    // only withering can be the reason to refuse.
    const Case cases[] = {
        {"unripe",
         [this] {
             plantSelected(0);
             frames(1);
             waitSeconds(199);
         }},
        {"withered and ripe",
         [this] {
             plantSelected(0);
             frames(1);
             waitSeconds(300);
             wither();
         }},
        {"empty", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->Desplantar_C();
        frames(1);
        c.setup();
        const float before = exp();
        panel->cosechar_C();
        EXPECT_FLOAT_EQ(exp(), before);
        // Checks that the key is absent, not that it is 0, so a refused harvest may not even write
        // an unchanged count.
        EXPECT_FALSE(store().hasKey(keys::plantExib(0)));
        ts.clock.set(CalendarTime::fromCivil(2021, 3, 7, 10, 0, 0).value());
    }
}

// The parameter is the number of frames between an action and the press that follows it. A press
// must have the same outcome whether or not the panel and the holder's lagging flag have caught
// up.
class MacetasControlFramesTest : public MacetasControlTest,
                                 public testing::WithParamInterface<int> {};

TEST_P(MacetasControlFramesTest, SecondHarvestBooksNothing) {
    plantSelected(0);
    frames(1);
    waitSeconds(200);
    panel->cosechar_C();
    frames(GetParam());
    const float before = exp();
    // The stocks must stay at the first harvest's 1 and 3. A second booking would make them 2 and
    // 6.
    panel->cosechar_C();
    EXPECT_EQ(store().getInt(keys::plantExib(0)), 1);
    EXPECT_EQ(store().getInt(keys::item(0)), 3);
    EXPECT_FLOAT_EQ(exp(), before);
}

TEST_P(MacetasControlFramesTest, StaleHarvestButtonDoesNotHarvestTheNextPotsUnripePlant) {
    store().setInt(keys::kNumeroMacetas, 2);
    plantSelected(0);
    frames(1);
    waitSeconds(200); // pot 0 ripe
    row->NavUp();
    plantSelected(0); // pot 1: just planted
    frames(GetParam());
    // Forced on after the frames, since a refresh may have disabled it. The press then gets
    // through, and the harvest has to judge the selected pot's own plant.
    cosechar->setInteractable(true); // as pot 0 left it
    const float before = exp();
    cosechar->press();
    EXPECT_FALSE(store().hasKey(keys::plantExib(0)));
    EXPECT_FLOAT_EQ(exp(), before);
    EXPECT_EQ(plantsIn(1), 1);
}

TEST_P(MacetasControlFramesTest, ReviveOnlyAfterWithering) {
    plantSelected(0);
    frames(2);
    plant()->VidaPlanta = 40.0f;
    frames(GetParam());
    panel->Revive();
    // Life drifts from 40 as frames pass, so the test only asks that it was not set to the full
    // 100.
    EXPECT_LT(plant()->VidaPlanta, 100.0f); // a living plant is not topped up
    wither();
    frames(GetParam());
    panel->Revive();
    EXPECT_FLOAT_EQ(plant()->VidaPlanta, 100.0f);
    EXPECT_FLOAT_EQ(plant()->NivelAgua, 100.0f);
    // Unplanted, then revive pressed before the panel noticed: nothing is there to revive.
    wither();
    panel->Desplantar_C();
    frames(GetParam());
    panel->Revive();
    EXPECT_EQ(plant(), nullptr);
    EXPECT_EQ(plantsIn(0), 0);
}

// These counts cover the holder's lag: with 0 frames it has not stepped, after 1 it has found a
// new plant but its flag is still false, and after 2 the flag agrees.
INSTANTIATE_TEST_SUITE_P(FramesAfter, MacetasControlFramesTest, testing::Values(0, 1, 2));

} // namespace
} // namespace greenrow
