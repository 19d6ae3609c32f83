// Music keeps a random piece playing; every button, shown or not, clicks exactly once per
// press however many rescans pass, and a rescan never switches a button on or off; the
// player's switches mute music or effects at once and at every start.
#include "engine/Audio.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"
#include "ui/AddSoundAllBtn.hpp"
#include "ui/AjustesDeSonido.hpp"
#include "ui/Music.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <gtest/gtest.h>
#include <map>

namespace greenrow {
namespace {

ClipRef clipOf(const char* name, float length) {
    return std::make_shared<AudioClip>(AudioClip{name, length});
}

RecordingAudioOutput& output(TestServices& fakes) {
    return static_cast<RecordingAudioOutput&>(*fakes.audio);
}

TEST(MusicTest, ReplaysAPieceWhenItEndsAndPlaysBothOfTwo) {
    for (const int pieces : {0, 1, 2}) {
        SCOPED_TRACE(pieces);
        TestServices fakes;
        fakes.random = SeededRandom(7);
        Scene scene{fakes.services()};
        SceneObject& o = scene.createObject("Music");
        o.setTag(std::string(tags::kMusic));
        o.addComponent<AudioSource>();
        auto& music = o.addComponent<Music>();
        const char* names[] = {"music1", "music2"};
        for (int i = 0; i < pieces; ++i)
            music.clip.push_back(clipOf(names[i], 1.0f));
        for (int frame = 0; frame < 200; ++frame)
            scene.step(0.25);
        std::map<std::string, int> counts;
        for (const auto& p : output(fakes).played) {
            EXPECT_FALSE(p.loop);
            ++counts[p.clip];
        }
        // 50 s of one-second pieces, every ending followed by a new start.
        int total = 0;
        for (const auto& [name, n] : counts)
            total += n;
        EXPECT_EQ(total, pieces == 0 ? 0 : 50);
        EXPECT_EQ(counts.size(), static_cast<std::size_t>(pieces));
    }
}

// Counts the activation hooks of the object it sits on.
struct ActivationProbe : Component {
    int activated = 0;
    int deactivated = 0;
    void onActivated() override { ++activated; }
    void onDeactivated() override { ++deactivated; }
};

struct ClickTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
    AddSoundAllBtn* clicks = nullptr;

    void addSfx() {
        SceneObject& sfx = scene.createObject("SFX");
        sfx.setTag(std::string(tags::kBotonesSFX));
        sfx.addComponent<AudioSource>();
    }
    void addClicks() {
        clicks = &scene.createObject("Sonidos").addComponent<AddSoundAllBtn>();
        clicks->ClickSound = clipOf("click", 0.1f);
    }
    std::size_t clicksPlayed() const {
        std::size_t n = 0;
        for (const auto& p : static_cast<RecordingAudioOutput&>(*fakes.audio).played)
            n += p.clip == "click";
        return n;
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 0.25)
            scene.step(0.25);
    }
};

TEST_F(ClickTest, APressClicksOnceAfterAHundredSecondsOfRescans) {
    addSfx();
    auto& shown = scene.createObject("Shown").addComponent<Button>();
    SceneObject& hiddenObject = scene.createObject("Hidden");
    auto& hidden = hiddenObject.addComponent<Button>();
    auto& probe = hiddenObject.addComponent<ActivationProbe>();
    addClicks();
    scene.step(0.016); // the probe has started
    hiddenObject.setActive(false);
    probe.activated = probe.deactivated = 0;
    run(100.0);
    EXPECT_EQ(probe.activated, 0);
    EXPECT_EQ(probe.deactivated, 0);
    EXPECT_FALSE(hiddenObject.activeSelf());
    EXPECT_EQ(shown.onClick().listenerCount(), 1u);
    EXPECT_EQ(hidden.onClick().listenerCount(), 1u);

    shown.press();
    EXPECT_EQ(clicksPlayed(), 1u);
    hiddenObject.setActive(true);
    hidden.press();
    EXPECT_EQ(clicksPlayed(), 2u);
}

TEST_F(ClickTest, AButtonMadeLaterClicksFromTheNextScan) {
    addSfx();
    addClicks();
    run(2.0);
    auto& late = scene.createObject("Late").addComponent<Button>();
    late.press();
    EXPECT_EQ(clicksPlayed(), 0u);
    run(5.0);
    late.press();
    EXPECT_EQ(clicksPlayed(), 1u);
}

TEST_F(ClickTest, NoClickSourceOrNoClickerIsASilentPress) {
    auto& button = scene.createObject("B").addComponent<Button>();
    addClicks(); // no "botonesSFX" object
    scene.step(0.016);
    EXPECT_TRUE(button.press());
    clicks->object().destroy();
    scene.step(0.016);
    EXPECT_TRUE(button.press()); // the handler outlives the clicker harmlessly
    EXPECT_EQ(clicksPlayed(), 0u);
}

TEST(AjustesDeSonidoTest, SwitchesAreStoredAppliedAtOnceAndAtEveryStart) {
    TestServices fakes;
    RecordingAudioOutput& out = output(fakes);
    std::unique_ptr<Scene> scene;
    AjustesDeSonido* ajustes = nullptr;
    TextLabel* music = nullptr;
    TextLabel* sound = nullptr;
    Image* icon = nullptr;
    const auto start = [&] {
        scene = std::make_unique<Scene>(fakes.services());
        SceneObject& o = scene->createObject("Estado");
        ajustes = &o.addComponent<AjustesDeSonido>();
        SceneObject& m = scene->createObject("Musica");
        music = &m.addComponent<TextLabel>();
        ajustes->TextoMusica = m.addComponent<DoubleLenguageText>();
        SceneObject& s = scene->createObject("Sonido");
        sound = &s.addComponent<TextLabel>();
        ajustes->TextoSonido = s.addComponent<DoubleLenguageText>();
        icon = &s.addComponent<Image>();
        ajustes->IconoSonido = *icon;
        scene->step(0.016);
    };
    // A new player hears everything, and nothing is stored for it.
    out.musicMuted = out.effectsMuted = true;
    start();
    EXPECT_FALSE(out.musicMuted);
    EXPECT_FALSE(out.effectsMuted);
    EXPECT_FALSE(fakes.store->hasKey(keys::kMusica));
    EXPECT_EQ(music->text(), "Music: on");
    EXPECT_EQ(sound->text(), "Sound: on");

    ajustes->CambiarMusica();
    EXPECT_TRUE(out.musicMuted);
    EXPECT_FALSE(out.effectsMuted);
    EXPECT_EQ(fakes.store->getInt(keys::kMusica), 0);
    EXPECT_EQ(music->text(), "Music: off");
    fakes.store->setString(keys::kIdioma, "es");
    ajustes->CambiarSonido();
    EXPECT_TRUE(out.effectsMuted);
    EXPECT_EQ(fakes.store->getInt(keys::kSonido), 0);
    EXPECT_EQ(sound->text(), "Sonido: no");
    EXPECT_LT(icon->colour().a, 1.0f); // faded while off

    // The next start (the other scene too) applies what was stored.
    out.musicMuted = out.effectsMuted = false;
    start();
    EXPECT_TRUE(out.musicMuted);
    EXPECT_TRUE(out.effectsMuted);
    EXPECT_EQ(music->text(), "Música: no");
    ajustes->CambiarMusica();
    EXPECT_FALSE(out.musicMuted);
    EXPECT_EQ(fakes.store->getInt(keys::kMusica), 1);
    EXPECT_EQ(music->text(), "Música: sí");
}

} // namespace
} // namespace greenrow
