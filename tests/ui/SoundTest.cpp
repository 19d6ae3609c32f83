// Music keeps a random piece playing; every button, shown or not, clicks exactly once per
// press however many rescans pass, and a rescan never switches a button on or off; the
// player's switches and volumes set what is heard of music and effects at once and at
// every start, and a save from before the volumes keeps its meaning.
#include "engine/Audio.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"
#include "ui/AddSoundAllBtn.hpp"
#include "ui/AjustesDeSonido.hpp"
#include "ui/Music.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace greenrow {
namespace {

// Steps scenes over a recording audio output and counts the clips it was asked to play. The music
// test lets simulated time pass and expects each finished piece to be followed by another. The
// click tests place buttons, a tagged sound source and a clicker, let its repeated scans run, then
// press buttons and count the entries named "click". Time moves only through the step calls, so
// clip lengths and scan intervals are measured in simulated seconds.
ClipRef clipOf(const char* name, float length) {
    return std::make_shared<AudioClip>(AudioClip{name, length});
}

// The cast is unchecked, so the audio service behind the fakes has to remain a
// RecordingAudioOutput.
RecordingAudioOutput& output(TestServices& fakes) {
    return static_cast<RecordingAudioOutput&>(*fakes.audio);
}

TEST(MusicTest, ReplaysAPieceWhenItEndsAndPlaysBothOfTwo) {
    for (const int pieces : {0, 1, 2}) {
        SCOPED_TRACE(pieces);
        TestServices fakes;
        // A fixed seed makes the choice of pieces repeat from run to run, which the check that
        // both of two were played relies on.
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
            // A looping clip would be recorded once however long it sounded. Separate starts are
            // what make the count below meaningful.
            EXPECT_FALSE(p.loop);
            ++counts[p.clip];
        }
        // 50 s of one-second pieces, every ending followed by a new start.
        int total = 0;
        for (const auto& [name, n] : counts)
            total += n;
        // 200 frames of 0.25 s are 50 s, so one-second pieces give 50 starts. An empty list must
        // give none, without failing.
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

// The scene is built from the fakes, so they are declared first and destroyed last. The clicks
// pointer is null until addClicks runs and must not be used once its object is destroyed.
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
    // Repeats the cast because output() takes a non-const reference, which a const method cannot
    // give it. Each comparison adds 0 or 1.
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
    // Clears whatever the start and the hiding above counted, so that anything counted afterwards
    // comes from the rescans.
    probe.activated = probe.deactivated = 0;
    run(100.0);
    EXPECT_EQ(probe.activated, 0);
    EXPECT_EQ(probe.deactivated, 0);
    EXPECT_FALSE(hiddenObject.activeSelf());
    // After 400 frames of rescans each button still has one listener, the hidden one included.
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
    // No frame has run since the button was made, so no scan can have found it yet.
    late.press();
    EXPECT_EQ(clicksPlayed(), 0u);
    // Long enough to contain the next scan; a scan interval above five seconds would break this
    // test.
    run(5.0);
    late.press();
    EXPECT_EQ(clicksPlayed(), 1u);
}

TEST_F(ClickTest, NoClickSourceOrNoClickerIsASilentPress) {
    auto& button = scene.createObject("B").addComponent<Button>();
    addClicks(); // no "botonesSFX" object
    scene.step(0.016);
    EXPECT_TRUE(button.press());
    // The step after this lets the removal finish before the button is pressed again.
    clicks->object().destroy();
    scene.step(0.016);
    EXPECT_TRUE(button.press()); // the handler outlives the clicker harmlessly
    EXPECT_EQ(clicksPlayed(), 0u);
}

// The settings' sound controls on a scene of their own, as the Nursery wires them.
struct AjustesDeSonidoTest : ::testing::Test {
    TestServices fakes;
    RecordingAudioOutput& out = output(fakes);
    std::unique_ptr<Scene> scene;
    AjustesDeSonido* ajustes = nullptr;
    TextLabel* music = nullptr;
    TextLabel* sound = nullptr;
    Image* icon = nullptr;
    Slider* musicSlider = nullptr;
    TextLabel* musicPercent = nullptr;

    // A start of either scene: what is stored is applied at its first frame.
    void start() {
        scene = std::make_unique<Scene>(fakes.services());
        SceneObject& o = scene->createObject("Estado");
        ajustes = &o.addComponent<AjustesDeSonido>();
        SceneObject& m = scene->createObject("InterruptorMusica");
        music = &m.addComponent<TextLabel>();
        ajustes->TextoMusica = m.addComponent<DoubleLenguageText>();
        SceneObject& s = scene->createObject("InterruptorSonido");
        sound = &s.addComponent<TextLabel>();
        ajustes->TextoSonido = s.addComponent<DoubleLenguageText>();
        icon = &s.addComponent<Image>();
        ajustes->IconoSonido = *icon;
        musicSlider = &scene->createObject("VolumenMusica").addComponent<Slider>();
        musicSlider->setRange(0.0f, static_cast<float>(AjustesDeSonido::kPasos));
        musicSlider->setWholeNumbers(true);
        ajustes->VolumenMusica = *musicSlider;
        musicPercent = &scene->createObject("PorcentajeMusica").addComponent<TextLabel>();
        ajustes->PorcentajeMusica = *musicPercent;
        scene->step(0.016);
    }
    std::int32_t stored(std::string_view key) const { return fakes.store->getInt(key); }
};

TEST_F(AjustesDeSonidoTest, SwitchesAndVolumesAreStoredAppliedAtOnceAndAtEveryStart) {
    // A new player hears everything, and nothing is stored for it.
    out.musicLevel = out.effectsLevel = 0.0f;
    start();
    EXPECT_EQ(out.musicLevel, 1.0f);
    EXPECT_EQ(out.effectsLevel, 1.0f);
    for (const auto key :
         {keys::kMusica, keys::kSonido, keys::kVolumenMusica, keys::kVolumenSonido})
        EXPECT_FALSE(fakes.store->hasKey(key)) << key;
    EXPECT_EQ(music->text(), "Music: on");
    EXPECT_EQ(sound->text(), "Sound: on");
    EXPECT_EQ(musicSlider->value(), 10.0f);
    EXPECT_EQ(musicPercent->text(), "100 %");

    // A step of the slider is heard at once and stored in percent.
    ajustes->VolumenDeMusica(3.0f);
    EXPECT_FLOAT_EQ(out.musicLevel, 0.3f);
    EXPECT_EQ(out.effectsLevel, 1.0f);
    EXPECT_EQ(stored(keys::kVolumenMusica), 30);
    EXPECT_EQ(musicPercent->text(), "30 %");
    // The switch silences the music and keeps its volume for when it is on again.
    ajustes->CambiarMusica();
    EXPECT_EQ(out.musicLevel, 0.0f);
    EXPECT_EQ(stored(keys::kMusica), 0);
    EXPECT_EQ(stored(keys::kVolumenMusica), 30);
    EXPECT_EQ(music->text(), "Music: off");
    EXPECT_EQ(musicSlider->value(), 0.0f);
    EXPECT_EQ(musicPercent->text(), "0 %");
    ajustes->CambiarMusica();
    EXPECT_FLOAT_EQ(out.musicLevel, 0.3f);
    EXPECT_EQ(musicSlider->value(), 3.0f);

    // Sliding to 0 is the switch off; the switch turned on then brings back half.
    fakes.store->setString(keys::kIdioma, "es");
    ajustes->VolumenDeSonido(0.0f);
    EXPECT_EQ(out.effectsLevel, 0.0f);
    EXPECT_EQ(stored(keys::kSonido), 0);
    EXPECT_EQ(sound->text(), "Sonido: no");
    EXPECT_LT(icon->colour().a, 1.0f); // faded while unheard
    ajustes->CambiarSonido();
    EXPECT_FLOAT_EQ(out.effectsLevel, AjustesDeSonido::kVolumenAlEncender / 100.0f);
    EXPECT_EQ(sound->text(), "Sonido: sí");
    EXPECT_EQ(icon->colour().a, 1.0f);
    ajustes->CambiarSonido();

    // The next start (the other scene too) applies what was stored.
    out.musicLevel = out.effectsLevel = 1.0f;
    start();
    EXPECT_FLOAT_EQ(out.musicLevel, 0.3f);
    EXPECT_EQ(out.effectsLevel, 0.0f);
    EXPECT_EQ(music->text(), "Música: sí");
    EXPECT_EQ(sound->text(), "Sonido: no");
    EXPECT_EQ(musicSlider->value(), 3.0f);
}

TEST_F(AjustesDeSonidoTest, SavesFromBeforeTheVolumesMeanWhatTheyDid) {
    struct Case {
        std::optional<std::int32_t> interruptor; // "musica"
        std::optional<std::int32_t> volumen;     // "volumenMusica"
        std::int32_t heard;                      // percent
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 100},
        {1, std::nullopt, 100},
        {0, std::nullopt, 0}, // muted before volumes existed: silent until one is set
        {0, 70, 0},
        {1, 70, 70},
        {std::nullopt, 70, 70},
        {1, 0, 0},
        {1, 250, 100}, // an edited save is brought into range
        {1, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.interruptor.value_or(-1) << " " << c.volumen.value_or(-1));
        fakes.store->deleteAll();
        if (c.interruptor)
            fakes.store->setInt(keys::kMusica, *c.interruptor);
        if (c.volumen)
            fakes.store->setInt(keys::kVolumenMusica, *c.volumen);
        start();
        EXPECT_EQ(AjustesDeSonido::Oido(*fakes.store, SoundKind::Music), c.heard);
        EXPECT_FLOAT_EQ(out.musicLevel, c.heard / 100.0f);
        EXPECT_EQ(music->text(), c.heard > 0 ? "Music: on" : "Music: off");
        EXPECT_EQ(out.effectsLevel, 1.0f); // the other kind is left alone
    }
    // The player's first volume on a muted save is heard.
    fakes.store->deleteAll();
    fakes.store->setInt(keys::kMusica, 0);
    start();
    ajustes->VolumenDeMusica(6.0f);
    EXPECT_FLOAT_EQ(out.musicLevel, 0.6f);
    EXPECT_EQ(stored(keys::kMusica), 1);
}

} // namespace
} // namespace greenrow
