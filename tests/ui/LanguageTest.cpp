// The language selector writes "idioma" from its dropdown every frame and shows a stored
// language at creation; bilingual labels follow the stored language and keep their own text
// for any other value.
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/TextLabel.hpp"
#include "state/Keys.hpp"
#include "ui/SelectIdioma.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

struct LanguageTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
    Dropdown* dropdown = nullptr;
    TextLabel* label = nullptr;

    void build(int configuredIndex) {
        SceneObject& selector = scene.createObject("Idioma");
        dropdown = &selector.addComponent<Dropdown>();
        dropdown->options = {"Español", "English"};
        dropdown->setValueWithoutNotify(configuredIndex);
        selector.addComponent<SelectIdioma>().selector = *dropdown;
        SceneObject& text = scene.createObject("Texto");
        label = &text.addComponent<TextLabel>("scene text");
        text.addComponent<DoubleLenguageText>("Hola", "Hello");
    }
    std::string idioma() const { return fakes.store->getString(keys::kIdioma); }
};

TEST_F(LanguageTest, AFreshInstallSpeaksTheConfiguredLanguageFromTheFirstFrame) {
    build(1);
    scene.step(0.016);
    EXPECT_EQ(idioma(), "en");
    // The selector comes first in scene order, so the label reads English in that frame.
    EXPECT_EQ(label->text(), "Hello");
    dropdown->setValue(0);
    scene.step(0.016);
    EXPECT_EQ(idioma(), "es");
    EXPECT_EQ(label->text(), "Hola");
}

TEST_F(LanguageTest, AStoredLanguageWinsOverTheConfiguredIndex) {
    fakes.store->setString(keys::kIdioma, "es");
    build(1);
    scene.step(0.016);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(idioma(), "es");
}

TEST_F(LanguageTest, OtherValuesChangeNothing) {
    SceneObject& text = scene.createObject("Texto");
    TextLabel& only = text.addComponent<TextLabel>("scene text");
    text.addComponent<DoubleLenguageText>("Hola", "Hello");
    fakes.store->setString(keys::kIdioma, "fr");
    scene.step(0.016);
    EXPECT_EQ(only.text(), "scene text");
    fakes.store->deleteKey(keys::kIdioma);
    scene.step(0.016);
    EXPECT_EQ(only.text(), "scene text");
}

} // namespace
} // namespace greenrow
