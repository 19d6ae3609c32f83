// Decoration shop entries: buying and setting on a pot and on a stand, the entries no
// catalogue decoration backs, and every state in which an entry has no target.
#include "decor/DecoFixture.hpp"

#include <functional>

namespace greenrow::decotest {
namespace {

using DecoShopTest = DecoFixture;

TEST_F(DecoShopTest, PotPurchaseThenSetInAColourShowsOnThatPotOnly) {
    store().setInt(keys::kDinero, 200);
    buildDeco();
    frames(1);
    Entry& e = entries[2]; // 150
    EXPECT_TRUE(e.buy->interactable());
    EXPECT_FALSE(e.set->interactable());
    EXPECT_EQ(e.shop->Price->text(), "150");
    EXPECT_EQ(e.shop->DecoImage->sprite(), decos->DecoList[2].Image);
    EXPECT_EQ(store().getInt("MacetaNumero0decoCompra2"), 0); // created at first sight

    // Two presses before the next frame: the second finds the flag bought.
    ASSERT_TRUE(e.buy->press());
    e.buy->setInteractable(true);
    e.buy->press();
    EXPECT_EQ(dinero(), 50);
    EXPECT_EQ(store().getInt("MacetaNumero0decoCompra2"), 1);
    frames(1);
    EXPECT_FALSE(e.buy->interactable());
    EXPECT_TRUE(e.set->interactable());

    ASSERT_TRUE(e.set->press());
    EXPECT_TRUE(window->activeSelf());
    confirmOrange();
    EXPECT_EQ(text("MacetaNumero0Deco1"), "2#1#0.5#0#1");
    EXPECT_TRUE(logged("2#1#0.5#0#1"));
    EXPECT_TRUE(logged("Yeah ! my color changed  ....  ID: 0"));
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(selector->ColorSelect, Colour::white());
    EXPECT_EQ(preview->colour(), Colour::white());

    frames(80); // past the row's refresh
    EXPECT_EQ(pots[0]->DecoImage1->sprite(), decos->DecoList[2].Image);
    EXPECT_EQ(pots[0]->DecoImage1->colour(), kOrange);

    ASSERT_TRUE(nextB->press()); // pot 1
    frames(1);
    EXPECT_FALSE(e.buy->interactable()); // 50 money: unbought, not affordable
    EXPECT_FALSE(e.set->interactable());
    EXPECT_EQ(e.shop->Stade, 0);
}

TEST_F(DecoShopTest, StandPurchaseUnlocksEveryEntryAndTheDecorationShowsAtOnce) {
    store().setInt(keys::kDinero, 1000);
    buildDeco();
    coltrol->Exibidores = true;
    frames(1);
    ASSERT_TRUE(entries[0].buy->press());
    EXPECT_EQ(store().getInt("ExibidoresBuy1"), 1);
    EXPECT_EQ(dinero(), 900);
    frames(1);
    for (const Entry& e : entries) {
        EXPECT_TRUE(e.set->interactable());
        EXPECT_FALSE(e.buy->interactable());
    }

    ASSERT_TRUE(entries[0].set->press());
    ASSERT_TRUE(halfClear->press());
    ASSERT_TRUE(confirm->press());
    EXPECT_EQ(stands[1]->Decoracion->sprite(), decos->DecoList[0].Image);
    EXPECT_EQ(stands[1]->Decoracion->colour(), (Colour{0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(text("ExibidorDeco1"), "0#0#0#1#0.5");
    EXPECT_TRUE(logged("Yeah ! my color changed  ....  ID: 1"));
    frames(1);
    EXPECT_EQ(famaLabel->text(), "50%");

    ASSERT_TRUE(entries[1].set->press());
    ASSERT_TRUE(confirm->press()); // white
    EXPECT_EQ(stands[1]->Decoracion->sprite(), decos->DecoList[1].Image);
    frames(1);
    EXPECT_EQ(famaLabel->text(), "12.5%");
    EXPECT_FALSE(store().hasKey("ExibidoresBuy0")); // only the selected stand's flag
}

TEST_F(DecoShopTest, EntriesOutsideTheCatalogueAreRemoved) {
    buildDeco({"Deco (2)", "Deco (3)", "Deco (-1)", "Deco"});
    // Handles, as the removed entries are gone once the frame ends.
    std::vector<Ref<DecoShop>> shops;
    for (const auto& e : entries)
        shops.emplace_back(e.shop);
    frames(2);
    EXPECT_TRUE(shops[0]);
    for (std::size_t i = 1; i < shops.size(); ++i)
        EXPECT_FALSE(shops[i]) << "entry " << i;
    EXPECT_EQ(scene->findAllOfKind<DecoShop>().size(), 1u);
}

// With no target, the entry offers nothing and every operation leaves the store as it is.
TEST_F(DecoShopTest, NoTargetMeansNoButtonsAndNoChange) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool noPot; // nor can the pot's colour be prepared
    };
    const Case cases[] = {
        {"the pot on offer",
         [this] {
             nextB->press();
             frames(1);
             nextB->press(); // pot 2, not bought
         },
         true},
        {"no pot selected", [this] { panel->Setmaceta(nullptr); }, true},
        {"a stand index left in the place being edited",
         [this] {
             shopPanel->ExibidorActual = 0;
             shopPanel->DecorarExibidor();
         },
         false},
        {"a place never offered", [this] { coltrol->SetEdition(3); }, false},
        {"a stand index outside the panel",
         [this] {
             coltrol->Exibidores = true;
             shopPanel->ExibidorActual = 5;
             shopPanel->DecorarExibidor();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ts.store->deleteAll();
        store().setInt(keys::kDinero, 1000);
        // Every decoration bought for every pot, so only the missing target holds Set of
        for (int pot = 0; pot < 3; ++pot)
            for (int deco = 0; deco < 3; ++deco)
                store().setInt(keys::macetaNumeroDecoCompra(pot, deco), 1);
        buildDeco();
        frames(1);
        c.arrange();
        frames(1);
        const auto before = store().contents();
        for (Entry& e : entries) {
            EXPECT_FALSE(e.set->interactable());
            e.shop->BuyDeco();
            e.shop->SetDeco();
            e.shop->RemoveDeco();
        }
        if (c.noPot) {
            selector->EditColor();
            EXPECT_FALSE(selector->ImgMaceta);
        }
        EXPECT_EQ(store().contents(), before);
        EXPECT_EQ(dinero(), 1000);
    }
}

} // namespace
} // namespace greenrow::decotest
