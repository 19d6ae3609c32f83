// Popups on the back key, the question before quitting, links, the privacy window and
// tutorial across starts, configured events on showing and every frame, and screenshots at
// the first free number.
#include "engine/Animator.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Button.hpp"
#include "state/Keys.hpp"
#include "ui/AccionesSeecionActiva.hpp"
#include "ui/CloseBackButton.hpp"
#include "ui/IrURL.hpp"
#include "ui/PoliticasDePrivacidad.hpp"
#include "ui/SalirDelJuego.hpp"
#include "ui/TutorialTest.hpp"
#include "ui/screenshot.hpp"
#include "widgets/AtrasCierra.hpp"
#include "widgets/VentanaModal.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

// Runs interface components in a scene built on fake services and checks what a player would
// notice: which windows are visible, which links open, which pictures are asked for. Each test
// sets up objects, advances time only through scene->step, then reads the objects or the fakes.
// The store, input, browser and capture fakes live in the fixture rather than the scene, so they
// carry over when restart swaps the scene, and that is how a second start is played out.
// References into the old scene must not be used after that call.
struct ScreenTest : ::testing::Test {
    TestServices fakes;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(fakes.services());

    // CloseAutomatic is set before any frame runs, and the wanted visibility is applied last, once
    // the component is already in place.
    SceneObject& popup(const char* name, bool closeAutomatic, bool startsActive) {
        SceneObject& o = scene->createObject(name);
        o.addComponent<CloseBackButton>().CloseAutomatic = closeAutomatic;
        o.setActive(startsActive);
        return o;
    }
    void restart() { scene = std::make_unique<Scene>(fakes.services()); }
};

TEST_F(ScreenTest, PopupsHideWhenFirstActiveIfAskedAndAllCloseOnTheBackKey) {
    SceneObject& automatic = popup("Auto", true, false);
    SceneObject& kept = popup("Kept", false, false);
    SceneObject& open = popup("Open", false, true);
    // A frame passes with two popups still hidden. It must not count as the first activation of
    // the automatic one, which is expected to hide itself only after the setActive below.
    scene->step(0.016);
    EXPECT_TRUE(open.activeSelf());
    automatic.setActive(true);
    kept.setActive(true);
    scene->step(0.016);
    EXPECT_FALSE(automatic.activeSelf()); // hid itself on its first activation
    EXPECT_TRUE(kept.activeSelf());
    automatic.setActive(true); // the second time it stays
    scene->step(0.016);
    EXPECT_TRUE(automatic.activeSelf());

    // One held key and one frame must close all three together, so no popup may use up the key
    // before the others see it.
    fakes.input.setHeld(Key::Escape, true);
    scene->step(0.016);
    EXPECT_FALSE(automatic.activeSelf());
    EXPECT_FALSE(kept.activeSelf());
    EXPECT_FALSE(open.activeSelf());
}

// The title's question before quitting, on a window that a press opens and a press closes.
TEST_F(ScreenTest, TheBackKeyAsksBeforeQuittingOnlyWithNothingElseOpen) {
    SceneObject& pregunta = scene->createObject("PreguntaSalir");
    pregunta.addComponent<VentanaModal>();
    pregunta.setActive(false);
    // Another window that closes on the back key, and whose handling runs first.
    SceneObject& politicas = popup("Politicas", false, true);
    politicas.addComponent<VentanaModal>();
    auto& salir = scene->createObject("Estado").addComponent<SalirDelJuego>();
    salir.Ventana = pregunta;
    const auto press = [this] {
        fakes.input.setHeld(Key::Escape, true);
        for (int i = 0; i < 30; ++i) // held half a second: one press
            scene->step(1.0 / 60);
        fakes.input.setHeld(Key::Escape, false);
        scene->step(1.0 / 60);
    };
    scene->step(1.0 / 60);
    // The press that closes the other window asks nothing.
    press();
    EXPECT_FALSE(politicas.activeSelf());
    EXPECT_FALSE(pregunta.activeSelf());
    press();
    EXPECT_TRUE(pregunta.activeSelf());
    press(); // a second press is No
    EXPECT_FALSE(pregunta.activeSelf());
    press();
    salir.Quedarse();
    EXPECT_FALSE(pregunta.activeSelf());
    // With another window open the key is that window's.
    SceneObject& other = scene->createObject("Otra");
    other.addComponent<VentanaModal>();
    scene->step(1.0 / 60);
    press();
    EXPECT_FALSE(pregunta.activeSelf());
    other.setActive(false);
    scene->step(1.0 / 60);
    press();
    EXPECT_TRUE(pregunta.activeSelf());
    EXPECT_EQ(fakes.lifecycle.quitRequests, 0);
    salir.Salir();
    EXPECT_EQ(fakes.lifecycle.quitRequests, 1);
}

// A sliding panel closes on a press of the back key, a layer at a time: a window open over
// it takes the press first.
TEST_F(ScreenTest, TheBackKeyClosesASlidingPanelAfterTheWindowsOverIt) {
    SceneObject& panel = scene->createObject("Panel");
    Animator& slide = panel.addComponent<Animator>();
    panel.addComponent<AtrasCierra>().Anim = slide;
    SceneObject& window = popup("Ventana", false, true);
    window.addComponent<VentanaModal>();
    slide.setBool("Abierto", true);
    const auto press = [this] {
        fakes.input.setHeld(Key::Escape, true);
        for (int i = 0; i < 30; ++i)
            scene->step(1.0 / 60);
        fakes.input.setHeld(Key::Escape, false);
        scene->step(1.0 / 60);
    };
    scene->step(1.0 / 60);
    press();
    EXPECT_FALSE(window.activeSelf());
    EXPECT_TRUE(slide.getBool("Abierto"));
    press();
    EXPECT_FALSE(slide.getBool("Abierto"));
    // Closed, it stays closed: the key opens nothing.
    press();
    EXPECT_FALSE(slide.getBool("Abierto"));
}

TEST_F(ScreenTest, ALinkOpensOnceAndClosesItsPopupOrJustOpens) {
    SceneObject& window = popup("Ventana", false, true);
    SceneObject& link = scene->createObject("Link", &window);
    auto& button = link.addComponent<Button>();
    auto& url = link.addComponent<IrURL>();
    url.URLAccess = "https://example.org/privacidad";
    // The link is given its popup's close component, which is why pressing it also hides the
    // window. The second link further down leaves CBB unset and must still open its address.
    url.CBB = *window.getComponent<CloseBackButton>();
    auto& bare = scene->createObject("Bare").addComponent<Button>();
    // Stepping the scene with this component must simply do nothing, since it has no button to
    // listen to.
    scene->createObject("Bare").addComponent<IrURL>(); // no button on its object
    auto& alone = bare.object().addComponent<IrURL>();
    alone.URLAccess = "https://example.org/otro";
    // Two frames are run so that a handler added again on every frame would show up as a second
    // listener.
    scene->step(0.016);
    scene->step(0.016);
    EXPECT_EQ(button.onClick().listenerCount(), 1u);
    button.press();
    EXPECT_FALSE(window.activeSelf());
    bare.press();
    // Comparing the whole list checks the order and also that each press opened its address a
    // single time.
    EXPECT_EQ(fakes.browser.opened, (std::vector<std::string>{"https://example.org/privacidad",
                                                              "https://example.org/otro"}));
}

TEST_F(ScreenTest, AcceptingAndFinishingLastAcrossStartsClosingDoesNot) {
    struct Case {
        bool accept;
        bool finish;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.accept);
        // Both cases share one store, so it is emptied to keep the first case from influencing the
        // second. It is not emptied between the two starts of a case, because the second start has
        // to find what the first one saved.
        fakes.store->deleteAll();
        for (int start = 0; start < 2; ++start) {
            restart();
            SceneObject& ventana = scene->createObject("Politicas");
            auto& politicas = scene->createObject("Control").addComponent<PoliticasDePrivacidad>();
            politicas.Ventana = ventana;
            SceneObject& tutorial = scene->createObject("Tutorial");
            auto& tut = tutorial.addComponent<TutorialTest>();
            // A handle: a finished tutorial is gone once its first frame ends.
            const Ref<SceneObject> tutorialLeft(tutorial);
            scene->step(0.016);
            if (start == 0) {
                EXPECT_TRUE(ventana.activeSelf());
                EXPECT_TRUE(tutorialLeft);
                if (c.accept)
                    politicas.Aceptar();
                else
                    politicas.cerrar();
                if (c.finish)
                    tut.FinTutorial();
                // Accepting and plain closing look the same within the first start. The difference
                // shows only in the next one.
                EXPECT_FALSE(ventana.activeSelf());
            } else {
                // After {false, false} the window is back and the tutorial still exists. After
                // {true, true} the window is hidden and the tutorial object is gone, so its handle
                // converts to false.
                EXPECT_EQ(ventana.activeSelf(), !c.accept);
                EXPECT_EQ(static_cast<bool>(tutorialLeft), !c.finish);
            }
        }
    }
    // The store still holds the result of the last case, {true, true}. The exact saved numbers are
    // checked, so changing either one in the components fails here.
    EXPECT_EQ(fakes.store->getInt(keys::kAcceptPoliticas), 22);
    EXPECT_EQ(fakes.store->getInt(keys::kTutorialG), 9999999);
}

TEST_F(ScreenTest, EventsOnEveryShowingAndEveryFrame) {
    SceneObject& o = scene->createObject("Seccion");
    auto& acciones = o.addComponent<AccionesSeecionActiva>();
    int shown = 0;
    int frames = 0;
    acciones.OnEnableEvent.addConfigured([&] { ++shown; });
    acciones.UpdateEvent.addConfigured([&] { ++frames; });
    // Hidden before the first frame, the object must report neither a showing nor a frame for the
    // step that follows.
    o.setActive(false);
    scene->step(0.016);
    EXPECT_EQ(shown, 0);
    o.setActive(true);
    scene->step(0.016);
    scene->step(0.016);
    o.setActive(false);
    o.setActive(true);
    // The two showings are the one before the two steps and the off-and-on switch just above,
    // which needs no frame to count. The two frames are the steps run while shown; the earlier
    // hidden step adds nothing.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(frames, 2);
}

struct ShotTest : ScreenTest {
    void addTool() { scene->createObject("Fotos").addComponent<screenshot>(); }
    // Runs seconds / 0.25 frames with the key down, so 1.0 gives 4 frames and 1.25 gives 5. No
    // frame runs after the release, so two calls in a row look like one unbroken hold to the tool.
    void holdSpace(double seconds) {
        fakes.input.setHeld(Key::Space, true);
        // Quarter seconds are exact in binary, so the countdown crosses 0 where expected.
        for (double t = 0; t < seconds; t += 0.25)
            scene->step(0.25);
        fakes.input.setHeld(Key::Space, false);
    }
};

TEST_F(ShotTest, OnePictureASecondNoneInTheFirstAndEarlierNamesSkipped) {
    fakes.capture.succeed = true;
    fakes.capture.setPicturesFolder("shots");
    fakes.capture.taken = {"shots/Foto1.Png"}; // an earlier run's picture
    addTool();
    holdSpace(1.0);
    EXPECT_TRUE(fakes.capture.requested.empty());
    // Fifteen more frames make 19 in all. At five frames a picture, as the 1.25 second holds show,
    // that is room for three pictures; a fourth would need 20 frames.
    holdSpace(3.75);
    // Three pictures; the taken Foto1 was asked for and passed over.
    EXPECT_EQ(fakes.capture.requested,
              (std::vector<std::string>{"shots/Foto0.Png", "shots/Foto1.Png", "shots/Foto2.Png",
                                        "shots/Foto3.Png"}));
    // A new start counts from 0 again and finds its numbers taken.
    restart();
    addTool();
    fakes.capture.requested.clear();
    holdSpace(1.25);
    EXPECT_EQ(fakes.capture.requested.back(), "shots/Foto4.Png");
    // One picture preset above, three from the first start and one from the second.
    EXPECT_EQ(fakes.capture.taken.size(), 5u);
}

// The capture fake is left at its initial setting, under which the write fails, until succeed is
// switched on halfway.
TEST_F(ShotTest, AFailedWriteWarnsAndKeepsTheNumber) {
    fakes.capture.setPicturesFolder("shots");
    addTool();
    holdSpace(1.25);
    EXPECT_TRUE(fakes.log.contains("could not save the picture shots/Foto0.Png"));
    fakes.capture.succeed = true;
    fakes.capture.requested.clear();
    holdSpace(1.25);
    // The same name is asked for again and no other, so a failed write must not advance the
    // number.
    EXPECT_EQ(fakes.capture.requested, (std::vector<std::string>{"shots/Foto0.Png"}));
}

} // namespace
} // namespace greenrow
