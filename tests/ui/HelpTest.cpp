// Help mode and the help window: the toggle, indicators following "help" within a frame,
// texts taken once in the creation language, the window found when it is created after a
// button, and presses before that doing nothing.
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"
#include "ui/HelpAperture.hpp"
#include "ui/HelpButton.hpp"
#include "ui/VentanaHelp.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

// Button and window are built by separate helpers so that each test picks which exists first. The
// pointers stay null until the matching helper has run, and the scene owns what they point to.
struct HelpTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
    HelpButton* button = nullptr;
    SceneObject* indicator = nullptr;
    HelpAperture* toggle = nullptr;
    VentanaHelp* window = nullptr;
    TextLabel* title = nullptr;
    TextLabel* info = nullptr;
    SceneObject* panel = nullptr;

    // Puts the button and the help toggle on one object, with the indicator as an inactive child.
    // Each language has its own wording, so the text shown tells which one was chosen.
    void addButton() {
        SceneObject& b = scene.createObject("Ayuda");
        indicator = &scene.createObject("Actived", &b);
        indicator->setActive(false);
        button = &b.addComponent<HelpButton>();
        button->Actived = *indicator;
        button->titleEsp = "Regar";
        button->TitleIngles = "Water";
        button->HelpEspañol = "Da agua";
        button->HelpIngles = "Gives water";
        toggle = &b.addComponent<HelpAperture>();
    }
    // The component sits on the parent, which stays active, while showing and hiding apply to the
    // child panel. The panel can therefore start inactive without stopping the window's own
    // updates.
    void addWindow() {
        SceneObject& w = scene.createObject("Help");
        window = &w.addComponent<VentanaHelp>();
        title = &scene.createObject("Titulo", &w).addComponent<TextLabel>();
        info = &scene.createObject("Info", &w).addComponent<TextLabel>();
        panel = &scene.createObject("Panel", &w);
        panel->setActive(false);
        window->title = *title;
        window->Information = *info;
        window->windownsInfo = *panel;
    }
    // Help mode is the presence of the key, not its value: a stored 0 still counts as on.
    bool helpOn() const { return fakes.store->hasKey(keys::kHelp); }
};

TEST_F(HelpTest, ToggleAndCloseDriveTheIndicatorsAndAStartEndsHelpMode) {
    fakes.store->setInt(keys::kHelp, 0); // left on by the last run
    addButton();
    addWindow();
    scene.step(0.016);
    EXPECT_FALSE(helpOn());
    EXPECT_EQ(window->object().tag(), "help");

    toggle->aperturarHelp();
    EXPECT_EQ(fakes.store->getInt(keys::kHelp), 0);
    // The toggle call changes the stored key; the indicator is read only after a frame because it
    // follows that key in its update.
    scene.step(0.016);
    EXPECT_TRUE(indicator->activeSelf());
    toggle->aperturarHelp();
    scene.step(0.016);
    EXPECT_FALSE(indicator->activeSelf());

    // The second toggle removed the key, so this third one turns help on again. Opening and
    // closing the panel, and clearing the key, are checked without a frame in between; only the
    // indicator needs one.
    toggle->aperturarHelp();
    button->MostrarDatos();
    EXPECT_TRUE(panel->activeSelf());
    window->closehelp();
    EXPECT_FALSE(helpOn());
    EXPECT_FALSE(panel->activeSelf());
    scene.step(0.016);
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(HelpTest, TextsFollowTheLanguageOfCreationOnly) {
    struct Case {
        const char* idioma; // nullptr: no key
        const char* title;
        const char* info;
    };
    const Case cases[] = {
        {"es", "Regar", "Da agua"},
        {"en", "Water", "Gives water"},
        {"fr", "configured", "configured text"},
        {nullptr, "configured", "configured text"},
    };
    // Each case has its own services and scene, so no stored language or earlier window carries
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma ? c.idioma : "absent");
        TestServices local;
        Scene s{local.services()};
        // A null case leaves the key absent, which is tested apart from an unknown value such as
        // "fr"; both keep the configured texts.
        if (c.idioma)
            local.store->setString(keys::kIdioma, c.idioma);
        SceneObject& w = s.createObject("Help");
        auto& win = w.addComponent<VentanaHelp>();
        auto& t = s.createObject("T", &w).addComponent<TextLabel>();
        auto& i = s.createObject("I", &w).addComponent<TextLabel>();
        win.title = t;
        win.Information = i;
        auto& b = s.createObject("Ayuda").addComponent<HelpButton>();
        b.titleEsp = "Regar";
        b.TitleIngles = "Water";
        b.HelpEspañol = "Da agua";
        b.HelpIngles = "Gives water";
        b.title = "configured";
        b.HelpInformation = "configured text";
        // One frame is enough here because the window was created before the button, so it is
        // already tagged when the button looks for it. The language is also read in this frame:
        // the "es" case still shows "Regar" after the key changes to "en".
        s.step(0.016);
        local.store->setString(keys::kIdioma, "en"); // too late for this button
        b.MostrarDatos();
        EXPECT_EQ(t.text(), c.title);
        EXPECT_EQ(i.text(), c.info);
    }
}

TEST_F(HelpTest, UnsetTitlesReadAsQuestionMarks) {
    fakes.store->setString(keys::kIdioma, "en");
    addWindow();
    // TitleIngles keeps its default here, and the stored "en" selects it, so the window shows the
    // placeholder.
    auto& b = scene.createObject("Ayuda").addComponent<HelpButton>();
    scene.step(0.016);
    b.MostrarDatos();
    EXPECT_EQ(title->text(), "¿?");
}

TEST_F(HelpTest, AWindowCreatedLaterIsFoundAndAnEarlyPressDoesNothing) {
    fakes.store->setString(keys::kIdioma, "es");
    addButton();
    scene.step(0.016);
    button->MostrarDatos(); // no window yet
    addWindow();
    // The button precedes the window in the scene, so in this frame it searches before the tag
    // exists and needs the next frame to succeed.
    scene.step(0.016); // the window tags itself
    scene.step(0.016); // the button finds it
    button->MostrarDatos();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(title->text(), "Regar");
}

} // namespace
} // namespace greenrow
