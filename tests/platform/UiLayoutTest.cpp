// Interface layout on real screens: anchored rectangles at the reference size and on a wide
// phone, scroll lists stacking and clipping their rows, and hit areas (small controls are
// hit over a finger's width, and what is drawn on top is hit first), and overlays laid out
// above everything, covering the screen for hits.
#include "platform/sdl/UiLayout.hpp"

#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollList.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace greenrow {
namespace {

struct Anchoring {
    std::string name;
    glm::vec2 anchorMin, anchorMax, pivot, offset, size;
    ScreenRect at1280x720;
    ScreenRect at2400x1080;
};

TEST(UiLayoutTest, AnchorsFollowTheRealScreenAndSizesScaleByTheShorterFit) {
    // At 2400x1080 the scale is min(2400/1280, 1080/720) = 1.5.
    const Anchoring cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {540, 310, 200, 100},
         {1050, 465, 300, 150}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {200, 100},
         {1060, 20, 200, 100},
         {2070, 30, 300, 150}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {16, 16},
         {120, 60},
         {16, 644, 120, 60},
         {24, 966, 180, 90}},
        {"top bar stretched across",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {-40, 80},
         {20, 0, 1240, 80},
         {30, 0, 2340, 120}},
        {"right column stretched down",
         {1, 0},
         {1, 1},
         {1, 0.5f},
         {-10, 0},
         {100, -20},
         {1170, 10, 100, 700},
         {2235, 15, 150, 1050}},
        {"whole screen",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1280, 720},
         {0, 0, 2400, 1080}},
    };
    TestServices fakes;
    Scene scene(fakes.services());
    for (const auto& c : cases) {
        UiRect& rect = UiRect::on(scene.createObject(c.name));
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.offset = c.offset;
        rect.size = c.size;
        const UiLayout reference(1280, 720);
        const UiLayout phone(2400, 1080);
        EXPECT_EQ(reference.resolve(rect, reference.screen()), c.at1280x720) << c.name;
        EXPECT_EQ(phone.resolve(rect, phone.screen()), c.at2400x1080) << c.name;
    }
}

TEST(UiLayoutTest, ChildrenResolveInsideTheirParentAndSiblingsDrawByLayer) {
    TestServices fakes;
    Scene scene(fakes.services());
    SceneObject& canvas = scene.createObject("Canvas"); // no rectangle: passes the screen on
    SceneObject& panel = scene.createObject("Panel", &canvas);
    UiRect& pr = UiRect::on(panel);
    pr.size = {400, 300};
    SceneObject& front = scene.createObject("Front", &panel);
    UiRect& fr = UiRect::on(front);
    fr.layer = 2;
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 0};
    fr.pivot = {0.5f, 0};
    fr.size = {-20, 50};
    SceneObject& back = scene.createObject("Back", &panel);
    UiRect::on(back).size = {10, 10};
    SceneObject& hidden = scene.createObject("Hidden", &panel);
    UiRect::on(hidden);
    hidden.setActive(false);

    const UiFrame frame = UiLayout(2400, 1080).layout(scene);
    ASSERT_EQ(frame.nodes.size(), 3u);
    EXPECT_EQ(frame.nodes[0].object, &panel);
    EXPECT_EQ(frame.nodes[1].object, &back);
    EXPECT_EQ(frame.nodes[2].object, &front);
    EXPECT_EQ(frame.nodes[0].rect, (ScreenRect{900, 315, 600, 450}));
    // Stretched along the panel's bottom edge, 10 reference pixels in from each side.
    EXPECT_EQ(frame.nodes[2].rect, (ScreenRect{915, 690, 570, 75}));
    EXPECT_EQ(frame.nodes[2].depth, 1);
}

TEST(UiLayoutTest, ScrollListStacksItsRowsFromTheTopClipsThemAndLimitsTheScroll) {
    TestServices fakes;
    Scene scene(fakes.services());
    SceneObject& listObject = scene.createObject("Lista");
    UiRect& lr = UiRect::on(listObject);
    lr.size = {300, 200};
    ScrollList& list = listObject.addComponent<ScrollList>();
    list.padding = 10;
    list.spacing = 5;
    for (int i = 0; i < 4; ++i) {
        UiRect& row = UiRect::on(scene.createObject("Fila " + std::to_string(i), &listObject));
        row.anchorMin = {0, 0.5f};
        row.anchorMax = {1, 0.5f};
        row.size = {0, 60};
    }
    // Rows take 4 * 60 + 3 * 5 = 255 plus 20 of padding: 75 more than the list shows.
    list.scroll = 30;
    const UiFrame frame = UiLayout(1280, 720).layout(scene);
    ASSERT_EQ(frame.nodes.size(), 5u);
    const ScreenRect listRect{490, 260, 300, 200};
    EXPECT_EQ(frame.nodes[0].rect, listRect);
    EXPECT_FLOAT_EQ(frame.maxScroll(&list), 75.0f);
    for (int i = 0; i < 4; ++i) {
        const UiNode& row = frame.nodes[static_cast<std::size_t>(1 + i)];
        EXPECT_EQ(row.rect,
                  (ScreenRect{500, 270.0f - 30.0f + 65.0f * static_cast<float>(i), 280, 60}))
            << i;
        EXPECT_EQ(row.clip, listRect) << i;
    }
    // A scroll past the end lays out as the end.
    list.scroll = 500;
    const UiFrame past = UiLayout(1280, 720).layout(scene);
    EXPECT_FLOAT_EQ(past.nodes[1].rect.y, 270.0f - 75.0f);
}

// At a larger text size a list's entries, and what they hold, grow taller by it (the list
// scrolls further to show them); the list itself and what lies outside lists keep their size.
TEST(UiLayoutTest, ListEntriesGrowWithTheTextSize) {
    TestServices fakes;
    Scene scene(fakes.services());
    SceneObject& listObject = scene.createObject("Lista");
    UiRect::on(listObject).size = {300, 200};
    ScrollList& list = listObject.addComponent<ScrollList>();
    list.padding = 0;
    list.spacing = 5;
    SceneObject& outside = scene.createObject("Fuera");
    UiRect::on(outside).size = {100, 40};
    for (int i = 0; i < 3; ++i) {
        SceneObject& row = scene.createObject("Fila " + std::to_string(i), &listObject);
        UiRect& rr = UiRect::on(row);
        rr.anchorMin = {0, 1};
        rr.anchorMax = {1, 1};
        rr.size = {0, 60};
        // A name along the entry's top edge.
        UiRect& nr = UiRect::on(scene.createObject("Nombre", &row));
        nr.anchorMin = {0, 1};
        nr.anchorMax = {1, 1};
        nr.pivot = {0.5f, 1};
        nr.offset = {0, -10};
        nr.size = {0, 20};
    }
    scene.setTextScale(1.5f);
    const UiFrame frame = UiLayout(1280, 720).layout(scene);
    EXPECT_FLOAT_EQ(frame.textScale, 1.5f);
    ASSERT_EQ(frame.nodes.size(), 8u);
    EXPECT_EQ(frame.nodes[0].rect, (ScreenRect{490, 260, 300, 200}));
    // Three entries of 90 and two gaps of 5: 80 more than the list shows.
    EXPECT_FLOAT_EQ(frame.maxScroll(&list), 80.0f);
    for (int i = 0; i < 3; ++i) {
        const float top = 260.0f + 95.0f * static_cast<float>(i);
        EXPECT_EQ(frame.nodes[static_cast<std::size_t>(1 + 2 * i)].rect,
                  (ScreenRect{490, top, 300, 90}));
        EXPECT_EQ(frame.nodes[static_cast<std::size_t>(2 + 2 * i)].rect,
                  (ScreenRect{490, top + 15, 300, 30}));
    }
    EXPECT_EQ(frame.nodes[7].rect, (ScreenRect{590, 340, 100, 40}));
}

// A caption's text keeps clear of the icon and switch in its line (a centred one by the
// same on both sides), not of a backing behind it or a badge above its middle; a left-aligned
// label notes the right-aligned one it shares its line with.
TEST(UiLayoutTest, TextKeepsClearOfTheIconsBesideIt) {
    TestServices fakes;
    Scene scene(fakes.services());
    const auto sprite = std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1});
    SceneObject& button = scene.createObject("Boton");
    UiRect::on(button).size = {400, 60};
    button.addComponent<Button>();
    auto child = [&](const char* name, glm::vec2 offset, glm::vec2 size) -> SceneObject& {
        SceneObject& o = scene.createObject(name, &button);
        UiRect& r = UiRect::on(o);
        r.offset = offset;
        r.size = size;
        return o;
    };
    SceneObject& caption = child("Texto", {0, 0}, {400, 60});
    caption.addComponent<TextLabel>("Modo ayuda");
    child("Icono", {-170, 0}, {40, 40}).addComponent<Image>(sprite);     // 450..490 across
    child("Interruptor", {150, 0}, {60, 36}).addComponent<Image>(sprite); // 760..820
    child("Fondo", {0, 0}, {400, 60}).addComponent<Image>(sprite);
    child("Insignia", {190, 24}, {30, 20}).addComponent<Image>(sprite);
    SceneObject& count = child("Cuenta", {150, 0}, {200, 60});
    count.addComponent<TextLabel>("0 / 300").align = TextLabel::Align::Right;
    SceneObject& name = child("Nombre", {-50, 0}, {300, 60});
    name.addComponent<TextLabel>("Aprendiz").align = TextLabel::Align::Left;

    const UiFrame frame = UiLayout(1280, 720).layout(scene);
    const UiNode* text = frame.find(&caption);
    ASSERT_NE(text, nullptr);
    // The switch reaches 80 into the caption from the right, and 3.6 of air.
    EXPECT_FLOAT_EQ(text->text.x, 440.0f + 83.6f);
    EXPECT_FLOAT_EQ(text->text.right(), 840.0f - 83.6f);
    EXPECT_EQ(text->text.h, 60.0f);
    const UiNode* left = frame.find(&name);
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->text.x, 490.0f + 4.0f);
    EXPECT_FLOAT_EQ(left->text.right(), 740.0f);
    ASSERT_GE(left->textBeside, 0);
    EXPECT_EQ(frame.nodes[static_cast<std::size_t>(left->textBeside)].object, &count);
    EXPECT_EQ(frame.find(&count)->textBeside, -1);
}

TEST(UiLayoutTest, HitsFindTheTopmostTargetAndSmallControlsAreFingerSized) {
    TestServices fakes;
    Scene scene(fakes.services());
    SceneObject& backdrop = scene.createObject("Fondo");
    UiRect::on(backdrop).size = {600, 400};
    backdrop.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));
    SceneObject& close = scene.createObject("Cerrar", &backdrop);
    UiRect::on(close).size = {20, 20};
    close.addComponent<Button>();
    SceneObject& empty = scene.createObject("Grupo"); // a rectangle with nothing drawn
    UiRect::on(empty).size = {1280, 720};

    const UiLayout layout(2400, 1080);
    const UiFrame frame = layout.layout(scene);
    const glm::vec2 centre(1200, 540);
    // 20 reference pixels is 30 on this screen, but the button is hit over 48 * 1.5 = 72.
    ASSERT_NE(frame.hitAt(centre + glm::vec2(34, 0)), nullptr);
    EXPECT_EQ(frame.hitAt(centre + glm::vec2(34, 0))->object, &close);
    EXPECT_EQ(frame.hitAt(centre + glm::vec2(40, 0))->object, &backdrop);
    // The empty full-screen group is drawn last but takes no presses.
    EXPECT_EQ(frame.hitAt({5, 5}), nullptr);
}

TEST(UiLayoutTest, OverlaysDrawAfterEverythingAndCoverTheScreenForHits) {
    TestServices fakes;
    Scene scene(fakes.services());
    // The loading screen sits early in the tree, inside a canvas, under a list even; the
    // panel after it has a high layer. Neither keeps the overlays from the top.
    SceneObject& canvas = scene.createObject("Canvas");
    SceneObject& listObject = scene.createObject("Lista", &canvas);
    UiRect::on(listObject).size = {300, 200};
    listObject.addComponent<ScrollList>();
    UiRect::on(scene.createObject("Fila", &listObject)).size = {0, 60};
    SceneObject& loading = scene.createObject("Carga", &listObject);
    UiRect& lr = UiRect::on(loading);
    lr.overlay = true;
    lr.layer = 1;
    lr.size = {100, 100};
    lr.offset = {400, 0};
    SceneObject& bar = scene.createObject("Barra", &loading);
    UiRect::on(bar).size = {40, 20};
    bar.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:bar", 1, 1}));
    SceneObject& advert = scene.createObject("Anuncio", &canvas);
    UiRect& ar = UiRect::on(advert);
    ar.overlay = true; // lower layer than the loading screen: beneath it
    ar.size = {0, 0};
    ar.anchorMin = {0, 0};
    ar.anchorMax = {1, 1};
    SceneObject& panel = scene.createObject("Panel");
    UiRect& pr = UiRect::on(panel);
    pr.layer = 30;
    pr.size = {600, 400};
    panel.addComponent<Image>(std::make_shared<Sprite>(Sprite{"ui:panel", 1, 1}));

    const UiFrame frame = UiLayout(1280, 720).layout(scene);
    std::vector<const SceneObject*> order;
    for (const UiNode& node : frame.nodes)
        order.push_back(node.object);
    EXPECT_EQ(order, (std::vector<const SceneObject*>{&listObject,
                                                      scene.findByPath("Canvas/Lista/Fila").front(),
                                                      &panel, &advert, &loading, &bar}));
    // Still placed within its parent, but not stacked as a row nor clipped by the list.
    const UiNode& carga = *frame.find(&loading);
    EXPECT_EQ(carga.rect, (ScreenRect{990, 310, 100, 100}));
    EXPECT_EQ(carga.clip, frame.screen);
    EXPECT_FLOAT_EQ(frame.maxScroll(listObject.getComponent<ScrollList>()), 0.0f);
    EXPECT_EQ(frame.topOverlay(), &carga);
    EXPECT_TRUE(frame.beneathOverlay(&panel));
    EXPECT_TRUE(frame.beneathOverlay(&advert));
    EXPECT_FALSE(frame.beneathOverlay(&bar));
    // The overlay's own parts are hit; anywhere else, on the panel or on nothing, the
    // overlay is, so nothing beneath can be.
    EXPECT_EQ(frame.hitAt(frame.find(&bar)->rect.centre())->object, &bar);
    EXPECT_EQ(frame.hitAt({640, 360})->object, &loading);
    EXPECT_EQ(frame.hitAt({5, 5})->object, &loading);

    // Hidden, it covers nothing.
    loading.setActive(false);
    advert.setActive(false);
    const UiFrame after = UiLayout(1280, 720).layout(scene);
    EXPECT_EQ(after.topOverlay(), nullptr);
    EXPECT_EQ(after.hitAt({640, 360})->object, &panel);
    EXPECT_EQ(after.hitAt({5, 5}), nullptr);
}

} // namespace
} // namespace greenrow
