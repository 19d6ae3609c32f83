// Tests of the pot record: first start, planting and restoring across a restart, fertiliser,
// covers, decorations and colour, the periodic and closing saves, the effects, and the
// faults it guards against (double planting, stale plants, unreadable stored texts).
#include "garden/DateMacetas.hpp"

#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/ParticleEffect.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Template.hpp"
#include "engine/TestServices.hpp"
#include "garden/AllPlants.hpp"
#include "garden/AllSeed.hpp"
#include "garden/MacetaPlant.hpp"
#include "garden/Planta.hpp"
#include "records/AllDeco.hpp"
#include "state/Keys.hpp"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace greenrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Two bytes long, so fields() has to step over its whole size; stepping by one would leave half a
// separator at the front of the next field.
const std::string kSep = "\xC2\xBA";

// Splits a record and keeps empty pieces, so n separators always give n + 1 fields. The full
// record has 7 separators and gives indices 0 to 7; a text with no separator comes back whole as
// one field.
std::vector<std::string> fields(const std::string& record) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = record.find(kSep, start)) != std::string::npos;
         start = at + kSep.size())
        out.push_back(record.substr(start, at - start));
    // The last field has no separator after it, so the loop never pushes it. This line also makes
    // the result non-empty for an empty record, which lets callers index [0] at once.
    out.push_back(record.substr(start));
    return out;
}

// The numbers by which the two kinds differ. plantKind() copies them into the Planta component,
// and the expected times and levels in the tests are worked out from them.
struct Kind {
    std::int32_t minutes, seconds;
    float vida, velConsumoAgua, factMultVida;
};
// Kind 0: 100 s, drains 0.1 water per second; kind 1: 10 s.
constexpr std::array<Kind, 2> kKinds = {{{1, 40, 100.0f, 5.0f, 0.5f}, {0, 10, 50.0f, 5.0f, 1.5f}}};

// A plant kind as the game builds it: Planta on the root, four phases with a watering
// animator, and the withered visual.
std::shared_ptr<const Template> plantKind(std::int32_t id, Services services) {
    // The id indexes the array directly without a range check, so it must be 0 or 1.
    const Kind k = kKinds[static_cast<std::size_t>(id)];
    // The builder captures id and k by value because the template keeps it and runs it long after
    // this function has returned, once for every plant made.
    return std::make_shared<Template>(
        "Planta" + std::to_string(id),
        [id, k](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject("Planta", parent);
            Planta& p = root.addComponent<Planta>();
            p.ID = id;
            p.Min_Crecer = k.minutes;
            p.Seg_Crecer = k.seconds;
            p.VidaPlanta_Plantada = k.vida;
            p.VelConsumoAgua = k.velConsumoAgua;
            p.FactMultVida = k.factMultVida;
            // Pointers to the four Ref members let the loop fill the phases by index: slot 0 is
            // Fase1 and slot 3 is Fase4.
            std::array<Ref<SceneObject>*, 4> slots = {&p.Fase1, &p.Fase2, &p.Fase3, &p.Fase4};
            for (std::size_t i = 0; i < slots.size(); ++i) {
                SceneObject& fase = scene.createObject("Fase" + std::to_string(i + 1), &root);
                fase.addComponent<Animator>().defineMotion("regando", 0.5f);
                *slots[i] = fase;
            }
            SceneObject& muerta = scene.createObject("Muerta", &root);
            muerta.setActive(false);
            p.MuertaImg = muerta;
            return root;
        },
        services);
}

std::shared_ptr<const Template> particle(std::string name, Services services) {
    return std::make_shared<Template>(
        name,
        [name](Scene& scene, SceneObject* parent) -> SceneObject& {
            SceneObject& root = scene.createObject(name, parent);
            // A non-zero offset on purpose: the effects test can then tell which coordinates an
            // effect keeps from its template (x 0.5, z -0.25) and which one the pot sets.
            root.transform().setLocalPosition({0.5f, 0.0f, -0.25f});
            root.addComponent<ParticleEffect>();
            root.addComponent<SpriteRenderer>();
            return root;
        },
        services);
}

constexpr Colour kDefaultColour{0.8f, 0.5f, 0.25f, 1.0f};
constexpr Colour kHarvestColour{0.0f, 1.0f, 0.0f, 1.0f};

// Services, templates, sprite and clips live in the fixture, while each start() builds a new scene
// around them. Whatever a test finds after restart() can therefore only have come through the
// store and the clock, not through surviving objects.
class DateMacetasTest : public ::testing::Test {
protected:
    DateMacetasTest() {
        // All expected end times and save times in the tests count from this moment, so changing
        // it changes their texts too.
        ts.clock.set(CalendarTime::fromCivil(2021, 3, 7, 10, 0, 0).value());
        for (std::int32_t id = 0; id < 2; ++id)
            kinds.push_back(plantKind(id, ts.services()));
        // Comes last because start() copies `kinds` into the catalogue; templates added afterwards
        // would not be in that scene's list.
        start();
    }

    // A fresh scene on the same store: the catalogue, the effects source and the pots.
    void start(int potCount = 4, float timeSave = 1.0f) {
        // make_unique builds the new scene before the assignment destroys the old one. restart()
        // and fresh() reset the pointer first so that two scenes never exist on one store.
        scene = std::make_unique<Scene>(ts.services());
        SceneObject& lista = scene->createObject("Catalogo");
        lista.setTag(std::string(tags::kListaDePlantas));
        lista.addComponent<AllPlants>().Plantas = kinds;
        AllDeco& decos = lista.addComponent<AllDeco>();
        decos.DecoList.emplace_back().Image = decoSprite;
        SceneObject& efecct = scene->createObject("Efecct");
        // No pot field below is set to this source, so the tag is what marks it out for the
        // effects; the tests watch it through `effects`.
        efecct.setTag(std::string(tags::kEfecct));
        effects = &efecct.addComponent<AudioSource>();

        // These pointers lead into the previous scene and dangle once it is gone.
        pots.clear();
        for (int i = 0; i < potCount; ++i) {
            // The number in brackets becomes the pot's id, and with it the store key and the place
            // in the row, so pots[i] has id i.
            SceneObject& o = scene->createObject("Maceta (" + std::to_string(i) + ")");
            // x is a value no pot ends up with, so the first test can see it replaced (24 for pot
            // 3) while y and z stay at 2 and 3.
            o.transform().setPosition({-1.0f, 2.0f, 3.0f});
            o.addComponent<SpriteRenderer>();
            DateMacetas& d = o.addComponent<DateMacetas>();
            SceneObject& cover = scene->createObject("Candado", &o);
            d.Lookmaceta = cover;
            d.DecoImage1 = scene->createObject("Deco1", &o).addComponent<SpriteRenderer>();
            d.DecoImage2 = scene->createObject("Deco2", &o).addComponent<SpriteRenderer>();
            d.Decos = decos;
            d.DefaultColor = kDefaultColour;
            // Start value of the countdown to the periodic save. Each refresh lowers it by the
            // frame time, so a smaller value brings the first save sooner.
            d.Time_Save = timeSave;
            d.ParticleHavehts = particle("Cosecha", ts.services());
            d.SoundHavehts = harvestClip;
            d.ColorHavehts = kHarvestColour;
            d.ParticleColor = particle("Pintura", ts.services());
            d.SoundColor = colourClip;
            MacetaPlant& holder = o.addComponent<MacetaPlant>();
            // Restored plants are expected as children of this object, not of the pot itself.
            holder.PosPlanta = scene->createObject("PosPlanta", &o);
            pots.push_back(&d);
        }
    }
    // The game closes (every started pot saves), then starts again `seconds` later.
    void restart(double seconds = 0.0) {
        // The order matters: the pots must still exist to save, and the clock moves only
        // afterwards. The record then carries the closing time, and `seconds` counts as time spent
        // away.
        scene->notifyClosing();
        scene.reset();
        ts.clock.advanceSeconds(seconds);
        // Uses the default pot count and countdown, so values a test passed to start() earlier do
        // not carry over.
        start();
    }
    // A first start on an empty store.
    void fresh() {
        // The scene goes before the store is cleared, so no pot is left that could write into the
        // emptied store. No closing is announced, as nothing is meant to be kept.
        scene.reset();
        ts.store->deleteAll();
        start();
    }
    // n may be 0, which the tests looping over `gap` use to act before any further frame has run.
    // dt is the frame time the pots see, and a later refresh counts with it.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            scene->step(dt);
    }
    std::string record(int pot = 0) const { return ts.store->getString(keys::macetaNumero(pot)); }
    // Stores the text as it is, without checks, so a test can plant an unreadable record before
    // the pots start.
    void setRecord(const std::string& text, int pot = 0) {
        ts.store->setString(keys::macetaNumero(pot), text);
    }
    // Every live plant anywhere under the pot: an orphan would show here.
    std::vector<Planta*> plantsIn(int pot = 0) const {
        std::vector<Planta*> out;
        // A std::function, because the lambda has to call itself by name; the reference capture
        // gives it access to its own variable and to `out`.
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            if (auto* p = o.getComponent<Planta>())
                out.push_back(p);
            for (SceneObject* c : o.children())
                walk(*c);
        };
        // Starts at the pot rather than at PosPlanta, so a plant attached to the wrong object is
        // counted as well.
        walk(pots[static_cast<std::size_t>(pot)]->object());
        return out;
    }
    SceneObject& posPlanta(int pot = 0) const {
        return *pots[static_cast<std::size_t>(pot)]->object().findChild("PosPlanta");
    }
    // Counts over the whole log, which lives in `ts` and is not emptied by a restart. Tests that
    // start several times compare with an earlier count.
    int warnings() const {
        int n = 0;
        for (const auto& line : ts.log.lines())
            n += line.level == LogLevel::Warning ? 1 : 0;
        return n;
    }

    // Declared first and therefore destroyed last: the scene and the templates were built with its
    // services and must go before it.
    TestServices ts;
    std::vector<std::shared_ptr<const Template>> kinds;
    SpriteRef decoSprite = std::make_shared<Sprite>(Sprite{"lazo"});
    ClipRef harvestClip = std::make_shared<AudioClip>(AudioClip{"cosecha", 1.0f});
    ClipRef colourClip = std::make_shared<AudioClip>(AudioClip{"pintura", 1.0f});
    std::unique_ptr<Scene> scene;
    // Not owned. This pointer and those in `pots` lead into the current scene and are set anew by
    // start(), so a test must fetch them again after restart() or fresh().
    AudioSource* effects = nullptr;
    std::vector<DateMacetas*> pots;
};

TEST_F(DateMacetasTest, FirstStartWritesTheEmptyRecordAndItsDefaults) {
    frames(1);
    // Field order, used by index below: empty flag, kind, end time, life, water, fertiliser, life
    // factor, save time. The default end time begins with a space, unlike that of a planted pot.
    EXPECT_EQ(record(0), "True" + kSep + "0" + kSep + " 2000/1/1 0:0:0" + kSep + "0" + kSep + "0" +
                             kSep + "0" + kSep + "0" + kSep + "2021-03-07 10:00:00");
    EXPECT_EQ(ts.store->getString(keys::macetaNumeroDeco(3)), "0");
    // The owned count starts at 1 although pots 0 and 1 are both open at that value; the covers
    // test shows the rule.
    EXPECT_EQ(ts.store->getInt(keys::kNumeroMacetas), 1);
    EXPECT_EQ(pots[3]->IdMaceta, 3);
    // Pots stand 8 units apart along x: id 3 gives 3 * 8 = 24.
    EXPECT_EQ(pots[3]->transform().position(), glm::vec3(24.0f, 2.0f, 3.0f));
    EXPECT_EQ(pots[0]->livePlant(), nullptr);

    restart();
    frames(2);
    EXPECT_TRUE(plantsIn(0).empty());
    // No line of any level, so reading back the default record, with the space in its date, is not
    // reported as a problem.
    EXPECT_EQ(ts.log.lines().size(), 0u);
}

TEST_F(DateMacetasTest, PotIdComesFromTheNameAndPlacesThePot) {
    // Replaces the fixture's scene before any frame has run, so its four pots have written nothing
    // and each key found below comes from a pot made here. `pots` must not be used in this test.
    scene = std::make_unique<Scene>(ts.services());
    struct Case {
        std::string name;
        std::int32_t id;
    };
    // The number comes from the first pair of brackets, and text after it is ignored, so "(3)(b)"
    // gives 3. The third case is the largest 32-bit id.
    const Case cases[] = {{"Maceta (12)", 12},
                          {"Maceta (3)(b)", 3},
                          {"M (2147483647) x", 2147483647},
                          {"Maceta", 0}}; // no id: a warning, and the configured id stays
    for (const auto& c : cases) {
        DateMacetas& d = scene->createObject(c.name).addComponent<DateMacetas>();
        frames(1);
        EXPECT_EQ(d.IdMaceta, c.id) << c.name;
        // Multiplied in 64 bits, since 2147483647 * 8 = 17179869176 does not fit in 32.
        EXPECT_EQ(d.transform().position().x, static_cast<float>(std::int64_t{c.id} * 8));
        EXPECT_TRUE(ts.store->hasKey(keys::macetaNumero(c.id)));
    }
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(ts.log.contains("\"Maceta\""));
}

TEST_F(DateMacetasTest, PlantedPotIsRestoredWithTheTimeThatPassed) {
    frames(1);
    pots[0]->Plantar(0);
    const std::string endTime = fields(record(0))[2];
    // 10:00:00 plus 1 min 40 s. The end time is written without leading zeros, while the save time
    // in the last field has them.
    EXPECT_EQ(endTime, "2021/3/7 10:1:40");
    EXPECT_EQ(fields(record(0))[0], "False");
    restart(30.0); // closed at once: the planting save already holds the plant

    frames(1);
    const std::vector<Planta*> restored = plantsIn(0);
    ASSERT_EQ(restored.size(), 1u);
    Planta& p = *restored[0];
    EXPECT_EQ(p.ID, 0);
    EXPECT_EQ(p.object().parent(), &posPlanta(0));
    EXPECT_EQ(p.ObtenerFechaFin(), endTime);
    // 100 - 3 = 97 water. The comparison is exact, so the expectation is written as a calculation
    // in float instead of a rounded literal.
    EXPECT_EQ(p.NivelAgua, 100.0f - 0.1f * 30.0f);
    // 30 s at factor 0.5 take 15 off, leaving 85.
    EXPECT_EQ(p.VidaPlanta, 100.0f - 30.0f * 0.5f); // the factor saved with the pot
    EXPECT_TRUE(pots[0]->MacetaPlant->HayPlanta);
    EXPECT_TRUE(plantsIn(1).empty());
}

TEST_F(DateMacetasTest, UnplantedOrHarvestedPotIsEmptyAfterARestart) {
    // The gap is the number of frames between planting and unplanting: none, one in which the new
    // plant can start, or two. The pot must end up empty whichever it is.
    for (int gap : {0, 1, 2}) {
        frames(1);
        pots[0]->Plantar(1);
        frames(gap);
        pots[0]->Desplantar();
        EXPECT_EQ(pots[0]->livePlant(), nullptr) << gap;
        EXPECT_EQ(fields(record(0))[0], "True");
        EXPECT_EQ(fields(record(0))[1], "1"); // the last kind is kept
        EXPECT_EQ(fields(record(0))[2], " 2000/1/1 0:0:0");
        restart();
        // Two frames, because a plant restored in the first would only run in the second; an
        // unwanted one has had both chances to appear.
        frames(2);
        EXPECT_TRUE(plantsIn(0).empty()) << gap;
    }
}

TEST_F(DateMacetasTest, FertiliserSurvivesARestartAndTheNextPlantingUsesItUp) {
    frames(1);
    // The pot is empty here, so the fertiliser has to be kept in the pot's own record and not in a
    // plant.
    pots[1]->AplicarAbono(50.0f);
    restart();
    frames(1);
    EXPECT_EQ(fields(record(1))[5], "50");
    EXPECT_EQ(pots[1]->PorcentajeAbono, 50.0f);

    pots[1]->Plantar(0); // 1 min 40 s cut by half: 0 min 20 s
    // Minutes and seconds are cut separately: 1 * 0.5 leaves 0 whole minutes and 40 * 0.5 leaves
    // 20 s. The end is thus 20 s away, not the 50 s that half of 100 s would give.
    EXPECT_EQ(fields(record(1))[2], "2021/3/7 10:0:20");
    EXPECT_EQ(fields(record(1))[5], "0");
    EXPECT_EQ(pots[1]->PorcentajeAbono, 0.0f);
    // The shortened time belongs to this one plant. If it reached the template, all later plants
    // of the kind would ripen faster too.
    EXPECT_EQ(kinds[0]->own<Planta>()->Seg_Crecer, 40); // the template keeps its own time
}

TEST_F(DateMacetasTest, CoversFollowTheOwnedCountFromTheFirstRefresh) {
    frames(1);
    for (DateMacetas* d : pots)
        EXPECT_TRUE(d->Lookmaceta->activeSelf()); // as the scene left it until the refresh
    // Stepping frames does not refresh a pot, as the covers above show, so the tests call
    // Actualizar themselves.
    const auto refreshAll = [&] {
        for (DateMacetas* d : pots)
            d->Actualizar();
    };
    refreshAll();
    // A pot is covered when its id is greater than the owned count: with 1, pots 0 and 1 are open;
    // with 2, pot 2 opens as well.
    const std::array<bool, 4> coveredAtOne = {false, false, true, true};
    for (std::size_t i = 0; i < pots.size(); ++i) {
        EXPECT_EQ(pots[i]->Lookmaceta->activeSelf(), coveredAtOne[i]) << i;
        EXPECT_EQ(pots[i]->Unlook, !coveredAtOne[i]) << i;
    }
    // Only the store changes here, so the refresh must read the count again each time instead of
    // keeping the one from the start.
    ts.store->setInt(keys::kNumeroMacetas, 2);
    refreshAll();
    EXPECT_FALSE(pots[2]->Lookmaceta->activeSelf());
    EXPECT_TRUE(pots[3]->Lookmaceta->activeSelf());
}

TEST_F(DateMacetasTest, RefreshShowsDecorationsAndColourFromTheirKeys) {
    frames(1);
    DateMacetas& d = *pots[0];
    d.Actualizar();
    // The refresh writes a default for each missing key, so later reads find a text that can be
    // parsed.
    EXPECT_EQ(ts.store->getString(keys::macetaNumeroDeco(0, 1)), "0");
    EXPECT_EQ(ts.store->getString(keys::macetaNumeroDeco(0, 2)), "0");
    EXPECT_EQ(ts.store->getString(keys::macetaNumeroColor(0)), "0.8#0.5#0.25#1");
    EXPECT_EQ(d.Sr->colour(), kDefaultColour);

    // Index into the decoration list, then red, green and blue. Whatever follows is ignored, so
    // alpha is 1 despite the 0.2, and the trailing word does no harm.
    ts.store->setString(keys::macetaNumeroDeco(0, 2), "0#1#0.5#0#0.2#more");
    // The fourth number is not used either: the pot's alpha stays 1, not 0.4.
    ts.store->setString(keys::macetaNumeroColor(0), "0.1#0.2#0.3#0.4");
    d.Actualizar();
    EXPECT_EQ(d.DecoImage2->sprite(), decoSprite);
    EXPECT_EQ(d.DecoImage2->colour(), (Colour{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(d.DecoImage1->sprite(), nullptr);
    EXPECT_EQ(d.Sr->colour(), (Colour{0.1f, 0.2f, 0.3f, 1.0f}));

    // A lone "0" means no decoration, whereas "0#1#0.5#0" means entry 0 of the list with a tint.
    // The separators make the difference, not the number.
    ts.store->setString(keys::macetaNumeroDeco(0, 2), "0");
    d.Actualizar();
    EXPECT_EQ(d.DecoImage2->sprite(), nullptr);
    EXPECT_EQ(d.DecoImage2->colour(), (Colour{1.0f, 0.5f, 0.0f, 1.0f})); // the tint stays
    EXPECT_EQ(warnings(), 0);
}

TEST_F(DateMacetasTest, UnreadableDecorationOrColourShowsNothingAndWarnsOncePerText) {
    frames(1);
    DateMacetas& d = *pots[0];
    // Readable texts first, so that there is a shown decoration and a known colour for the bad
    // texts to act on.
    ts.store->setString(keys::macetaNumeroDeco(0, 1), "0#1#0.5#0#1");
    ts.store->setString(keys::macetaNumeroColor(0), "0.1#0.2#0.3#1");
    d.Actualizar();
    const Colour decoTint = d.DecoImage1->colour();
    const Colour potTint = d.Sr->colour();

    // In turn: an index past the one-entry list, a negative index, an index that is no number, a
    // missing channel, a channel that is not finite, and an empty text.
    const std::string badDecos[] = {"1#1#1#1", "-1#1#1#1", "x#1#1#1", "0#1#1", "0#1#nan#1", ""};
    const std::string badColours[] = {"0.5#0.5", "0.5#zz#0.5#1", "", "#"};
    int expected = 0;
    for (const auto& text : badDecos) {
        ts.store->setString(keys::macetaNumeroDeco(0, 1), text);
        d.Actualizar();
        // The second refresh meets the same text and must stay silent, or a bad key would add a
        // warning on each refresh.
        d.Actualizar();
        EXPECT_EQ(d.DecoImage1->sprite(), nullptr) << text;
        // A bad text removes the sprite but leaves the tint of the last good one.
        EXPECT_EQ(d.DecoImage1->colour(), decoTint) << text;
        EXPECT_EQ(warnings(), ++expected) << text;
        EXPECT_TRUE(ts.log.contains(text));
        ts.store->setString(keys::macetaNumeroDeco(0, 1), "0#1#0.5#0#1");
        d.Actualizar(); // a good text shows again
        EXPECT_EQ(d.DecoImage1->sprite(), decoSprite);
    }
    // The decoration key holds a good text by now, so each new warning comes from the colour.
    // Unlike a decoration, the colour has nothing to hide: the pot keeps the last one that could
    // be read.
    for (const auto& text : badColours) {
        ts.store->setString(keys::macetaNumeroColor(0), text);
        d.Actualizar();
        d.Actualizar();
        EXPECT_EQ(d.Sr->colour(), potTint) << text;
        EXPECT_EQ(warnings(), ++expected) << text;
    }
}

TEST_F(DateMacetasTest, PeriodicSaveFallsOneFrameTimePerRefreshAndRestartsFromZero) {
    // A quarter is exact in binary, so the countdown has no rounding error and the number of
    // refreshes can be tested exactly.
    frames(1, 0.25); // every refresh now takes 0.25 off the countdown, which starts at 1
    DateMacetas& d = *pots[0];
    // Returns which refresh wrote the record, counted from 1, or -1 when 100 refreshes bring no
    // save, so that a missing save fails the test instead of hanging it.
    const auto refreshesUntilSave = [&] {
        for (int n = 1; n <= 100; ++n) {
            const std::string before = record(0);
            // Without this a save of unchanged values would write the same text and go unnoticed.
            ts.clock.advanceSeconds(1.0); // each save carries a new time
            d.Actualizar();
            if (record(0) != before)
                return n;
        }
        return -1;
    };
    // After 16 refreshes the value is exactly -3, which is not yet below the limit.
    EXPECT_EQ(refreshesUntilSave(), 17); // 1 - 17 * 0.25 = -3.25 is the first below -3
    EXPECT_EQ(d.Time_Save, 0.0f);
    // 0 - 12 * 0.25 = -3 still waits, and the 13th refresh reaches -3.25.
    EXPECT_EQ(refreshesUntilSave(), 13); // from 0, not from the start value
}

TEST_F(DateMacetasTest, HarvestAndColourEffectsPlayUnderThePot) {
    frames(1);
    DateMacetas& d = *pots[2];
    d.EffectHavesth();
    SceneObject* harvest = d.object().findChild("Cosecha");
    ASSERT_NE(harvest, nullptr);
    // Only y is set by the pot; x and z are the template's offset.
    EXPECT_EQ(harvest->transform().localPosition(), glm::vec3(0.5f, 2.38f, -0.25f));
    // The harvest effect takes its colour from the pot's ColorHavehts; the painting effect below
    // takes the one passed in.
    EXPECT_EQ(harvest->getComponent<SpriteRenderer>()->materialColour("_EmisColor"),
              kHarvestColour);
    EXPECT_EQ(effects->clip(), harvestClip);
    EXPECT_TRUE(effects->isPlaying());

    const Colour orange{1.0f, 0.5f, 0.0f, 1.0f};
    d.EffectColorChangue(orange);
    SceneObject* paint = d.object().findChild("Pintura");
    ASSERT_NE(paint, nullptr);
    // Painting leaves the template's position as it is, with y at 0.
    EXPECT_EQ(paint->transform().localPosition(), glm::vec3(0.5f, 0.0f, -0.25f));
    EXPECT_EQ(paint->getComponent<SpriteRenderer>()->materialColour("_EmisColor"), orange);
    // Both effects share one source, so the later clip has replaced the harvest clip.
    EXPECT_EQ(effects->clip(), colourClip);
    EXPECT_TRUE(effects->isPlaying());
    EXPECT_TRUE(ts.log.contains("Yeah ! my color changed  ....  ID: 2"));
}

TEST_F(DateMacetasTest, SecondPlantingOfAPotIsRefusedUntilItsPlantIsGone) {
    for (int gap : {0, 1, 2}) {
        frames(1);
        DateMacetas& d = *pots[0];
        d.Plantar(0);
        frames(gap);
        ts.clock.advanceSeconds(1.0);
        d.Plantar(1); // merely saves
        EXPECT_EQ(fields(record(0))[1], "0") << gap;
        // Enough frames for a second plant, had one been made, to start and be counted.
        frames(3);
        ASSERT_EQ(plantsIn(0).size(), 1u) << gap;
        EXPECT_EQ(plantsIn(0)[0]->ID, 0);

        // Unplant and plant again within one frame: the old plant is gone at once.
        d.Desplantar();
        d.Plantar(1);
        frames(1);
        ASSERT_EQ(plantsIn(0).size(), 1u) << gap;
        EXPECT_EQ(plantsIn(0)[0]->ID, 1);
        // Clears the pot for the next gap. `d` refers to the scene destroyed here, so it must not
        // be used after this call.
        fresh();
    }
}

TEST_F(DateMacetasTest, SavesComeFromTheLivePlantAlsoWhenTheGameCloses) {
    for (int gap : {0, 1, 2}) {
        frames(1);
        pots[0]->Plantar(0);
        frames(gap);
        // The plant must be reachable even with a gap of 0, before it has run a frame; otherwise
        // closing straight after planting would have nothing to save.
        Planta* p = pots[0]->livePlant();
        ASSERT_NE(p, nullptr) << gap;
        EXPECT_EQ(pots[0]->MacetaPlant->livePlant(), p);
        // Written straight into the plant with no save after it, so only the closing save in
        // restart() can carry these values over.
        p->NivelAgua = 42.0f; // watered since the last save
        p->VidaPlanta = 77.0f;
        restart();
        frames(1);
        ASSERT_EQ(plantsIn(0).size(), 1u);
        // No time passes in this restart, and the single frame restores the plant without running
        // it, so the values must match exactly.
        EXPECT_EQ(plantsIn(0)[0]->NivelAgua, 42.0f) << gap;
        EXPECT_EQ(plantsIn(0)[0]->VidaPlanta, 77.0f) << gap;
        // Leaves an empty pot for the next gap, since planting in an occupied one is refused.
        pots[0]->Desplantar();
        restart();
    }
}

TEST_F(DateMacetasTest, RecordStaysAsLoadedUntilTheRestoredPlantHasRun) {
    frames(1);
    pots[0]->Plantar(0);
    frames(3);
    // At 0.1 water per second, 1500 s take 150 from a level near 100, so the restored value lies
    // around -50. Saving it before the plant has clamped it would put that into the record.
    restart(1500.0); // restored dry and overgrown: raw values until the first frame clamps
    const std::string loaded = record(0);

    // 0 frames: the pot has not started; 1 frame: its plant is restored but has not run.
    for (int gap : {0, 1}) {
        frames(gap);
        ts.clock.advanceSeconds(1.0);
        // Three ways to write are tried in a row: the closing save, a direct save and a planting.
        // The clock has moved, so a write by any of them would change the text.
        scene->notifyClosing();
        pots[0]->GuardarMacetaActual();
        pots[0]->Plantar(1);
        EXPECT_EQ(record(0), loaded) << gap;
    }
    // With a frame time of 0 the plant clamps its values but does not grow or dry further, which
    // keeps the expected numbers simple.
    frames(1, 0.0); // the restored plant's first frame step, advancing nothing
    ASSERT_EQ(plantsIn(0).size(), 1u);
    scene->notifyClosing();
    const std::vector<std::string> saved = fields(record(0));
    EXPECT_EQ(saved[3], "100"); // clamped life and water, the factor of a dry plant
    EXPECT_EQ(saved[4], "0");
    EXPECT_EQ(saved[6], "10");
    // 1500 s after 10:00:00 is 10:25:00, and the two rounds above add one second each.
    EXPECT_EQ(saved[7], "2021-03-07 10:25:02");
}

TEST_F(DateMacetasTest, ReviveWorksRightAfterAStart) {
    frames(1);
    pots[0]->Plantar(0);
    frames(1);
    // Life at 0 makes the plant wither in its next frame step, not at once, hence the frame before
    // the check.
    pots[0]->livePlant()->VidaPlanta = 0.0f;
    frames(1);
    ASSERT_TRUE(pots[0]->livePlant()->Muerta);
    restart();
    const std::string loaded = record(0);

    frames(1); // restored, not withered until its first frame step: nothing to revive
    // Moves the save time on, so that an unwanted save by Revivir would show in the record.
    ts.clock.advanceSeconds(1.0);
    pots[0]->Revivir();
    EXPECT_EQ(record(0), loaded);

    frames(1); // withered now; no refresh has run, so the pot's own reference is empty
    EXPECT_FALSE(pots[0]->PlantaInterna);
    // Must find the plant without the pot's own reference, which is still empty at this point.
    pots[0]->Revivir();
    Planta* p = pots[0]->livePlant();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->VidaPlanta, 100.0f);
    EXPECT_EQ(p->NivelAgua, 100.0f);
    EXPECT_EQ(fields(record(0))[3], "100");

    // Revivir restores the values at once, but the withered state is only taken back in the
    // plant's next frame step.
    frames(1);
    EXPECT_FALSE(p->Muerta);
    const std::string revived = record(0);
    ts.clock.advanceSeconds(1.0);
    pots[0]->Revivir(); // a living plant is not revived again
    EXPECT_EQ(record(0), revived);
}

TEST_F(DateMacetasTest, UnreadableRecordStartsEmptyWarnsAndIsKeptUntilThePotIsUsed) {
    const std::string t = "2021-03-07 09:00:00";
    // Builds a full record in which water, fertiliser, life factor and save time are always
    // readable, so each text below has exactly one defect and shows that this one is enough to
    // reject it.
    const auto rec = [&](std::string vacio, std::string id, std::string fin, std::string vida) {
        return vacio + kSep + id + kSep + fin + kSep + vida + kSep + "100" + kSep + "0" + kSep +
               "0.5" + kSep + t;
    };
    const std::string texts[] = {
        "True" + kSep + "0" + kSep + "x",              // too few fields
        rec("False", "0", "2021/3/7 10:1:40", "lots"), // a field that does not parse
        rec("False", "9", "2021/3/7 10:1:40", "100"),  // a kind outside the list
        rec("False", "-1", "2021/3/7 10:1:40", "100"), // likewise
        rec("False", "0", "2021/3/7 25:1:40", "100"),  // an end time that does not read
    };
    using Action = std::function<void(DateMacetas&)>;
    // Each is a deliberate use of the pot, which is what allows the kept record to be replaced.
    // The name labels failures and selects the expected outcome below.
    const std::pair<const char*, Action> actions[] = {
        {"Plantar", [](DateMacetas& d) { d.Plantar(1); }},
        {"Desplantar", [](DateMacetas& d) { d.Desplantar(); }},
        {"Revivir", [](DateMacetas& d) { d.Revivir(); }},
        {"AplicarAbono", [](DateMacetas& d) { d.AplicarAbono(10.0f); }},
    };
    for (const auto& text : texts) {
        for (const auto& [name, act] : actions) {
            // Every pair of text and action starts from a cleared store. The record is in place
            // before start(), so the pots find it as if left by an earlier session.
            scene.reset();
            ts.store->deleteAll();
            setRecord(text, 1);
            start(4, 0.0f);
            const int before = warnings();
            frames(2, 0.25); // 0.25 a refresh: the periodic save is due within 13 refreshes
            EXPECT_TRUE(plantsIn(1).empty()) << text;
            EXPECT_EQ(pots[1]->livePlant(), nullptr);
            // One warning for two frames: the record is reported when it is loaded, not on each
            // frame.
            EXPECT_EQ(warnings(), before + 1) << text;
            EXPECT_TRUE(ts.log.contains("pot 1"));
            EXPECT_TRUE(ts.log.contains(text));

            // Neither the periodic save, nor a direct save, nor closing writes over it.
            for (int i = 0; i < 20; ++i)
                pots[1]->Actualizar();
            pots[1]->GuardarMacetaActual();
            scene->notifyClosing();
            EXPECT_EQ(record(1), text) << text;
            frames(1);
            EXPECT_EQ(record(1), text);

            act(*pots[1]);
            scene->notifyClosing();
            // Any of the four actions must leave a record that can be read again, even Desplantar
            // and Revivir, which find no plant here.
            const auto now = Maceta::fromText(record(1));
            ASSERT_TRUE(now.has_value()) << name << ": " << text;
            // Only planting fills the pot; the other three leave it marked empty.
            EXPECT_EQ(now->Vacio, std::string(name) != "Plantar") << name;
            frames(2);
            EXPECT_EQ(plantsIn(1).size(), std::string(name) == "Plantar" ? 1u : 0u) << name;
        }
    }
}

TEST(PlantListsTest, LookupsOutsideTheListsAreNull) {
    TestServices ts;
    AllPlants plants;
    plants.Plantas.push_back(plantKind(0, ts.services()));
    EXPECT_NE(plants.plantTemplate(0), nullptr);
    EXPECT_EQ(plants.templatePlanta(0)->Seg_Crecer, 40);
    // Below the list, one past its single entry, and the largest id: both ends of the range check.
    for (std::int32_t id : {-1, 1, 2147483647}) {
        EXPECT_EQ(plants.plantTemplate(id), nullptr);
        EXPECT_EQ(plants.templatePlanta(id), nullptr);
    }
    AllSeed seeds;
    seeds.Seeds.emplace_back().Precio = 5.0f;
    EXPECT_EQ(seeds.seed(0)->Precio, 5.0f);
    EXPECT_EQ(seeds.seed(1), nullptr);
    EXPECT_EQ(seeds.seed(-1), nullptr);
}

} // namespace
} // namespace greenrow
