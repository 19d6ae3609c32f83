// Tests of Experiencia: the level curve, level-ups and their reward, the cap at 20, the
// experience reset, the titles and the music ducking.
#include "state/Experiencia.hpp"

#include "engine/Animator.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace greenrow {
namespace {

// Drives Experiencia through its stored level and experience and checks what it writes back, shows
// and plays. A frame reads the store, shows those values, and then may level up, so a new level
// reaches the labels one frame later. Tests set the store, run a frame and compare both sides. The
// frame length of a quarter second is exact in binary, which lets sound and animation times be
// counted in whole frames.
constexpr double kFrame = 0.25;

// The tagged music and effects sources are made in the constructor, so they exist before any test
// builds the component. The services are declared before the scene that uses them and so outlive
// it.
class ExperienciaTest : public ::testing::Test {
protected:
    ExperienciaTest() {
        SceneObject& m = scene.createObject("Music");
        m.setTag(std::string(tags::kMusic));
        musicSource = &m.addComponent<AudioSource>();
        SceneObject& e = scene.createObject("Efecct");
        e.setTag(std::string(tags::kEfecct));
        effects = &e.addComponent<AudioSource>();
    }

    // Built on demand so a test can set the store (language, level) before creation.
    Experiencia& build() {
        SceneObject& o = scene.createObject("Experiencia");
        xp = &o.addComponent<Experiencia>();
        xp->ExpBar = o.addComponent<Scrollbar>();
        // The dash differs from all the titles, so a label that was never written cannot pass for
        // a correct one.
        xp->TextLevel = scene.createObject("TextLevel", &o).addComponent<TextLabel>("-");
        xp->TextLvGUI = scene.createObject("TextLvGUI", &o).addComponent<TextLabel>("-");
        xp->AnimLevelUp = o.addComponent<Animator>();
        xp->SoundLevelUp = levelUpClip;
        xp->Nivel1 = "Rookie";
        xp->Nivel5 = "Apprentice";
        xp->Nivel10 = "Farmer";
        xp->Nivel15 = "Expert";
        xp->NIvel20 = "Master";
        return *xp;
    }
    void frame() { scene.step(kFrame); }
    SaveStore& store() { return *ts.store; }
    std::int32_t level() { return store().getInt(keys::kNivel); }
    float exp() { return store().getFloat(keys::kExp); }
    std::int32_t leaves() { return store().getInt(keys::kHojas); }
    const std::string& label() { return xp->TextLevel->text(); }

    TestServices ts;
    Scene scene{ts.services()};
    AudioSource* musicSource = nullptr;
    AudioSource* effects = nullptr;
    Experiencia* xp = nullptr;
    ClipRef levelUpClip = std::make_shared<AudioClip>(AudioClip{"levelup", 2.0f});
};

TEST_F(ExperienciaTest, CurveIsTenTimesLevelTimesNextAndSaturates) {
    struct Case {
        std::int32_t level;
        std::int32_t toExceed;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The value is 10 * level * (level + 1): level 3 gives 10 * 3 * 4 = 120. Level -1 gives 0
    // because its second factor is 0. Level 14653 is the last that fits in 32 bits; 14654 would
    // give 2147543700 and is held at kMax. The lowest integer also ends at kMax, as the product of
    // two negatives is positive.
    const Case cases[] = {{1, 20},
                          {2, 60},
                          {3, 120},
                          {5, 300},
                          {10, 1100},
                          {19, 3800},
                          {20, 4200},
                          {0, 0},
                          {-1, 0},
                          {14653, 2147250620},
                          {14654, kMax},
                          {kMax, kMax},
                          {std::numeric_limits<std::int32_t>::min(), kMax}};
    for (const Case& c : cases)
        EXPECT_EQ(Experiencia::experienceToExceed(c.level), c.toExceed) << c.level;
}

TEST_F(ExperienciaTest, FirstStartWritesLevel1AndShowsTheConfiguredTitle) {
    build();
    frame();
    EXPECT_EQ(level(), 1);
    EXPECT_TRUE(store().hasKey(keys::kExp));
    EXPECT_EQ(label(), "Rookie Lv1");
    EXPECT_EQ(xp->TextLvGUI->text(), "Rookie Lv1");
    EXPECT_FLOAT_EQ(xp->NextLevelExp, 20.0f);
}

TEST_F(ExperienciaTest, LevelsUpOnlyWhenStrictlyExceededAndDropsTheSurplus) {
    struct Case {
        std::int32_t level;
        float exp;
        std::int32_t levelAfter;
        float expAfter;
        std::int32_t leavesAfter;
        const char* shown; // this frame's values
    };
    // Level 3 needs more than 120: 120 stays, while 121 gives level 4, sets the experience to 0
    // and adds 2 leaves (7 to 9). Level 15 needs more than 2400, so 2400.5 is enough. The shown
    // level is still the old one in the frame of the level-up.
    const Case cases[] = {
        {3, 120.0f, 3, 120.0f, 7, "Rookie Lv3"}, // exactly the curve stays
        {3, 121.0f, 4, 0.0f, 9, "Rookie Lv3"},        {9, 91.0f, 9, 91.0f, 7, "Apprentice Lv9"},
        {12, 1000.0f, 12, 1000.0f, 7, "Farmer Lv12"}, {15, 2400.5f, 16, 0.0f, 9, "Expert Lv15"},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        store().setInt(keys::kNivel, c.level);
        store().setFloat(keys::kExp, c.exp);
        store().setInt(keys::kHojas, 7);
        frame();
        EXPECT_EQ(level(), c.levelAfter);
        EXPECT_FLOAT_EQ(exp(), c.expAfter);
        EXPECT_EQ(leaves(), c.leavesAfter);
        EXPECT_EQ(label(), c.shown);
    }
    // The last case left level 16 in the store; this frame is the first to show it.
    frame();
    EXPECT_EQ(label(), "Expert Lv16");
}

TEST_F(ExperienciaTest, ALargeGrantGivesOneLevelPerFrame) {
    build();
    frame();
    // 500 is well past the 20 of level 1 and would also exceed the curve of several later levels.
    // The level-up drops the remaining 480, so the next frame finds 0 and stays at level 2.
    store().setFloat(keys::kExp, 500.0f);
    frame();
    EXPECT_EQ(level(), 2);
    EXPECT_FLOAT_EQ(exp(), 0.0f);
    EXPECT_EQ(leaves(), 2);
    frame();
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(leaves(), 2);
    EXPECT_EQ(label(), "Rookie Lv2");
}

TEST_F(ExperienciaTest, LevelUpPlaysTheSoundAndHoldsTheAnimationFor7Point4Seconds) {
    build();
    frame();
    EXPECT_FALSE(xp->AnimLevelUp->getBool("new"));
    // Just above the 20 of level 1, so this gives one level-up.
    store().setFloat(keys::kExp, 21.0f);
    frame();
    EXPECT_TRUE(xp->AnimLevelUp->getBool("new"));
    EXPECT_EQ(effects->clip(), levelUpClip);
    EXPECT_TRUE(effects->isPlaying());
    // 29 frames of 0.25 s leave 0.15 s; the 30th ends it.
    for (int i = 0; i < 29; ++i)
        frame();
    EXPECT_TRUE(xp->AnimLevelUp->getBool("new"));
    frame();
    EXPECT_FALSE(xp->AnimLevelUp->getBool("new"));
}

TEST_F(ExperienciaTest, MusicIsLoweredWhileAnyEffectPlays) {
    build();
    frame();
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.75f);

    // Not the level-up sound: any clip on the shared source ducks the music.
    effects->setClip(std::make_shared<AudioClip>(AudioClip{"riego", 0.6f}));
    effects->play();
    frame();
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.4f);
    frame();
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.4f);
    frame(); // 0.75 s of game time: the clip is over
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.75f);

    store().setFloat(keys::kExp, 21.0f);
    frame();
    // The music drops in the same frame as the level-up, so the volume must be set after the sound
    // has started.
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.4f);
    // Eight frames of 0.25 s use up the 2 s of the level-up clip.
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.75f);
}

TEST_F(ExperienciaTest, Level21IsShownOnceThenWrittenBackAs20) {
    store().setInt(keys::kNivel, 20);
    // Level 20 needs more than 4200, so the cap does not stop this level-up or its 2 leaves.
    store().setFloat(keys::kExp, 4201.0f);
    build();
    frame();
    EXPECT_EQ(level(), 21);
    EXPECT_EQ(leaves(), 2);
    EXPECT_EQ(label(), "Master Lv20");
    frame();
    // The stored 21 is shown before it is cut back to 20, so the label is one frame behind the
    // store here as well.
    EXPECT_EQ(label(), "Master Lv21");
    EXPECT_EQ(level(), 20);
    frame();
    EXPECT_EQ(label(), "Master Lv20");
    EXPECT_EQ(level(), 20);
}

TEST_F(ExperienciaTest, AfterResetLevel0KeepsTheTextsAndAnEmptyBarUntilExperienceComes) {
    store().setInt(keys::kNivel, 7);
    store().setFloat(keys::kExp, 35.0f);
    build();
    frame();
    EXPECT_EQ(label(), "Apprentice Lv7");
    // Level 7 needs 10 * 7 * 8 = 560.
    EXPECT_FLOAT_EQ(xp->ExpBar->size(), 35.0f / 560.0f);

    xp->resetExp();
    EXPECT_FALSE(store().hasKey(keys::kExp));
    EXPECT_FALSE(store().hasKey(keys::kNivel));
    frame();
    // Unlike a first start, a reset during the run does not write level 1. The curve gives 0 at
    // level 0, and an experience of 0 does not exceed it, so this state lasts until a grant comes.
    EXPECT_EQ(xp->Nivel, 0);
    EXPECT_FALSE(store().hasKey(keys::kNivel)); // nothing written at level 0
    EXPECT_EQ(label(), "Apprentice Lv7");
    EXPECT_EQ(xp->TextLvGUI->text(), "Apprentice Lv7");
    // The bar turns a NaN into 0; the experience behind it and its stored text keep one.
    EXPECT_EQ(xp->ExpBar->size(), 0.0f);
    EXPECT_FALSE(std::isnan(xp->Exp));
    EXPECT_FALSE(std::isnan(xp->NextLevelExp));

    // Any positive experience exceeds the 0 of level 0, so one point leads to level 1 and pays the
    // usual 2 leaves.
    xp->AddXp(1);
    frame();
    EXPECT_EQ(xp->ExpBar->size(), 0.0f); // 1 / 0 would fill the bar
    EXPECT_FALSE(std::isnan(store().getFloat(keys::kExp)));
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(leaves(), 2);
    frame();
    EXPECT_EQ(label(), "Rookie Lv1");
}

TEST_F(ExperienciaTest, GrantsBuildOnThisFramesExperience) {
    store().setInt(keys::kNivel, 5); // 300 to exceed, so the grants never level up
    store().setFloat(keys::kExp, 10.0f);
    build();
    frame();
    xp->AddXp(5);
    xp->AddXp(7);
    // Both grants start from the 10 read in the last frame: 10 + 5 is stored first, then 10 + 7
    // overwrites it. Grants add up only when a frame runs between them.
    EXPECT_FLOAT_EQ(exp(), 17.0f); // the second grant replaced the first
    frame();
    xp->Add32Xp();
    xp->AddXp(-20);
    // The -20 replaces the grant before it and counts from 17, giving -3; the experience is not
    // held at zero.
    EXPECT_FLOAT_EQ(exp(), -3.0f);
    frame();
    xp->Add32Xp();
    // Add32Xp adds 320, whatever its name suggests: -3 + 320 = 317. That exceeds the 300 of level
    // 5, so the next frame gives level 6.
    EXPECT_FLOAT_EQ(exp(), 317.0f);
    frame();
    EXPECT_EQ(level(), 6);
}

TEST_F(ExperienciaTest, SpanishTitlesReplaceTheConfiguredOnesOnlyAtCreation) {
    struct Case {
        const char* idioma; // nullptr: absent
        const char* shown;
    };
    const Case cases[] = {{"es", "Granjero Lv12"},
                          {"en", "Farmer Lv12"},
                          {"fr", "Farmer Lv12"},
                          {nullptr, "Farmer Lv12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma ? c.idioma : "absent");
        // The titles are settled once per component, so each language needs a store, a scene and a
        // component of its own.
        TestServices local;
        Scene s(local.services());
        SaveStore& st = *local.store;
        if (c.idioma)
            st.setString(keys::kIdioma, c.idioma);
        st.setInt(keys::kNivel, 12);
        SceneObject& o = s.createObject("Experiencia");
        Experiencia& e = o.addComponent<Experiencia>();
        TextLabel& t = o.addComponent<TextLabel>();
        // The bar, the second label, the animator and the sound stay unset, so this test also
        // needs the component to run without them.
        e.TextLevel = t;
        // Set after addComponent and still replaced for "es", so the language is applied no
        // earlier than the first step.
        e.Nivel10 = "Farmer";
        s.step(kFrame);
        EXPECT_EQ(t.text(), c.shown);

        // A later change of language leaves the titles as they were.
        st.setString(keys::kIdioma, c.idioma && std::string(c.idioma) == "es" ? "en" : "es");
        s.step(kFrame);
        EXPECT_EQ(t.text(), c.shown);
    }
}

TEST_F(ExperienciaTest, BandTitlesFollowTheLevel) {
    build();
    struct Case {
        std::int32_t level;
        const char* shown;
    };
    // Both ends of the bands are covered: a title changes at 5, 10, 15 and 20, and the level just
    // before still has the old one.
    const Case cases[] = {{1, "Rookie Lv1"},     {4, "Rookie Lv4"},   {5, "Apprentice Lv5"},
                          {9, "Apprentice Lv9"}, {10, "Farmer Lv10"}, {14, "Farmer Lv14"},
                          {15, "Expert Lv15"},   {19, "Expert Lv19"}, {20, "Master Lv20"}};
    for (const Case& c : cases) {
        store().setInt(keys::kNivel, c.level);
        // With no experience there is no level-up, so the level set here stays in place for the
        // frame.
        store().setFloat(keys::kExp, 0.0f);
        frame();
        EXPECT_EQ(label(), c.shown);
    }
}

} // namespace
} // namespace greenrow
