// The rectangles under a control take its band while it is hidden and give it back when it
// shows, from their own heights, however often it comes and goes.
#include "ui/CubreHueco.hpp"

#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

TEST(CubreHuecoTest, RectanglesGrowIntoTheBandOfAHiddenControlAndGiveItBack) {
    TestServices fakes;
    Scene scene{fakes.services()};
    SceneObject& window = scene.createObject("Ventana");
    SceneObject& strip = scene.createObject("Lugares", &window);
    UiRect& list = UiRect::on(scene.createObject("Lista", &window));
    list.size.y = -150.0f;
    UiRect& bar = UiRect::on(scene.createObject("Barra", &window));
    bar.size.y = -174.0f;
    CubreHueco& hueco = window.addComponent<CubreHueco>();
    hueco.Objeto = strip;
    hueco.Rects = {Ref<UiRect>(list), Ref<UiRect>(bar)};
    hueco.Alto = 66.0f;

    const struct {
        bool shown;
        float list, bar;
    } cases[] = {{true, -150, -174}, {false, -84, -108}, {false, -84, -108}, {true, -150, -174}};
    for (const auto& c : cases) {
        strip.setActive(c.shown);
        scene.step(0.016);
        EXPECT_FLOAT_EQ(list.size.y, c.list) << c.shown;
        EXPECT_FLOAT_EQ(bar.size.y, c.bar) << c.shown;
    }
    strip.destroy();
    scene.step(0.016);
    EXPECT_FLOAT_EQ(list.size.y, -84.0f); // a control gone for good leaves its band
}

} // namespace
} // namespace greenrow
