// Interface control state: which presses and taps are taken, listener order, and the value
// rules of scrollbars, sliders, dropdowns and input fields (clamping, rounding, UTF-8 cuts,
// firing only on a real change).
#include "engine/Scene.hpp"
#include "engine/TestServices.hpp"
#include "engine/ValueEvent.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TouchSelectable.hpp"
#include "engine/ui/UiRect.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace greenrow {
namespace {

// Checks controls by driving them directly and comparing what they return, hold and announce.
// Buttons, selectables and rectangles need an object in a scene and use the fixture; the value
// controls stand alone on the stack. Listeners append to a vector or raise a counter, so a
// missing, repeated or wrongly valued notification shows up. The table tests build a new control
// for each row, so no state passes from one case to the next.
constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN equals nothing, itself included, so the tables use it only as an input and expect an
// ordinary number in return.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The scene is built from the fakes' services, so fakes must stay declared first: members are
// constructed in this order and destroyed in reverse.
struct UiControlsTest : ::testing::Test {
    TestServices fakes;
    Scene scene{fakes.services()};
};

TEST_F(UiControlsTest, ButtonTakesPressesOnlyWhenReachable) {
    SceneObject& panel = scene.createObject("Panel");
    SceneObject& object = scene.createObject("Regar", &panel);
    Button& button = object.addComponent<Button>();
    int clicks = 0;
    button.onClick().addConfigured([&] { ++clicks; });
    scene.step(1.0 / 60);

    EXPECT_TRUE(button.press());
    EXPECT_EQ(clicks, 1);

    // Each obstacle is applied alone and undone before the next, so a refusal has a single cause.
    // Removal cannot be undone and therefore comes last.
    button.setInteractable(false);
    EXPECT_FALSE(button.press());
    button.setInteractable(true);

    panel.setActive(false); // an inactive ancestor hides the button
    EXPECT_FALSE(button.press());
    panel.setActive(true);

    button.setEnabled(false);
    EXPECT_FALSE(button.press());
    button.setEnabled(true);

    EXPECT_TRUE(button.press());
    // Five presses so far, two of them accepted: a count of 2 shows that the refused ones did not
    // reach the listener either.
    EXPECT_EQ(clicks, 2);

    button.remove(); // still in memory until the frame ends, but gone for the player
    // The reference may still be used because no scene step has run since the removal.
    EXPECT_FALSE(button.press());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiControlsTest, TouchSelectableTakesTapsOnlyWhenActive) {
    SceneObject& pot = scene.createObject("Maceta (1)");
    auto& selectable = pot.addComponent<TouchSelectable>();
    int taps = 0;
    selectable.onSelected().addConfigured([&] { ++taps; });
    EXPECT_TRUE(selectable.tap());
    pot.setActive(false);
    EXPECT_FALSE(selectable.tap());
    pot.setActive(true);
    selectable.setEnabled(false);
    EXPECT_FALSE(selectable.tap());
    // Only the first of the three taps counts; the two refused ones did not fire.
    EXPECT_EQ(taps, 1);
}

// Registration alternates r1, c1, r2, c2, so the expected c1, c2, r1, r2 can only come from
// grouping by kind, with the order of adding kept inside each group.
TEST(ValueEventTest, ConfiguredListenersRunBeforeRuntimeOnesAndAddsWaitForTheNextInvoke) {
    ValueEvent<int> event;
    std::vector<std::string> heard;
    event.addListener([&](const int& v) { heard.push_back("r1:" + std::to_string(v)); });
    event.addConfigured([&](const int& v) {
        heard.push_back("c1:" + std::to_string(v));
        // Runs on each invoke, so the listener list grows while it is being walked. The one added
        // during invoke(7) is first heard in invoke(8), after r2.
        event.addListener([&](const int&) { heard.push_back("late"); });
    });
    event.addListener([&](const int& v) { heard.push_back("r2:" + std::to_string(v)); });
    event.addConfigured([&](const int& v) { heard.push_back("c2:" + std::to_string(v)); });

    event.invoke(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"c1:7", "c2:7", "r1:7", "r2:7"}));
    heard.clear();
    event.invoke(8);
    // Two late listeners exist by now, but "late" appears once: the second was added during this
    // same invoke.
    EXPECT_EQ(heard, (std::vector<std::string>{"c1:8", "c2:8", "r1:8", "r2:8", "late"}));
}

TEST(ScrollbarTest, SizeIsAlwaysAFraction) {
    struct Case {
        float in;
        float expected;
    };
    const Case cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.1f, 0.0f},
                          {1.5f, 1.0f},   {kNaN, 0.0f}, {kInf, 1.0f}, {-kInf, 0.0f}};
    for (const Case& c : cases) {
        Scrollbar bar;
        // No row expects 0.5, so a call that left the old size in place would fail. NaN therefore
        // has to become 0 here, whereas a slider keeps its value.
        bar.setSize(0.5f);
        bar.setSize(c.in);
        EXPECT_EQ(bar.size(), c.expected) << "in " << c.in;
    }
}

TEST(SliderTest, SetValueClampsRoundsAndFiresOnlyOnChange) {
    struct Case {
        float min, max;
        bool whole;
        float start, in, expected;
        bool fires;
    };
    // NaN leaves the value alone, while the infinities clamp to the ends of the range. With whole
    // numbers, -2.5 becomes -3, and 4 in the range -10 to 0 clamps to 0, which is already held, so
    // nothing fires.
    const Case cases[] = {
        {0, 10, false, 0, 5, 5, true},
        {0, 10, false, 5, 5, 5, false},
        {0, 10, false, 0, 15, 10, true},
        {0, 10, false, 0, -3, 0, false}, // clamps to what it already holds
        {0, 10, false, 3, kNaN, 3, false},
        {0, 10, false, 3, kInf, 10, true},
        {0, 10, false, 3, -kInf, 0, true},
        {0, 1, false, 0, 0.3f, 0.3f, true},
        {0, 10, true, 0, 2.5f, 3, true}, // halves away from zero
        {0, 10, true, 0, 2.4f, 2, true},
        {0, 10, true, 2, 2.4f, 2, false}, // rounds back to the same value
        {-10, 0, true, 0, -2.5f, -3, true},
        {-10, 0, true, 0, 4, 0, false},
    };
    for (const Case& c : cases) {
        Slider slider;
        slider.setRange(c.min, c.max);
        slider.setWholeNumbers(c.whole);
        slider.setValueWithoutNotify(c.start);
        std::vector<float> fired;
        // Attached after the range, rounding and start value are set, so only setValue can add to
        // the list.
        slider.onValueChanged().addListener([&](const float& v) { fired.push_back(v); });
        slider.setValue(c.in);
        EXPECT_EQ(slider.value(), c.expected) << "in " << c.in << " start " << c.start;
        // Compares the whole list: one entry or none. Listeners hear the stored value, not the
        // request: 15 in a range of 0 to 10 is heard as 10.
        EXPECT_EQ(fired, c.fires ? std::vector<float>{c.expected} : std::vector<float>{})
            << "in " << c.in << " start " << c.start;
    }
}

TEST(SliderTest, NarrowingTheRangeOrTurningOnWholeNumbersReclampsAndFires) {
    Slider slider;
    slider.setRange(0, 10);
    slider.setValue(7.6f);
    std::vector<float> fired;
    slider.onValueChanged().addListener([&](const float& v) { fired.push_back(v); });

    slider.setRange(0, 20); // still inside: nothing to tell
    // 7.6 rounds to 8 and fires; the next range, 0 to 5, then cuts 8 to 5 and fires again.
    slider.setWholeNumbers(true);
    slider.setRange(0, 5);
    slider.setRange(kNaN, 1); // ignored
    EXPECT_EQ(fired, (std::vector<float>{8, 5}));
    EXPECT_EQ(slider.value(), 5);
    // A NaN bound discards the whole call. Had the new maximum of 1 been taken, the value would
    // have dropped to 1 and fired a third time.
    EXPECT_EQ(slider.maxValue(), 5);
}

TEST(DropdownTest, IndexStaysOnAnOption) {
    Dropdown dropdown;
    dropdown.options = {"English", "Español"};
    std::vector<int> fired;
    dropdown.onValueChanged().addListener([&](const int& v) { fired.push_back(v); });

    // Two options allow indices 0 and 1, so 5 becomes 1 and fires; further down, -3 becomes 0 and
    // fires.
    dropdown.setValue(5);
    EXPECT_EQ(dropdown.captionText(), "Español");
    dropdown.setValue(1); // clamped to where it is: no change
    dropdown.setValue(-3);
    EXPECT_EQ(fired, (std::vector<int>{1, 0}));
    EXPECT_EQ(dropdown.captionText(), "English");

    dropdown.setValueWithoutNotify(1);
    // The list is changed directly, so the dropdown still holds index 1 until refreshShownValue
    // brings it back to 0.
    dropdown.options.clear();
    EXPECT_EQ(dropdown.captionText(), ""); // stale index reads as no option, never out of range
    dropdown.refreshShownValue();
    EXPECT_EQ(dropdown.value(), 0);
    dropdown.setValue(4);
    EXPECT_EQ(dropdown.value(), 0);
    // The silent set, the refresh and the set on an empty list added no notification.
    EXPECT_EQ(fired.size(), 2u);
}

TEST(InputFieldTest, TextIsValidUtf8CutByCharacters) {
    struct Case {
        int limit;
        std::string in;
        std::string expected;
    };
    // Limits count characters, not bytes, and 0 means no limit: "ñandú" is 7 bytes but fits a
    // limit of 5. Some literals are split because a hex escape takes in every hex digit after it,
    // so "\xFFcd" would be read as one escape.
    const Case cases[] = {
        {3, "ñandú", "ñan"},
        {0, "ñandú", "ñandú"},
        {5, "ñandú", "ñandú"},
        {2, "日本語", "日本"},
        {1, "\xF0\x9F\x8C\xB1x", "\xF0\x9F\x8C\xB1"}, // a four-byte seedling counts once
        {4,
         "ab\xFF"
         "cd",
         "abcd"},
        {2,
         "\xFF\xFE"
         "abc",
         "ab"},            // dropped bytes do not use up the limit
        {0, "a\xC3", "a"}, // a character cut off at the end
        {0, "\xC3(", "("},
        {0, "\xC0\xAF", ""},         // overlong
        {0, "\xED\xA0\x80", ""},     // surrogate
        {0, "\xF4\x90\x80\x80", ""}, // past U+10FFFF
        {0,
         "\xE2\x82"
         "a",
         "a"},
    };
    for (const Case& c : cases) {
        InputField field;
        // The limit is set first, so the cut happens in setText; cutting text already held is
        // covered by the next test.
        field.setCharacterLimit(c.limit);
        field.setText(c.in);
        EXPECT_EQ(field.text(), c.expected) << "limit " << c.limit << " in " << c.in;
    }
}

TEST(InputFieldTest, FiresOnRealChangesAndOnSubmit) {
    InputField field;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    field.onValueChanged().addListener([&](const std::string& t) { changed.push_back(t); });
    field.onEndEdit().addListener([&](const std::string& t) { ended.push_back(t); });

    field.setText("ñandú");
    field.setText("ñandú");
    field.setCharacterLimit(10); // nothing cut
    // Lowering the limit cuts the held text to "ña" and fires. The next setText is compared after
    // cleaning, so it counts as no change.
    field.setCharacterLimit(2);
    field.setText("ña\xFF"); // cleans to what it holds
    field.submit();
    EXPECT_EQ(changed, (std::vector<std::string>{"ñandú", "ña"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ña"}));
}

TEST_F(UiControlsTest, UiRectOnReusesTheObjectsRectangle) {
    SceneObject& object = scene.createObject("Panel");
    UiRect& rect = UiRect::on(object);
    rect.size = {300, 80};
    // Compares addresses: the second call must return the same component, not an equal copy.
    EXPECT_EQ(&UiRect::on(object), &rect);
    EXPECT_EQ(object.components().size(), 1u);
}

} // namespace
} // namespace greenrow
