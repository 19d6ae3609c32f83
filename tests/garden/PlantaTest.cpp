// Tests of Planta: end times, fertiliser cuts, the phase table, the water and life model,
// watering, withering and the restore of a saved plant.
#include "garden/Planta.hpp"

#include "engine/Animator.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"
#include "engine/TestServices.hpp"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace greenrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kMotion = 0.5f; // length of the watering motion

CalendarTime at(std::int64_t y, int mo, int d, int h = 0, int mi = 0, int s = 0,
                std::int32_t us = 0) {
    const auto t = CalendarTime::fromCivil(y, mo, d, h, mi, s, us);
    EXPECT_TRUE(t.has_value());
    return t.value_or(CalendarTime());
}

struct PlantConfig {
    std::int32_t minutes = 1;
    std::int32_t seconds = 40; // 100 s in all
    float vida = 100.0f;
    float velConsumoAgua = 5.0f;
    float factMultVida = 0.5f;
    bool withFase4 = true;
};

// A plant object as the game builds it: four phase children with a watering animator each
// and a withered child. All four phases start active, so a frame where no phase row applies
// shows as four active phases instead of passing unnoticed.
SceneObject& buildPlant(Scene& scene, SceneObject* parent, const PlantConfig& config) {
    SceneObject& root = scene.createObject("Planta", parent);
    Planta& p = root.addComponent<Planta>();
    p.ID = 3;
    p.Min_Crecer = config.minutes;
    p.Seg_Crecer = config.seconds;
    p.VidaPlanta_Plantada = config.vida;
    p.VelConsumoAgua = config.velConsumoAgua;
    p.FactMultVida = config.factMultVida;
    std::array<Ref<SceneObject>*, 4> slots = {&p.Fase1, &p.Fase2, &p.Fase3, &p.Fase4};
    for (int i = 0; i < (config.withFase4 ? 4 : 3); ++i) {
        SceneObject& fase = scene.createObject("Fase" + std::to_string(i + 1), &root);
        fase.addComponent<Animator>().defineMotion("regando", kMotion);
        *slots[static_cast<std::size_t>(i)] = fase;
    }
    SceneObject& muerta = scene.createObject("Muerta", &root);
    muerta.setActive(false);
    p.MuertaImg = muerta;
    return root;
}

class PlantaTest : public ::testing::Test {
protected:
    PlantaTest() { ts.clock.set(at(2021, 3, 7, 10, 0, 0)); }

    Planta& plant(const PlantConfig& config = {}) {
        return *buildPlant(scene, nullptr, config).getComponent<Planta>();
    }
    // "1234" for phases 1 to 4 active, "M" for the withered visual.
    static std::string shown(const Planta& p) {
        std::string out;
        const std::array<const Ref<SceneObject>*, 5> all = {&p.Fase1, &p.Fase2, &p.Fase3, &p.Fase4,
                                                            &p.MuertaImg};
        for (std::size_t i = 0; i < all.size(); ++i)
            if (*all[i] && (*all[i])->activeSelf())
                out += i < 4 ? static_cast<char>('1' + i) : 'M';
        return out;
    }

    TestServices ts;
    Scene scene{ts.services()};
};

TEST_F(PlantaTest, EndTimeCarriesThroughTheCalendarAndDropsTheFraction) {
    struct Case {
        CalendarTime planted;
        std::int32_t minutes, seconds;
        std::string end;
    };
    const Case cases[] = {
        {at(2021, 12, 31, 23, 59, 45), 1, 30, "2022/1/1 0:1:15"},
        {at(2021, 2, 28, 23, 59, 45), 1, 30, "2021/3/1 0:1:15"},
        {at(2021, 3, 7, 10, 0, 0, 700'000), 0, 5, "2021/3/7 10:0:5"},
        {at(2021, 3, 7, 9, 5, 0), 0, 0, "2021/3/7 9:5:0"},
    };
    for (const auto& c : cases) {
        ts.clock.set(c.planted);
        Planta& p = plant({.minutes = c.minutes, .seconds = c.seconds, .vida = 80.0f});
        p.Muerta = true;
        p.PlantarP();
        EXPECT_EQ(p.ObtenerFechaFin(), c.end) << c.planted.defaultText();
        EXPECT_FALSE(p.Muerta);
        EXPECT_EQ(p.VidaPlanta, 80.0f);
        EXPECT_EQ(p.NivelAgua, 100.0f); // the full level was 100 from construction
        // The end time reads back through the parser the pot record uses.
        EXPECT_EQ(CalendarTime::parse(p.ObtenerFechaFin()), p.FinPlanta);
    }
}

TEST_F(PlantaTest, FertiliserCutsEachPartOfTheGrowthTimeInFloat) {
    constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t minutes, seconds;
        float percent;
        std::int32_t minutesAfter, secondsAfter;
    };
    const Case cases[] = {
        {0, 5, 60.0f, 0, 2},           {550, 0, 54.0f, 253, 0},
        {50, 0, 54.0f, 22, 0},         // 22.999998 in float
        {10, 30, 25.0f, 7, 22},        // the cut half minute is not moved into the seconds
        {10, 30, 100.0f, 0, 0},        // ripe at once
        {10, 30, 250.0f, 0, 0},        // more than all of it is all of it
        {10, 0, -50.0f, 15, 0},        // a negative cut lengthens growth
        {big, big, -100.0f, big, big}, // saturates instead of overflowing
    };
    for (const auto& c : cases) {
        Planta& p = plant({.minutes = c.minutes, .seconds = c.seconds});
        p.PlantarP(c.percent);
        EXPECT_EQ(p.Min_Crecer, c.minutesAfter) << c.minutes << " min " << c.percent << " %";
        EXPECT_EQ(p.Seg_Crecer, c.secondsAfter) << c.seconds << " s " << c.percent << " %";
    }
    // The end time follows the cut values.
    Planta& p = plant({.minutes = 10, .seconds = 30});
    p.PlantarP(25.0f);
    EXPECT_EQ(p.ObtenerFechaFin(), "2021/3/7 10:7:22");
}

TEST_F(PlantaTest, PhaseFollowsSecondsGrownWithStrictThresholds) {
    // G = 100 s: phase 2 from 0.15f * 100 = 15.000001, phase 3 from 45, ripe after 100.
    struct Case {
        int secondsGrown;
        std::string shown;
    };
    const Case cases[] = {
        {0, "1"},  {15, "1"},               // 15 < 15.000001
        {16, "2"}, {44, "2"}, {45, "1234"}, // exactly on a threshold: nothing changes
        {46, "3"}, {99, "3"}, {100, "1234"}, {101, "4"},
    };
    for (const auto& c : cases) {
        ts.clock.set(at(2021, 3, 7, 10, 0, 0));
        Planta& p = plant();
        p.PlantarP(0.0f);
        ts.clock.set(at(2021, 3, 7, 10, 0, 0).addSeconds(c.secondsGrown));
        scene.step(kFrame);
        EXPECT_EQ(shown(p), c.shown) << c.secondsGrown << " s grown";
        EXPECT_EQ(p.TiempoCrecimiento, static_cast<float>(c.secondsGrown));
        p.object().destroy();
        scene.step(0.0);
    }
}

TEST_F(PlantaTest, FullFertiliserRipensOneWholeSecondAfterPlanting) {
    ts.clock.set(at(2021, 3, 7, 10, 0, 0, 500'000));
    Planta& p = plant({.minutes = 3, .seconds = 20});
    p.PlantarP(100.0f);
    ts.clock.set(at(2021, 3, 7, 10, 0, 0, 999'999));
    scene.step(kFrame);
    EXPECT_EQ(p.TiempoCrecimiento, 0.0f); // TC == G: no row applies
    EXPECT_EQ(shown(p), "1234");
    ts.clock.set(at(2021, 3, 7, 10, 0, 1));
    scene.step(kFrame);
    EXPECT_EQ(shown(p), "4");
}

TEST_F(PlantaTest, LifeFactorBandsLeaveGapsThatKeepThePreviousFactor) {
    struct Case {
        float water;
        float factor;
    };
    constexpr float kept = 7.0f;
    const Case cases[] = {
        {100.0f, -1.0f}, {75.5f, -1.0f}, {75.0f, kept}, {74.9f, 0.5f}, {55.0f, kept}, {54.5f, kept},
        {54.0f, kept},   {53.9f, 1.5f},  {35.0f, kept}, {34.5f, kept}, {20.0f, 3.5f}, {10.0f, kept},
        {9.5f, kept},    {9.0f, kept},   {8.9f, 10.0f}, {0.0f, 10.0f},
    };
    Planta& p = plant();
    p.PlantarP();
    scene.step(0.0);
    for (const auto& c : cases) {
        p.FactMultVida = kept;
        p.NivelAgua = c.water;
        scene.step(kFrame);
        EXPECT_EQ(p.FactMultVida, c.factor) << "water " << c.water;
    }
}

TEST_F(PlantaTest, WateringOverflowsUntilTheNextFrameClamps) {
    Planta& p = plant({.velConsumoAgua = 0.0f});
    p.PlantarP();
    p.NivelAgua_Plantada = 55.0f; // a scene value: creation puts the full level back to 100
    scene.step(0.0);
    EXPECT_EQ(p.NivelAgua_Plantada, 100.0f);
    p.NivelAgua = 90.0f;
    p.Regar();
    EXPECT_EQ(p.NivelAgua, 140.0f);
    EXPECT_EQ(p.VidaPlanta, 101.0f);
    EXPECT_EQ(p.Tiempo, 2.0f);
    scene.step(0.0); // a frame that advances nothing shows the clamps alone
    EXPECT_EQ(p.NivelAgua, 100.0f);
    EXPECT_EQ(p.VidaPlanta, 100.0f);
}

TEST_F(PlantaTest, WatersForOneFrameAndTheMotionStillPlaysThrough) {
    Planta& p = plant();
    p.PlantarP();
    scene.step(kFrame); // creation takes the animators; phase 1 shows
    ASSERT_EQ(shown(p), "1");
    Animator& shownAnim = *p.Fase1->getComponent<Animator>();
    Animator& hiddenAnim = *p.Fase2->getComponent<Animator>();
    EXPECT_EQ(p.Anim[0], &shownAnim);

    p.Regar();
    EXPECT_TRUE(shownAnim.getBool("regando"));
    EXPECT_FALSE(hiddenAnim.getBool("regando")); // only present and active phases
    scene.step(0.0);                             // Tiempo stays at 2: not yet below it
    EXPECT_TRUE(shownAnim.getBool("regando"));
    scene.step(kFrame);
    EXPECT_FALSE(shownAnim.getBool("regando"));
    EXPECT_TRUE(shownAnim.isPlaying("regando"));
    for (int i = 0; i < 25; ++i) // about 0.43 s, still inside the motion
        scene.step(kFrame);
    EXPECT_TRUE(shownAnim.isPlaying("regando"));
    for (int i = 0; i < 10; ++i)
        scene.step(kFrame);
    EXPECT_FALSE(shownAnim.isPlaying("regando"));
    for (int i = 0; i < 120; ++i) // the timer keeps falling below 0
        scene.step(kFrame);
    EXPECT_LT(p.Tiempo, -0.5f);
}

// A plant skips switching pictures it left in place, but a picture switched by anyone else
// between its frames, or one replaced, is put right on its next frame.
TEST_F(PlantaTest, PicturesSwitchedFromOutsideArePutRightNextFrame) {
    Planta& p = plant();
    p.PlantarP();
    scene.step(kFrame);
    scene.step(kFrame);
    ASSERT_EQ(shown(p), "1");
    p.Fase1->setActive(false);
    p.Fase3->setActive(true);
    p.MuertaImg->setActive(true);
    scene.step(kFrame);
    EXPECT_EQ(shown(p), "1");
    // A new first-phase picture in place of the old one is shown, the old one left alone.
    SceneObject* old = p.Fase1.get();
    SceneObject& fresh = scene.createObject("Fase1b", &p.object());
    fresh.setActive(false);
    p.Fase1 = fresh;
    scene.step(kFrame);
    EXPECT_TRUE(fresh.activeSelf());
    EXPECT_TRUE(old->activeSelf());
}

TEST_F(PlantaTest, WithersAtLifeOneAndGrowsAgainAboveIt) {
    Planta& p = plant();
    p.PlantarP();
    scene.step(0.0);
    p.VidaPlanta = 1.0f;
    scene.step(0.0);
    EXPECT_TRUE(p.Muerta);
    EXPECT_EQ(shown(p), "M");
    p.VidaPlanta = 1.5f;
    scene.step(0.0);
    EXPECT_FALSE(p.Muerta);
    EXPECT_EQ(shown(p), "1");
}

TEST_F(PlantaTest, ActualizarRedrawsWithoutReviving) {
    Planta& p = plant();
    p.PlantarP();
    ts.clock.set(at(2021, 3, 7, 10, 0, 20));
    scene.step(kFrame);
    ASSERT_EQ(shown(p), "2");
    p.VidaPlanta = 0.5f;
    p.Actualizar();
    EXPECT_TRUE(p.Muerta);
    EXPECT_EQ(shown(p), "M");
    p.VidaPlanta = 50.0f;
    p.Actualizar(); // already withered: only a frame step brings it back
    EXPECT_EQ(shown(p), "M");
    scene.step(0.0);
    EXPECT_EQ(shown(p), "2");
}

TEST_F(PlantaTest, RestoreAppliesTheAbsenceWithTheSavedFactor) {
    struct Case {
        int secondsSinceSave; // negative: the clock was set back
        float vida, water;
        float firstFrameVida, firstFrameWater;
    };
    const Case cases[] = {
        {1000, 1040.0f, -20.0f, 100.0f, 0.0f},
        // A clock set back counts as no absence: life and water as saved.
        {-100, 40.0f, 80.0f, 40.0f, 80.0f},
        {-70, 40.0f, 80.0f, 40.0f, 80.0f},
    };
    const CalendarTime now = at(2021, 3, 7, 10, 0, 0);
    for (const auto& c : cases) {
        ts.clock.set(now);
        Planta& p = plant({.factMultVida = 0.5f});
        ASSERT_TRUE(p.Cargarplanta(40.0f, 80.0f, "2021/3/8 10:0:0", -1.0f,
                                   now.addSeconds(-c.secondsSinceSave)));
        EXPECT_EQ(p.FinPlanta, at(2021, 3, 8, 10, 0, 0));
        EXPECT_EQ(p.VidaPlanta, c.vida) << c.secondsSinceSave;
        EXPECT_EQ(p.NivelAgua, c.water) << c.secondsSinceSave;
        EXPECT_EQ(p.FactMultVida, 0.5f); // the saved factor is an argument only
        scene.step(0.0);
        EXPECT_EQ(p.VidaPlanta, c.firstFrameVida) << c.secondsSinceSave;
        EXPECT_EQ(p.NivelAgua, c.firstFrameWater) << c.secondsSinceSave;
        p.object().destroy();
        scene.step(0.0);
    }
}

TEST_F(PlantaTest, RestoredDryPlantWithersAboutTenSecondsLater) {
    const CalendarTime now = at(2021, 3, 7, 10, 0, 0);
    Planta& p = plant();
    ASSERT_TRUE(p.Cargarplanta(40.0f, 80.0f, "2021/3/8 10:0:0", -1.0f, now.addSeconds(-1000)));
    scene.step(0.0);
    EXPECT_EQ(p.FactMultVida, 10.0f);
    EXPECT_FALSE(p.Muerta);
    for (int i = 0; i < 588; ++i) // 9.8 s
        scene.step(kFrame);
    EXPECT_FALSE(p.Muerta);
    EXPECT_EQ(p.FactMultVida, 10.0f);
    for (int i = 0; i < 12; ++i) // 10 s: 99 of its 100 life lost at 10 per second
        scene.step(kFrame);
    EXPECT_TRUE(p.Muerta);
}

TEST_F(PlantaTest, UnreadableEndTimeChangesNothing) {
    Planta& p = plant();
    p.PlantarP();
    const CalendarTime fin = p.FinPlanta;
    for (const char* text : {"", "garbage", "2021/2/30 0:0:0", "2021/3/8 10:0"}) {
        EXPECT_FALSE(p.Cargarplanta(1.0f, 1.0f, text, 1.0f, CalendarTime())) << text;
        EXPECT_EQ(p.FinPlanta, fin);
        EXPECT_EQ(p.VidaPlanta, 100.0f);
        EXPECT_EQ(p.NivelAgua, 100.0f);
    }
}

TEST_F(PlantaTest, FertilisedRestoreMeasuresAgainstTheTemplatesFullTime) {
    const Template kind(
        "Planta",
        [](Scene& s, SceneObject* parent) -> SceneObject& {
            return buildPlant(s, parent, {.minutes = 10, .seconds = 0});
        },
        ts.services());
    Planta& planted = *kind.instantiate(scene, nullptr).getComponent<Planta>();
    planted.PlantarP(50.0f);
    EXPECT_EQ(planted.Min_Crecer, 5);
    EXPECT_EQ(kind.own<Planta>()->Min_Crecer, 10);

    // Reloaded at once: 300 s left of a 600 s growth time is already phase 3.
    Planta& restored = *kind.instantiate(scene, nullptr).getComponent<Planta>();
    ASSERT_TRUE(
        restored.Cargarplanta(100.0f, 100.0f, planted.ObtenerFechaFin(), -1.0f, ts.clock.now()));
    EXPECT_EQ(restored.Min_Crecer, 10);
    scene.step(kFrame);
    EXPECT_EQ(shown(planted), "1");
    EXPECT_EQ(shown(restored), "3");
    ts.clock.set(ts.clock.now().addSeconds(301)); // both ripe at the stored end time
    scene.step(kFrame);
    EXPECT_EQ(shown(planted), "4");
    EXPECT_EQ(shown(restored), "4");
}

TEST_F(PlantaTest, PlantWithoutFourthPhaseSkipsIt) {
    Planta& p = plant({.withFase4 = false});
    p.PlantarP();
    scene.step(kFrame);
    EXPECT_FALSE(p.Anim[3]);
    p.Regar();
    ts.clock.set(at(2021, 3, 7, 10, 2, 0));
    scene.step(kFrame);
    EXPECT_EQ(shown(p), ""); // ripe by time, with no visual for it
    p.VidaPlanta = 0.0f;
    scene.step(kFrame);
    EXPECT_EQ(shown(p), "M");
}

TEST(PlantaSecondsTest, CompararFechasSegCountsWholeSecondsAndSaturates) {
    struct Case {
        CalendarTime d1, d2;
        std::int32_t seconds;
    };
    const Case cases[] = {
        {at(2022, 1, 1), at(2021, 12, 31, 23, 59, 59), 1},
        {at(2021, 12, 31, 23, 59, 59), at(2022, 1, 1), -1},
        {at(2021, 3, 1, 0, 0, 10), at(2021, 2, 28, 23, 59, 50), 20},
        {at(2021, 3, 7, 9, 5, 0), at(2021, 3, 8, 9, 5, 0), -86400},
        {at(2021, 3, 7, 10, 0, 5), at(2021, 3, 7, 10, 0, 4, 900'000), 1},
        {at(9999, 1, 1), at(1, 1, 1), std::numeric_limits<std::int32_t>::max()},
        {at(1, 1, 1), at(9999, 1, 1), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Planta::CompararFechasSeg(c.d1, c.d2), c.seconds)
            << c.d1.defaultText() << " - " << c.d2.defaultText();
}

} // namespace
} // namespace greenrow
