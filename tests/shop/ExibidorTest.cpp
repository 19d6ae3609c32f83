// Tests of a display stand: the stored plant at start, placing, removing and selling with
// their stock, keys, price and effects, the stored colour and decoration, and the stored
// values that do not read, which show as nothing and are kept.
#include "shop/Exibidor.hpp"

#include "shop/ShopFixture.hpp"

#include <limits>

namespace greenrow {
namespace {

using shoptest::ShopFixture;

// Checks that a stand, its saved keys and the plant stock stay in step through loading, placing,
// removing and selling. The tests seed the store first, because a stand takes up its saved plant
// during the first frame that start() runs, then call the stand directly and compare its fields
// with the store. The store outlives the scene, so a second start() acts as a new session on the
// same save. Saved values and stock change within the call, while Vendiendo follows on the next
// frame, which is why some checks come before frames(1) and others after it.
class ExibidorTest : public ShopFixture {
protected:
    // May be called again within one test: build() replaces the scene and keeps the store, so
    // pointers and references taken from the earlier scene must not be used afterwards.
    void start(shoptest::ShopOptions o = {}) {
        build(o);
        frames(1);
    }
    // Reads the save and not the stand. A missing key reads as 0, which is also the id of a real
    // kind, so an empty stand has to be written as kVacio.
    std::int32_t stored(int stand) { return store().getInt(keys::exibidorPlanta(stand)); }
    Exibidor& stand(int i) { return *stands[static_cast<std::size_t>(i)]; }
    // Counts direct children of the stand itself; the plant hangs one level lower, under the
    // position anchor, and is not counted.
    int havehtsEffects(int i) {
        int n = 0;
        for (SceneObject* c : stand(i).object().children())
            n += c->name() == "Havehts" ? 1 : 0;
        return n;
    }
};

// Loading must not be treated as placing: stand 1 comes up with kind 2 while its stock stays at 5
// and no Havehts effect appears. Stand 0 had no key, so finding kVacio in the store shows that the
// first run writes it.
TEST_F(ExibidorTest, FirstRunIsEmptyAndAStoredPlantIsShownWithoutTouchingTheStock) {
    store().setInt(keys::exibidorPlanta(1), 2);
    store().setInt(keys::plantExib(2), 5);
    start();
    EXPECT_EQ(stored(0), Exibidor::kVacio);
    EXPECT_EQ(stand(0).IDactual, Exibidor::kVacio);
    EXPECT_EQ(stand(0).Precio->text(), "0");
    EXPECT_FALSE(stand(0).Vendiendo);
    EXPECT_EQ(shownOn(0), 0);

    Exibidor& e = stand(1);
    EXPECT_EQ(e.IdExibidor, 1);
    EXPECT_EQ(e.IDactual, 2);
    EXPECT_EQ(stored(1), 2);
    EXPECT_EQ(stock(2), 5);
    EXPECT_EQ(e.Precio->text(), "40");
    EXPECT_TRUE(e.Vendiendo);
    // At the anchor's world placement, under it.
    ASSERT_TRUE(e.ObjActual);
    EXPECT_EQ(e.ObjActual->parent(), e.position.get());
    EXPECT_EQ(e.ObjActual->name(), "Exhibida2");
    // Holds because displayTemplate sets no offset of its own; any shift added there would break
    // this comparison.
    EXPECT_EQ(e.ObjActual->transform().position(), e.position->transform().position());
    EXPECT_EQ(havehtsEffects(1), 0);
}

// Follows the stock through a whole exchange. Kind 2 goes 3, 2 and back to 3 when kind 1 replaces
// it; kind 1 goes 4, 3 and back to 4 on removal.
TEST_F(ExibidorTest, PlacingTakesOneFromTheStockAndPlaysTheEffectTwice) {
    store().setInt(keys::plantExib(2), 3);
    store().setInt(keys::plantExib(1), 4);
    start();
    Exibidor& e = stand(0);
    e.ColocarPlanta(2);
    EXPECT_EQ(stock(2), 2);
    EXPECT_EQ(stored(0), 2);
    EXPECT_EQ(e.Precio->text(), "40");
    EXPECT_EQ(havehtsEffects(0), 2);
    for (SceneObject* c : e.object().children())
        if (c->name() == "Havehts") {
            // The template puts the effect at (0.5, 0, -0.25), so placing replaces the height with
            // 2.38 and must leave x and z alone.
            EXPECT_EQ(c->transform().localPosition(), glm::vec3(0.5f, 2.38f, -0.25f));
            EXPECT_EQ(c->getComponent<SpriteRenderer>()->materialColour("_EmisColor"),
                      shoptest::kHavehtsColour);
        }
    EXPECT_EQ(effects->clip(), havehtsClip);
    EXPECT_TRUE(effects->isPlaying());
    EXPECT_FALSE(e.Vendiendo); // from the next frame on
    frames(1);
    EXPECT_TRUE(e.Vendiendo);

    // Another kind on a full stand: the first goes back to its stock.
    e.ColocarPlanta(1);
    EXPECT_EQ(stock(2), 3);
    EXPECT_EQ(stock(1), 3);
    EXPECT_EQ(stored(0), 1);
    frames(1);
    // One object under the anchor means the replaced plant is gone by this frame and not merely
    // covered by the new one.
    EXPECT_EQ(shownOn(0), 1);
    EXPECT_EQ(e.Precio->text(), "12.5");

    e.RemoverPlanta();
    EXPECT_EQ(stock(1), 4);
    EXPECT_EQ(stored(0), Exibidor::kVacio);
    EXPECT_FALSE(e.ObjActual);
    frames(1);
    EXPECT_EQ(e.Precio->text(), "0");
    EXPECT_FALSE(e.Vendiendo);
}

// A refused placement must be refused before the old plant is taken down. Kind 1 stands there with
// a stock of 0, so an early return of it to the stock would show as 1.
TEST_F(ExibidorTest, PlacingWithoutStockOrOutsideTheCatalogueChangesNothing) {
    struct Case {
        std::int32_t id;
        std::int32_t stock; // 0 with no key at all
    };
    // The catalogue holds kinds 0 to 2. Kind 0 fails for lack of stock, once with no key and once
    // with -1; 3, -1 and -11 fail although their keys hold 5, so stock alone does not admit an id.
    const Case cases[] = {{0, 0}, {0, -1}, {3, 5}, {-1, 5}, {-11, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        store().deleteAll();
        store().setInt(keys::exibidorPlanta(0), 1);
        store().setInt(keys::plantExib(1), 0);
        if (c.stock != 0)
            store().setInt(keys::plantExib(c.id), c.stock);
        start();
        stand(0).ColocarPlanta(c.id);
        EXPECT_EQ(stand(0).IDactual, 1);
        EXPECT_EQ(stored(0), 1);
        EXPECT_EQ(stock(1), 0);
        // The refused kind's own count must also be unchanged, including the -1, which placing
        // does not correct to 0.
        EXPECT_EQ(store().getInt(keys::plantExib(c.id)), c.stock);
        EXPECT_EQ(havehtsEffects(0), 0);
    }
}

// The second call must see the stock the first one has just lowered, without a frame between them.
// Stand 0 takes the single plant, stand 1 finds 0 and stays empty, and removing from both gives
// back one plant and not two.
TEST_F(ExibidorTest, TwoPlacementsFromAStockOfOneInOneFrame) {
    store().setInt(keys::plantExib(0), 1);
    start();
    stand(0).ColocarPlanta(0);
    stand(1).ColocarPlanta(0);
    EXPECT_EQ(stock(0), 0);
    EXPECT_EQ(stand(0).IDactual, 0);
    EXPECT_EQ(stand(1).IDactual, Exibidor::kVacio);
    stand(0).RemoverPlanta();
    stand(1).RemoverPlanta();
    EXPECT_EQ(stock(0), 1); // nothing minted
}

// Kind 0 costs 25, so 300 becomes 325. The sale is guarded by the stand's contents and not by
// Vendiendo, which is still true when the second call arrives in the same frame.
TEST_F(ExibidorTest, SaleAddsThePriceCountsItAndEmptiesTheStand) {
    store().setInt(keys::exibidorPlanta(0), 0);
    store().setInt(keys::kDinero, 300);
    start();
    Exibidor& e = stand(0);
    ASSERT_TRUE(e.Vendiendo);
    e.VenderPlanta();
    EXPECT_EQ(dinero(), 325);
    EXPECT_EQ(store().getInt(keys::plantVend(0)), 1);
    EXPECT_EQ(stored(0), Exibidor::kVacio);
    EXPECT_FALSE(e.ObjActual);
    const SceneObject* effect = e.position->findChild("Dinero");
    ASSERT_NE(effect, nullptr);
    // Under the anchor the money effect keeps the template's offset unchanged, unlike the placing
    // effect, whose height is replaced.
    EXPECT_EQ(effect->transform().localPosition(), glm::vec3(0.5f, 0.0f, -0.25f));
    e.VenderPlanta(); // still Vendiendo this frame, but the stand is empty
    EXPECT_EQ(dinero(), 325);
    EXPECT_EQ(store().getInt(keys::plantVend(0)), 1);
    frames(1);
    EXPECT_FALSE(e.Vendiendo);

    // A new session on the same save: the sold count is carried over and goes from 1 to 2.
    store().setInt(keys::exibidorPlanta(0), 0);
    start();
    stand(0).VenderPlanta();
    EXPECT_EQ(store().getInt(keys::plantVend(0)), 2);
}

// Money is a 32-bit integer and prices are floats, so each case fixes one rule of the conversion:
// ties go to the even number, and a result above the integer range stops at its maximum instead of
// wrapping.
TEST_F(ExibidorTest, SaleRoundsThePriceHalfToEvenAndSaturates) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        float price;
        std::int32_t before, after;
    };
    // 12.5 rounds to 12 and 13.5 to 14. 16777217 is the first whole number a float cannot hold, so
    // 16777242 comes out only if the sum is not done in float. 2147483640 + 25 passes the maximum
    // 2147483647, and 3.0e9 or infinity passes it before anything is added. A negative balance is
    // added to like any other: -100 + 25 = -75.
    const Case cases[] = {
        {12.5f, 300, 312},
        {13.5f, 300, 314},
        {25.0f, 16777217, 16777242},
        {25.0f, 2147483640, kMax},
        {3.0e9f, 0, kMax},
        {25.0f, -100, -75},
        {std::numeric_limits<float>::infinity(), 5, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        store().deleteAll();
        store().setInt(keys::exibidorPlanta(0), 0);
        store().setInt(keys::kDinero, c.before);
        shoptest::ShopOptions o;
        // One price makes a catalogue of one kind, id 0, which is the kind stored on the stand
        // above.
        o.prices = {c.price};
        start(o);
        stand(0).VenderPlanta();
        EXPECT_EQ(dinero(), c.after);
    }
}

// Vendiendo is brought up to date by the frame and not by the destruction, so it stays true until
// the next step. After that a sale must count nothing, although the store named kind 1 at the
// start.
TEST_F(ExibidorTest, StandWhoseDisplayObjectWasDestroyedStopsSellingNextFrame) {
    store().setInt(keys::exibidorPlanta(0), 1);
    start();
    stand(0).ObjActual->destroy();
    EXPECT_TRUE(stand(0).Vendiendo);
    frames(1);
    EXPECT_FALSE(stand(0).Vendiendo);
    stand(0).VenderPlanta();
    EXPECT_EQ(store().getInt(keys::plantVend(1)), 0);
}

// An id that the catalogue lacks is shown as empty but stays in the save, so loading, running
// frames and GuardarExibidor must not overwrite 999 with kVacio. An action by the player does
// replace it: removing writes kVacio, placing writes the new kind.
TEST_F(ExibidorTest, StoredPlantOutsideTheCatalogueShowsEmptyAndIsKept) {
    store().setInt(keys::exibidorPlanta(0), 999);
    store().setInt(keys::exibidorPlanta(1), 999);
    store().setInt(keys::plantExib(0), 2);
    start();
    frames(3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stand(i).IDactual, Exibidor::kVacio);
        EXPECT_FALSE(stand(i).Vendiendo);
        EXPECT_EQ(stand(i).Precio->text(), "0");
        EXPECT_EQ(stored(i), 999);
        stand(i).GuardarExibidor(); // not the player's doing: still kept
        EXPECT_EQ(stored(i), 999);
    }
    store().setString(keys::kIdioma, "en");
    frames(1);
    EXPECT_FALSE(removeItem->interactable());
    // The panel starts on stand 0, and the dots show that it treats the unknown id like an empty
    // stand.
    EXPECT_EQ(info->text(), "Name: ............\n$............\nSell(s): ............");
    EXPECT_EQ(warnings(), 2); // one per stand, not per frame
    EXPECT_TRUE(ts.log.contains("\"999\" under \"ExibidorPlanta0\""));
    EXPECT_TRUE(ts.log.contains("\"999\" under \"ExibidorPlanta1\""));

    stand(0).RemoverPlanta(); // no stock for a kind that does not exist
    EXPECT_EQ(stored(0), Exibidor::kVacio);
    EXPECT_EQ(store().getInt(keys::plantExib(999)), 0);
    stand(1).ColocarPlanta(0);
    EXPECT_EQ(stored(1), 0);
    // From 2 to 1: the new plant is paid for as usual, and nothing is credited for the 999 it
    // replaces.
    EXPECT_EQ(stock(0), 1);
}

// A colour is saved as four numbers parted by #, red to alpha; a decoration has its index in front
// of them, so "0#1#0.5#0#0.5" is decoration 0 tinted (1, 0.5, 0, 0.5). Fame adds the decorations
// of both stands: 50 + 12.5 = 62.5.
TEST_F(ExibidorTest, StoredColourAndDecorationAreShownAndCountForFame) {
    store().setString(keys::exibidorColor(0), "0.1#0.2#0.3#0.4");
    store().setString(keys::exibidorDeco(0), "0#1#0.5#0#0.5");
    store().setString(keys::exibidorDeco(1), "1#1#1#1#1");
    start();
    Exibidor& e = stand(0);
    EXPECT_EQ(e.Maceta->colour(), (Colour{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(e.Decoracion->colour(), (Colour{1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(e.Decoracion->sprite(), decos->DecoList[0].Image);
    EXPECT_EQ(e.ID_Deco, 0);
    EXPECT_EQ(stand(1).Maceta->colour(), shoptest::kDefaultColour);
    EXPECT_EQ(fama->Fmafloat, 62.5f);

    // Without its key the picture goes; tint and ID_Deco stay as they were.
    store().deleteKey(keys::exibidorDeco(0));
    e.CargarExtras();
    EXPECT_EQ(e.Decoracion->sprite(), nullptr);
    EXPECT_EQ(e.Decoracion->colour(), (Colour{1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(e.ID_Deco, 0);
    // A missing key is an ordinary state and logs nothing, unlike a text that does not read.
    EXPECT_EQ(warnings(), 0);
}

// Separates a missing key from an unreadable one. Missing leaves ID_Deco as it was; unreadable
// sets it to -1, shows no picture, logs a warning and keeps the saved text.
TEST_F(ExibidorTest, UnreadableColourOrDecorationShowsTheDefaultsAndIsKept) {
    struct Case {
        const char* colour; // nullptr: no key
        const char* deco;
    };
    // Colours fail with two or three numbers instead of four, or with nan. Decorations fail with
    // too few fields, or with an index such as 2 when the list holds 0 and 1.
    const Case cases[] = {
        {"1#1", "99#x"},      {"1#1#1", nullptr}, {"1#nan#1#1", nullptr}, {nullptr, "2#1#1#1#1"},
        {nullptr, "0#1#1#1"}, {nullptr, "0"},     {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.colour ? c.colour : "-") + " / " + (c.deco ? c.deco : "-"));
        store().deleteAll();
        store().setString(keys::exibidorDeco(1), "0#1#1#1#1"); // fame 50 elsewhere
        if (c.colour)
            store().setString(keys::exibidorColor(0), c.colour);
        if (c.deco)
            store().setString(keys::exibidorDeco(0), c.deco);
        // The log belongs to the fixture and keeps lines from earlier cases, so warnings are
        // counted as a difference.
        const int before = warnings();
        start();
        Exibidor& e = stand(0);
        e.ID_Deco = 1; // a decoration it had: an unreadable text takes it away
        e.CargarExtras();
        e.CargarExtras();
        EXPECT_EQ(e.Maceta->colour(), shoptest::kDefaultColour);
        EXPECT_EQ(e.Decoracion->sprite(), nullptr);
        EXPECT_EQ(e.ID_Deco, c.deco ? -1 : 1);
        // Stand 1 gives 50. With no decoration key, stand 0 still has ID_Deco 1, worth 12.5, which
        // makes 62.5. No frame runs after CargarExtras, so the reload itself must bring the fame
        // up to date.
        EXPECT_EQ(fama->Fmafloat, c.deco ? 50.0f : 62.5f);
        // The text has been read at the start and twice more by hand, yet each unreadable value
        // may warn just once.
        EXPECT_EQ(warnings(), before + (c.colour ? 1 : 0) + (c.deco ? 1 : 0));
        if (c.colour) {
            EXPECT_EQ(store().getString(keys::exibidorColor(0)), c.colour);
            EXPECT_TRUE(
                ts.log.contains(std::string("\"") + c.colour + "\" under \"ExibidorColor0\""));
        }
        if (c.deco) {
            EXPECT_EQ(store().getString(keys::exibidorDeco(0)), c.deco);
            EXPECT_TRUE(ts.log.contains(std::string("\"") + c.deco + "\" under \"ExibidorDeco0\""));
        }
    }
}

// The effect hangs under the stand object and takes the colour passed in, not the stand's saved
// one; the log line must carry the number of the stand that was called.
TEST_F(ExibidorTest, ColourChangeEffectLogsItsLineAndPlays) {
    start();
    stand(1).EffectColorChangue(Colour{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(ts.log.contains("Yeah ! my color changed  ....  ID: 1"));
    const SceneObject* effect = stand(1).object().findChild("Pintura");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getComponent<SpriteRenderer>()->materialColour("_EmisColor"),
              (Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(effects->clip(), colourClip);
}

} // namespace
} // namespace greenrow
