// The loading screen on a scripted loader: shown at once, loading a tenth of a second
// later, one update per frame, the progress -> picture/bar/text table, a load done before
// the first poll, and an unknown scene hiding the screen.
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/TextLabel.hpp"
#include "ui/CargueLevel.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace greenrow {
namespace {

SpriteRef sprite(const char* name) {
    return std::make_shared<Sprite>(Sprite{name, 1.0f, 1.0f});
}

struct LoadingScreenTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
    CargueLevel* loading = nullptr;
    Image* img = nullptr;
    Scrollbar* bar = nullptr;
    TextLabel* text = nullptr;
    SceneObject* panel = nullptr;

    LoadingScreenTest() {
        SceneObject& root = scene.createObject("Cargue");
        loading = &root.addComponent<CargueLevel>();
        panel = &scene.createObject("Pantalla", &root);
        img = &scene.createObject("img", panel).addComponent<Image>();
        bar = &scene.createObject("bar", panel).addComponent<Scrollbar>();
        text = &scene.createObject("Progreso", panel).addComponent<TextLabel>("");
        panel->setActive(false);
        loading->s1 = sprite("s1");
        loading->s2 = sprite("s2");
        loading->s3 = sprite("s3");
        loading->s4 = sprite("s4");
        loading->img = *img;
        loading->bar = *bar;
        loading->Progreso = *text;
        loading->Active = *panel;
    }
    std::string picture() const { return img->sprite() ? img->sprite()->name : ""; }
};

TEST_F(LoadingScreenTest, ProgressTable) {
    struct Case {
        float progress;
        const char* before; // picture shown before this update
        const char* picture;
        float bar;
        const char* text;
    };
    const float nearest02 = 0.2f;
    const float nearest07 = 0.7f;
    const Case cases[] = {
        {0.0f, "", "s1", 0.0f, "0%"},     {0.45f, "s2", "s2", 0.5f, "50%"},
        {0.45f, "s3", "s3", 0.5f, "50%"}, {0.9f, "s1", "s4", 1.0f, "100%"},
        {1.0f, "s1", "s4", 1.0f, "100%"}, {-0.2f, "s3", "s1", 0.0f, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        img->setSprite(*c.before ? sprite(c.before) : nullptr);
        loading->showProgress(std::clamp(c.progress / 0.9f, 0.0f, 1.0f));
        EXPECT_EQ(picture(), c.picture);
        EXPECT_FLOAT_EQ(bar->size(), c.bar);
        EXPECT_EQ(text->text(), c.text);
    }
    // The floats nearest 0.2 and 0.7 lie above and below them once widened.
    loading->showProgress(nearest02);
    EXPECT_EQ(picture(), "s2");
    loading->showProgress(nearest07);
    EXPECT_EQ(picture(), "s3");
}

TEST_F(LoadingScreenTest, ShownAtOnceLoadingATenthLaterOneUpdatePerFrame) {
    scene.step(0.016); // created
    loading->ChargueLevel("Nursery");
    EXPECT_TRUE(panel->activeSelf());
    scene.step(0.05);
    EXPECT_TRUE(fakes.sceneLoader.requests.empty());
    scene.step(0.06);
    ASSERT_EQ(fakes.sceneLoader.requests.size(), 1u);
    auto& op = *fakes.sceneLoader.requests[0];
    EXPECT_EQ(op.name, "Nursery");
    EXPECT_EQ(text->text(), "0%"); // first poll in the frame the load starts
    op.progressValue = 0.45f;
    scene.step(0.016);
    EXPECT_EQ(text->text(), "50%");
    op.progressValue = 0.9f;
    scene.step(0.016);
    EXPECT_EQ(picture(), "s4");
    op.done = true;
    op.progressValue = 0.2f; // never shown: the routine ends on done
    scene.step(0.016);
    EXPECT_EQ(text->text(), "100%");
    // The delay is spent once: a second request loads in the next frame.
    loading->ChargueLevel("Inicio");
    scene.step(0.016);
    EXPECT_EQ(fakes.sceneLoader.requests.size(), 2u);
}

// Every request comes back already done, or already failed.
struct PresetLoader : ScriptedSceneLoader {
    bool done = false;
    bool failure = false;
    std::shared_ptr<SceneLoadOperation> loadScene(std::string_view name) override {
        auto op = ScriptedSceneLoader::loadScene(name);
        requests.back()->done = done;
        requests.back()->failure = failure;
        return op;
    }
};

TEST_F(LoadingScreenTest, ALoadDoneBeforeTheFirstPollShowsNothingAndAFailedOneHides) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        PresetLoader preset;
        preset.done = !fail;
        preset.failure = fail;
        Services s = fakes.services();
        s.sceneLoader = &preset;
        Scene other{s};
        auto& l = other.createObject("Cargue").addComponent<CargueLevel>();
        auto& label = other.createObject("Progreso").addComponent<TextLabel>("listo");
        SceneObject& screen = other.createObject("Pantalla");
        l.Progreso = label;
        l.Active = screen;
        other.step(0.016);
        l.ChargueLevel("Nursery");
        other.step(0.2);
        EXPECT_EQ(preset.requests.size(), 1u);
        EXPECT_EQ(label.text(), "listo");
        EXPECT_EQ(screen.activeSelf(), !fail);
        other.step(0.016);
        EXPECT_EQ(label.text(), "listo");
    }
}

} // namespace
} // namespace greenrow
