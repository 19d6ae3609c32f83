// The seed list's scroll thumb spans the part of the list in view, moves with the scroll,
// and hides while the whole list fits.
#include "ui/BarraDeLista.hpp"

#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

namespace greenrow {
namespace {

TEST(BarraDeListaTest, ThumbSpansTheViewAndHidesWhenAllFits) {
    TestServices fakes;
    Scene scene{fakes.services()};
    ScrollList& list = scene.createObject("Lista").addComponent<ScrollList>();
    SceneObject& track = scene.createObject("Barra");
    UiRect& thumb = UiRect::on(scene.createObject("Pulgar", &track));
    BarraDeLista& bar = track.addComponent<BarraDeLista>();
    bar.Lista = list;
    bar.Pulgar = thumb;

    struct Case {
        float view, overflow, scroll;
        bool shown;
        float bottom, top; // anchors, 0 at the list's foot
    };
    const Case cases[] = {
        {0, 0, 0, false, 0, 0},         // never drawn yet
        {400, 0.2f, 0, false, 0, 0},    // fits but for a rounding
        {400, 1200, 0, true, 0.75f, 1}, // a quarter in view, at the top
        {400, 1200, 600, true, 0.375f, 0.625f},
        {400, 1200, 1200, true, 0, 0.25f}, // at the end
        {400, 1200, 5000, true, 0, 0.25f}, // past the end counts as the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll);
        list.viewHeight = c.view;
        list.overflow = c.overflow;
        list.scroll = c.scroll;
        scene.step(0.016);
        EXPECT_EQ(thumb.object().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(thumb.anchorMin.y, c.bottom);
            EXPECT_FLOAT_EQ(thumb.anchorMax.y, c.top);
        }
    }
}

} // namespace
} // namespace greenrow
