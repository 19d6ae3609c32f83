// A purchase's feedback: the coin clip on the shared effect source and a burst that pops for
// its set time, popping again for a quick second purchase; the level-up banner's line of
// leaves and unlocked seeds in both languages, and the goal under the level bar.
#include "ui/DestelloCompra.hpp"

#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "state/Keys.hpp"
#include "state/MetaDeNivel.hpp"
#include "state/NovedadesDeNivel.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

TEST(DestelloCompraTest, CoinSoundAndABurstThatEndsByItself) {
    TestServices fakes;
    Scene scene{fakes.services()};
    SceneObject& efecct = scene.createObject("Efecto");
    efecct.setTag(std::string(tags::kEfecct));
    efecct.addComponent<AudioSource>();
    SceneObject& burst = scene.createObject("Destello");
    Animator& anim = burst.addComponent<Animator>();
    anim.defineMotion(std::string(DestelloCompra::kParam), 0.3f, Animator::Hold::Stay);
    DestelloCompra& d = burst.addComponent<DestelloCompra>();
    d.Anim = anim;
    d.Sonido = std::make_shared<AudioClip>(AudioClip{"coin", 0.36f});
    d.Duracion = 0.5f;
    scene.step(0.1);
    EXPECT_FALSE(anim.getBool(DestelloCompra::kParam)) << "nothing before a purchase";

    d.Mostrar();
    const auto& played = static_cast<RecordingAudioOutput&>(*fakes.audio).played;
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.back().clip, "coin");
    scene.step(0.4);
    EXPECT_TRUE(anim.getBool(DestelloCompra::kParam));
    d.Mostrar(); // a second purchase before the first burst ended shows for its full time
    scene.step(0.4);
    EXPECT_TRUE(anim.getBool(DestelloCompra::kParam));
    EXPECT_EQ(played.size(), 2u);
    scene.step(0.2);
    EXPECT_FALSE(anim.getBool(DestelloCompra::kParam));
}

TEST(NovedadesDeNivelTest, LeavesAndTheSeedsOfTheNewLevel) {
    NovedadesDeNivel n;
    n.Semillas = {{1, "Berro", "Cress"}, {1, "Rábano", "Radish"}, {2, "Albahaca", "Basil"}};
    struct Case {
        std::int32_t nivel;
        const char* es;
        const char* en;
    };
    const Case cases[] = {
        {1, "+2 hojas · semillas nuevas: Berro, Rábano", "+2 leaves · new seeds: Cress, Radish"},
        {2, "+2 hojas · semilla nueva: Albahaca", "+2 leaves · new seed: Basil"},
        {3, "+2 hojas", "+2 leaves"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(n.Linea(c.nivel, true), c.es);
        EXPECT_EQ(n.Linea(c.nivel, false), c.en);
    }
}

TEST(MetaDeNivelTest, TheNextLevelThatUnlocksSeedsAndWhatItUnlocks) {
    MetaDeNivel m;
    m.Semillas = {{1, "Berro", "Cress"},
                  {3, "Margarita", "Daisy"},
                  {3, "Rosa", "Rose"},
                  {2, "Albahaca", "Basil"}};
    struct Case {
        std::int32_t nivel;
        const char* es;
        const char* en;
    };
    const Case cases[] = {
        {0, "Nivel 1: Berro", "Level 1: Cress"}, // after an experience reset
        {1, "Nivel 2: Albahaca", "Level 2: Basil"},
        {2, "Nivel 3: Margarita, Rosa", "Level 3: Daisy, Rose"},
        {3, "", ""},  // nothing left to unlock
        {21, "", ""}, // the one frame above the top level
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.Linea(c.nivel, true), c.es) << c.nivel;
        EXPECT_EQ(m.Linea(c.nivel, false), c.en) << c.nivel;
    }
}

} // namespace
} // namespace greenrow
