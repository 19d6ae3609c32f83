// The colour window: one target at a time, forgotten when the window closes unconfirmed,
// confirmation with no target, the pot on offer, and unreadable stored texts.
#include "decor/DecoFixture.hpp"

namespace greenrow::decotest {
namespace {

using ColorSelectorTest = DecoFixture;

TEST_F(ColorSelectorTest, AClosedWindowForgetsItsTargetSoOnlyTheStandIsRecoloured) {
    store().setInt(keys::kDinero, 1000);
    store().setInt(keys::macetaNumeroDecoCompra(0, 1), 1);
    buildDeco();
    frames(80); // the pots have written their own keys
    const std::string potColour = text("MacetaNumero0color");
    ASSERT_FALSE(potColour.empty());

    // Pot prepared, then closed by its button; a decoration prepared, then closed some other
    // way (the back key deactivates it too).
    window->setActive(true);
    selector->EditColor();
    frames(1);
    ASSERT_TRUE(selector->ImgMaceta);
    ASSERT_TRUE(closeB->press());
    EXPECT_FALSE(selector->ImgMaceta);
    frames(1);
    ASSERT_TRUE(entries[1].set->press());
    frames(1);
    ASSERT_TRUE(selector->Actual);
    window->setActive(false);
    EXPECT_FALSE(selector->Actual);
    EXPECT_FALSE(selector->Ex2);

    shopPanel->EditarColor();
    EXPECT_TRUE(window->activeSelf());
    ASSERT_TRUE(selector->Ex);
    confirmOrange();
    EXPECT_EQ(text("ExibidorColor1"), "1#0.5#0#1");
    EXPECT_EQ(stands[1]->Maceta->colour(), kOrange);
    EXPECT_EQ(text("MacetaNumero0color"), potColour);
    EXPECT_EQ(text("MacetaNumero0Deco1"), "0");
    EXPECT_FALSE(store().hasKey("ExibidorDeco1"));
    EXPECT_TRUE(logged("Yeah ! my color changed  ....  ID: 1"));
    EXPECT_FALSE(logged("Yeah ! my color changed  ....  ID: 0"));

    // Preparing one target clears another still open.
    window->setActive(true);
    selector->EditColor();
    selector->EditColor(*stands[0]);
    EXPECT_FALSE(selector->ImgMaceta);
    confirmOrange();
    EXPECT_EQ(text("MacetaNumero0color"), potColour);
    EXPECT_EQ(text("ExibidorColor0"), "1#0.5#0#1");
}

TEST_F(ColorSelectorTest, PotColourAndConfirmingWithNoTarget) {
    buildDeco();
    frames(1);
    window->setActive(true);
    confirmOrange(); // nothing prepared
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(preview->colour(), kOrange);
    EXPECT_FALSE(logged("Yeah ! my color changed  ....  ID: 0"));

    selector->EditColor();
    ASSERT_TRUE(confirm->press());
    EXPECT_EQ(text("MacetaNumero0color"), "1#0.5#0#1");
    EXPECT_TRUE(logged("Yeah ! my color changed  ....  ID: 0"));
    EXPECT_FALSE(window->activeSelf());
    frames(80);
    EXPECT_EQ(pots[0]->Sr->colour(), kOrange);

    // The pot on offer cannot be prepared: its colour key stays as the pot wrote it.
    ASSERT_TRUE(nextB->press());
    frames(1);
    ASSERT_TRUE(nextB->press());
    frames(1);
    const std::string offerColour = text("MacetaNumero2color");
    window->setActive(true);
    selector->EditColor();
    EXPECT_FALSE(selector->ImgMaceta);
    confirmOrange();
    EXPECT_EQ(text("MacetaNumero2color"), offerColour);
}

TEST_F(ColorSelectorTest, UnreadableTextsRunOnWarnNamingTheKeyAndAreKept) {
    const char* garbage[][2] = {
        {"MacetaNumero0Deco1", "2#nan#0#1#1"}, {"MacetaNumero0Deco2", "7#1#1#1#1"},
        {"MacetaNumero0color", "x#1#1#1"},     {"ExibidorDeco1", "-1#1#1#1#1"},
        {"ExibidorColor1", "1#inf#1#1"},
    };
    for (const auto& g : garbage)
        store().setString(g[0], g[1]);
    buildDeco();
    frames(80);
    for (const auto& g : garbage) {
        SCOPED_TRACE(g[0]);
        EXPECT_EQ(text(g[0]), g[1]);
        EXPECT_TRUE(ts.log.contains(std::string("\"") + g[0] + "\""));
    }
    EXPECT_EQ(stands[1]->ID_Deco, -1);
    EXPECT_EQ(stands[1]->Maceta->colour(), kStandDefault);
    EXPECT_EQ(famaLabel->text(), "0%");
    EXPECT_EQ(pots[0]->Sr->colour(), Colour::white()); // the pot keeps its tint
}

} // namespace
} // namespace greenrow::decotest
