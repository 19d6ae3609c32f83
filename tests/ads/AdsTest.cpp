// Advertising: the simulated service's timings and modes, and control_ads on it: the
// reward button, payment through the wallet, the 15-minute wait, the interstitial timer,
// a removed control that the service no longer calls, and the own promotion: on its timer,
// held back while the player is busy.
#include "ads/PantallaAnuncio.hpp"
#include "ads/PublicidadPropia.hpp"
#include "ads/SimulatedAdService.hpp"
#include "ads/control_ads.hpp"
#include "ads/publicidad_error.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/TextLabel.hpp"
#include "shop/Comprador.hpp"
#include "state/Keys.hpp"
#include "widgets/BloqueoDeFila.hpp"
#include "widgets/VentanaModal.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

using Result = AdListener::ShowResult;

// Keeps every report as a line.
struct Recorder : AdListener {
    std::vector<std::string> heard;
    void onAdReady(std::string_view id) override { heard.push_back("ready " + std::string(id)); }
    void onAdError(std::string_view) override { heard.push_back("error"); }
    void onAdStart(std::string_view id) override { heard.push_back("start " + std::string(id)); }
    // The result is kept as its number: the tests below expect 2 for a video watched to its end, 1
    // for a skipped one and 0 for a failed one.
    void onAdFinish(std::string_view id, Result r) override {
        heard.push_back("finish " + std::string(id) + " " + std::to_string(static_cast<int>(r)));
    }
};

// Steps of 0.25 add up exactly in binary, so 2.75 seconds is 11 steps and the tests can check the
// very step on which something happens.
void run(SimulatedAdService& ads, double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds; t += dt)
        ads.step(static_cast<float>(dt));
}

TEST(SimulatedAdServiceTest, ReadyAfterThreeSecondsAVideoOfFiveNoneReadyWhileShowing) {
    SimulatedAdService ads(SimulatedAdService::Mode::Ok);
    Recorder r;
    ads.addListener(r);
    ads.load("video");
    ads.load("videoRecompenza");
    // Eleven steps end one step short of the three seconds of loading, so nothing may be ready or
    // reported yet.
    run(ads, 2.75);
    EXPECT_FALSE(ads.isReady("video"));
    EXPECT_TRUE(r.heard.empty());
    run(ads, 0.25);
    EXPECT_TRUE(ads.isReady("video"));
    EXPECT_EQ(r.heard, (std::vector<std::string>{"ready video", "ready videoRecompenza"}));
    r.heard.clear();

    ads.show("video");
    EXPECT_TRUE(r.heard.empty()); // never from inside a game call
    // This video finished loading too; it reads as not ready only because the other one is on
    // screen.
    EXPECT_FALSE(ads.isReady("videoRecompenza"));
    run(ads, 4.75);
    EXPECT_EQ(r.heard, (std::vector<std::string>{"start video"}));
    // A quarter of a second is left of the five, and it counts as 1: the countdown rounds up.
    EXPECT_EQ(ads.secondsLeft(), 1);
    run(ads, 0.25);
    EXPECT_EQ(r.heard.back(), "finish video 2");
    EXPECT_FALSE(ads.showing());
    // No new load() is called: the service loads the shown video again by itself, and the three
    // seconds count from its finish.
    run(ads, 2.75);
    EXPECT_FALSE(ads.isReady("video"));
    run(ads, 0.25);
    EXPECT_TRUE(ads.isReady("video"));
}

// Four ways for a show to end without a reward, each checked by the last report heard. The skip
// and the back key must take effect within one step, a failing video ends after one second, and a
// video that never loaded reports a failed finish.
TEST(SimulatedAdServiceTest, SkipBackKeyNofillFailAndANotReadyShow) {
    struct Case {
        const char* name;
        SimulatedAdService::Mode mode;
        bool skip;
        bool back;
        double seconds;
        const char* last;
    };
    const Case cases[] = {
        {"skip", SimulatedAdService::Mode::Ok, true, false, 0.25, "finish videoRecompenza 1"},
        {"back", SimulatedAdService::Mode::Ok, false, true, 0.25, "finish videoRecompenza 1"},
        {"fail", SimulatedAdService::Mode::Fail, false, false, 1.0, "finish videoRecompenza 0"},
        {"nofill", SimulatedAdService::Mode::NoFill, false, false, 600.0,
         "finish videoRecompenza 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldKeysInput keys;
        SimulatedAdService ads(c.mode, &keys);
        Recorder r;
        ads.addListener(r);
        ads.load("videoRecompenza");
        // Ten minutes is far beyond the loading time, so a video still not ready at the end will
        // not come at all.
        run(ads, 600.0);
        EXPECT_EQ(ads.isReady("videoRecompenza"), c.mode != SimulatedAdService::Mode::NoFill);
        // Drops the reports of the loading, so that what remains belongs to the show alone.
        r.heard.clear();
        ads.show("videoRecompenza");
        if (c.skip)
            ads.skip();
        // Pressed only after show(), so the service meets the key while the video is up.
        keys.setHeld(Key::Escape, c.back);
        run(ads, c.seconds);
        ASSERT_FALSE(r.heard.empty());
        EXPECT_EQ(r.heard.back(), c.last);
        EXPECT_FALSE(ads.showing());
        if (c.mode == SimulatedAdService::Mode::Fail) {
            EXPECT_EQ(r.heard.size(), 3u); // start, error, finish failed after 1 s
        }
    }
}

// The member order matters. The service reads the fake input, wired copies the fakes' services and
// adds the ad service, and the scene is built on wired. Destruction runs the other way, so the
// scene and its components go while the service they registered with still exists.
struct ControlAdsTest : ::testing::Test {
    TestServices fakes;
    SimulatedAdService service{SimulatedAdService::Mode::Ok, &fakes.input};
    Services wired = [this] {
        Services s = fakes.services();
        s.ads = &service;
        return s;
    }();
    Scene scene{wired};
    control_ads* ads = nullptr;
    SceneObject* button = nullptr;
    SceneObject* error = nullptr;
    SceneObject* paid = nullptr;

    ControlAdsTest() {
        fakes.clock.set(*CalendarTime::fromCivil(2024, 5, 1, 10, 0, 0));
        fakes.store->setInt(keys::kDinero, 300);
        fakes.store->setInt(keys::kHojas, 0);
        SceneObject& o = scene.createObject("Publicidad");
        ads = &o.addComponent<control_ads>();
        auto& pe = o.addComponent<publicidad_error>();
        button = &scene.createObject("btn_video_recompenza");
        error = &scene.createObject("EGUI");
        paid = &scene.createObject("GUIBien");
        // All three start hidden, so a test that finds one active knows that control_ads or its
        // helper showed it.
        for (SceneObject* hidden : {button, error, paid})
            hidden->setActive(false);
        pe.EGUI = *error;
        pe.GUIBien = *paid;
        ads->pe = pe;
        ads->btn_video_recompenza = *button;
    }
    // The clock moves first, then the service, then the scene, so a report made by the service in
    // a frame is already known when the components run in that same frame.
    void frames(double seconds, double dt = 0.25) {
        for (double t = 0; t < seconds; t += dt) {
            fakes.clock.advanceSeconds(dt);
            service.step(static_cast<float>(dt));
            scene.step(dt);
        }
    }
    std::int32_t dinero() const { return fakes.store->getInt(keys::kDinero); }
    std::int32_t hojas() const { return fakes.store->getInt(keys::kHojas); }
};

TEST_F(ControlAdsTest, AWatchedRewardPaysOnceAndTheButtonStaysAwayFifteenMinutes) {
    // The button appears at the check after five seconds, not when the video becomes ready at
    // three: it is still hidden at 4.75 and shown by 5.25.
    frames(4.75);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(fakes.log.contains("el video esta listo"));
    frames(0.5);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(service.gameId().size(), 7u);
    EXPECT_FALSE(service.testMode());

    ads->video_recompenza();
    // Six seconds cover the five of the video and leave one for the reward: 300 + 100 money and 0
    // + 1 leaves.
    frames(6.0);
    EXPECT_EQ(dinero(), 400);
    EXPECT_EQ(hojas(), 1);
    EXPECT_TRUE(paid->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    // The wait began when the video finished, about a second before this line. 840 seconds more
    // stay below the 900 of the wait, and the 61 after them go past it.
    frames(14 * 60.0, 1.0);
    EXPECT_FALSE(button->activeSelf());
    frames(61.0, 1.0);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(paid->activeSelf()); // closed by its own button only
}

TEST_F(ControlAdsTest, SkippedFailedOrNotReadyPaysNothing) {
    frames(5.25);
    ads->video_recompenza();
    frames(0.5);
    // Held for a single frame half a second into the video, which skips it: the button stays
    // hidden for now, but no error window opens.
    fakes.input.setHeld(Key::Escape, true);
    frames(0.25);
    fakes.input.setHeld(Key::Escape, false);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(error->activeSelf());
    // Back at the next check, within 60 s of last being shown.
    frames(60.0);
    EXPECT_TRUE(button->activeSelf());

    ads->video_recompenza();
    ads->video_recompenza(); // already showing: not ready, the error window
    EXPECT_TRUE(error->activeSelf());
    // No frame has run since the two calls, so these balances cover the skipped video and the
    // refused second call; the video now showing has not ended.
    EXPECT_EQ(dinero(), 300);
    EXPECT_EQ(hojas(), 0);
}

TEST_F(ControlAdsTest, TheInterstitialAt240SecondsPaysNothingAndTouchesNoButton) {
    // The timer has to pass 240 seconds: at exactly 240 nothing shows, and the next quarter second
    // starts the video.
    frames(240.0);
    EXPECT_FALSE(service.showing());
    EXPECT_TRUE(button->activeSelf()); // shown since 5 s
    frames(0.25);
    EXPECT_TRUE(service.showing());
    frames(6.0);
    EXPECT_FALSE(service.showing());
    EXPECT_EQ(dinero(), 300);
    // The end of an interstitial does not start the fifteen-minute wait, which would have hidden
    // the button.
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(paid->activeSelf());
    EXPECT_FALSE(error->activeSelf());
    // The next one 480 s after the first was shown.
    frames(474.0);
    // The first one started at 240.25, and 240.25 + 6 + 474 = 720.25 is exactly 480 seconds later.
    // As with the first, it takes one more frame.
    EXPECT_FALSE(service.showing());
    frames(0.25);
    EXPECT_TRUE(service.showing());
}

TEST_F(ControlAdsTest, ARemovedControlLeavesTheServiceAndNoServiceDoesNothing) {
    frames(0.25);
    EXPECT_EQ(service.listenerCount(), 1u);
    ads->object().destroy();
    // Long enough for the three seconds of loading to end after the control is gone.
    frames(10.0); // a ready report would reach a dead listener
    EXPECT_EQ(service.listenerCount(), 0u);

    // This scene gets the plain fakes, without the ad service that wired adds.
    Scene bare{fakes.services()};
    auto& lonely = bare.createObject("Publicidad").addComponent<control_ads>();
    // 300 seconds, past the 240 at which an interstitial would be due, so the timer also runs out
    // with no service to call.
    for (int i = 0; i < 1200; ++i)
        bare.step(0.25);
    lonely.video_recompenza();
    EXPECT_EQ(dinero(), 300);
}

TEST_F(ControlAdsTest, TheOverlayFollowsTheVideoAndSkips) {
    SceneObject& anuncio = scene.createObject("Anuncio");
    auto& overlay = anuncio.addComponent<PantallaAnuncio>();
    // The panel is an object of its own below the overlay's, so hiding it leaves the overlay's
    // object active to show it again.
    SceneObject& panel = scene.createObject("Panel", &anuncio);
    auto& cuenta = scene.createObject("Cuenta", &panel).addComponent<TextLabel>();
    overlay.Panel = panel;
    overlay.Cuenta = cuenta;
    frames(5.25);
    EXPECT_FALSE(panel.activeSelf());
    ads->video_recompenza();
    frames(1.0);
    EXPECT_TRUE(panel.activeSelf());
    // One of the five seconds has passed, so four are left.
    EXPECT_EQ(cuenta.text(), "4");
    overlay.Saltar();
    frames(0.25);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(dinero(), 300);
}

TEST(PublicidadPropiaTest, ShowsEveryIntervalOrOnce) {
    // The same 1000 seconds are played with and without UnaSolaVez, each time in a new scene.
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once);
        TestServices fakes;
        Scene scene{fakes.services()};
        SceneObject& promo = scene.createObject("Promo");
        promo.setActive(false);
        auto& own = scene.createObject("Propia").addComponent<PublicidadPropia>();
        own.ObjectShow = promo;
        own.UnaSolaVez = once;
        int showings = 0;
        for (int i = 0; i < 4 * 1000; ++i) { // 1000 s
            scene.step(0.25);
            // The promotion is closed in the frame it is seen; left open, it would be counted
            // again in each later frame.
            if (promo.activeSelf()) {
                ++showings;
                promo.setActive(false); // its close button
            }
        }
        // Three showings in 1000 seconds put the interval above 250 seconds and at about 333 at
        // most.
        EXPECT_EQ(showings, once ? 1 : 3);
    }
}

TEST(PublicidadPropiaTest, AShowingWaitsForAPurchaseBubbleAndForAnOpenWindow) {
    // The three things that hold the promotion back: a customer's visible purchase bubble, an
    // active VentanaModal and an active BloqueoDeFila. Each gets its own scene and the same
    // timeline.
    enum class Blocker { Bubble, Window, RowLock };
    for (const Blocker blocker : {Blocker::Bubble, Blocker::Window, Blocker::RowLock}) {
        SCOPED_TRACE(static_cast<int>(blocker));
        TestServices fakes;
        Scene scene{fakes.services()};
        SceneObject& promo = scene.createObject("Promo");
        promo.setActive(false);
        SceneObject& busy = scene.createObject("Ocupado");
        SceneObject* shown = &busy; // what the player is looking at
        if (blocker == Blocker::Bubble) {
            // Only its bubble matters here: the customer itself never runs.
            auto& customer = busy.addComponent<Comprador>();
            customer.setEnabled(false);
            SceneObject& bubble = scene.createObject("Dialogo", &busy);
            customer.DialogoDeCompra = bubble;
            bubble.setActive(false);
            shown = &bubble;
        } else if (blocker == Blocker::Window) {
            busy.addComponent<VentanaModal>();
        } else {
            busy.addComponent<BloqueoDeFila>();
        }
        auto& own = scene.createObject("Propia").addComponent<PublicidadPropia>();
        own.ObjectShow = promo;
        // Counted in minutes: 1.0 gives the 60 seconds that the counter shows at the end of this
        // test.
        own.TiempoDeMuestreo = 1.0f;
        // Hidden, it holds nothing back: the first showing comes on time.
        shown->setActive(false);
        scene.step(0.25);
        for (int i = 0; i < 4 * 60; ++i)
            scene.step(0.25);
        // About 60 seconds have passed, one full interval, with the blocker present but hidden.
        EXPECT_TRUE(promo.activeSelf());
        promo.setActive(false);
        // Due at 120 s while the player is busy: it waits as long as that lasts.
        for (int i = 0; i < 4 * 50; ++i)
            scene.step(0.25);
        // About 110 seconds in, ten before the next showing is due, so the blocker is already up
        // when that moment comes.
        shown->setActive(true);
        for (int i = 0; i < 4 * 100; ++i)
            scene.step(0.25);
        // About 210 seconds in, some 90 past the due time, and still held back.
        EXPECT_FALSE(promo.activeSelf());
        shown->setActive(false);
        // One frame is enough once the blocker is hidden: the overdue showing is kept waiting, not
        // dropped, and no new interval has to pass first.
        scene.step(0.25);
        EXPECT_TRUE(promo.activeSelf());
        // The next interval counts from the late showing.
        EXPECT_FLOAT_EQ(own.TiempoDe, 60.0f);
    }
}

} // namespace
} // namespace greenrow
