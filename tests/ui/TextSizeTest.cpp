// The player's text size: read from the store at every start (anything but a shipped size
// reads as 100 %), stepped 100 -> 125 -> 150 -> 100 by the settings' button, stored and
// handed to the scene at once, with the button's caption saying it in both languages.
#include "engine/SaveStore.hpp"
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "state/Keys.hpp"
#include "ui/TamanoTexto.hpp"
#include "widgets/DoubleLenguageText.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

TEST(TextSizeTest, StartsFromTheStoreAndReadsAnythingUnshippedAsTheDefault) {
    for (const auto& [stored, scale] : {std::pair{0, 1.0f}, std::pair{100, 1.0f},
                                        std::pair{125, 1.25f}, std::pair{150, 1.5f},
                                        std::pair{175, 1.0f}, std::pair{-150, 1.0f}}) {
        SCOPED_TRACE(stored);
        TestServices fakes;
        if (stored != 0)
            fakes.store->setInt(keys::kTamanoTexto, stored);
        Scene scene{fakes.services()};
        scene.createObject("Estado").addComponent<TamanoTexto>();
        scene.step(0.02);
        EXPECT_FLOAT_EQ(scene.textScale(), scale);
    }
}

TEST(TextSizeTest, TheButtonStepsStoresAndAppliesAtOnceWithItsCaption) {
    TestServices fakes;
    Scene scene{fakes.services()};
    SceneObject& caption = scene.createObject("Texto");
    DoubleLenguageText& both = caption.addComponent<DoubleLenguageText>("", "");
    TamanoTexto& size = scene.createObject("Estado").addComponent<TamanoTexto>();
    size.Texto = both;
    scene.step(0.02);
    EXPECT_EQ(both.Español, "Texto: 100 %");
    EXPECT_EQ(both.Ingles, "Text: 100 %");
    for (const auto& [percent, scale] :
         {std::pair{125, 1.25f}, std::pair{150, 1.5f}, std::pair{100, 1.0f}}) {
        size.Cambiar();
        EXPECT_EQ(fakes.store->getInt(keys::kTamanoTexto), percent);
        EXPECT_FLOAT_EQ(scene.textScale(), scale);
        EXPECT_EQ(both.Ingles, "Text: " + std::to_string(percent) + " %");
    }
    EXPECT_TRUE(keys::shapedLikeGameKey(keys::kTamanoTexto));
}

} // namespace
} // namespace greenrow
