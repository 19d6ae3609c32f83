// Tests of the shop's list entries: the plant list entry's stock, price, level lock and set
// button, and the item list entry's count.
#include "shop/PlantMenu.hpp"

#include "shop/Items.hpp"
#include "shop/ShopFixture.hpp"

namespace greenrow {
namespace {

using shoptest::ShopFixture;

class PlantMenuTest : public ShopFixture {};

TEST_F(PlantMenuTest, NeverHarvestedKindIsCreatedAtZero) {
    store().setInt(keys::kNivel, 1);
    build();
    frames(1);
    // The test never writes this key: the entry itself stores the 0 during its first frame.
    EXPECT_TRUE(store().hasKey(keys::plantExib(2)));
    EXPECT_EQ(stock(2), 0);
    EXPECT_EQ(entries[2]->Cant_T->text(), "x0");
    EXPECT_EQ(entries[2]->PrecioVenta->text(), "40");
    EXPECT_EQ(entries[1]->PrecioVenta->text(), "12.5");
    EXPECT_EQ(entries[1]->item_Image->sprite()->name, "exhibida1");
    EXPECT_FALSE(setButtons[2]->interactable());
}

TEST_F(PlantMenuTest, LockedBelowTheLevelAndTheSetButtonFollowsTheStockAlone) {
    struct Case {
        std::int32_t nivel; // 0: no key
        std::int32_t requerido;
        std::int32_t stock;
        bool locked;
    };
    // A missing level key counts as 0: it fails a requirement of 1 but meets a requirement of 0.
    // The rows 4/5 and 0/1 are locked with stock left, which separates the lock from the set
    // button.
    const Case cases[] = {
        {4, 5, 2, true}, {5, 5, 2, false}, {6, 5, 0, false}, {0, 1, 3, true}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nivel << "/" << c.requerido << " x" << c.stock);
        // build() replaces the scene but not the store, so the level and stock of the previous
        // case would otherwise carry over.
        store().deleteAll();
        if (c.nivel > 0)
            store().setInt(keys::kNivel, c.nivel);
        store().setInt(keys::plantExib(0), c.stock);
        shoptest::ShopOptions o;
        o.nivelRequerido = c.requerido;
        build(o);
        frames(1);
        const PlantMenu& m = *entries[0];
        EXPECT_EQ(m.unlook, !c.locked);
        // Only the stock decides this: at level 4 of 5 with 2 in stock the entry is locked, yet
        // its button stays interactable.
        EXPECT_EQ(setButtons[0]->interactable(), c.stock > 0);
        if (c.locked) {
            EXPECT_EQ(m.Cant_T->text(), "????");
            EXPECT_EQ(m.PrecioVenta->text(), "????");
            EXPECT_EQ(m.item_Image->colour(), m.Inactive);
        } else {
            EXPECT_EQ(m.Cant_T->text(), "x" + std::to_string(c.stock));
            EXPECT_EQ(m.PrecioVenta->text(), "25");
            EXPECT_EQ(m.item_Image->colour(), m.Active);
        }
    }
}

// The entry shows the count it read and then corrects the store, so "x-1" is seen for one frame
// and "x0" in the next.
TEST_F(PlantMenuTest, NegativeStockShowsOneFrameThenZeroUnlessLocked) {
    store().setInt(keys::kNivel, 3);
    store().setInt(keys::plantExib(0), -1);
    build();
    // build() gives all entries the same requirement, so this one is raised above the level of 3
    // afterwards to lock it alone.
    entries[1]->NivelRequerido = 9;
    store().setInt(keys::plantExib(1), -1);
    frames(1);
    EXPECT_EQ(entries[0]->Cant_T->text(), "x-1");
    EXPECT_EQ(stock(0), 0);
    frames(1);
    EXPECT_EQ(entries[0]->Cant_T->text(), "x0");
    EXPECT_EQ(stock(1), -1); // locked: left alone
    EXPECT_EQ(entries[1]->Cant_T->text(), "????");
}

TEST_F(PlantMenuTest, EntriesFollowTheStockAndTheirKindWithinAFrame) {
    store().setInt(keys::kNivel, 1);
    store().setInt(keys::plantExib(0), 2);
    build();
    frames(1);
    EXPECT_EQ(entries[0]->Cant_T->text(), "x2");
    // The press runs the panel's ExibirPlanta(0). Stand 0 is the one selected by default, so it
    // receives the plant and the stock falls from 2 to 1.
    ASSERT_TRUE(setButtons[0]->press()); // places on the selected stand
    frames(1);
    EXPECT_EQ(entries[0]->Cant_T->text(), "x1");
    EXPECT_EQ(stands[0]->IDactual, 0);
    // The stock's key is remembered between frames: it follows a change of the entry's kind,
    // and a store emptied under it.
    store().setInt(keys::plantExib(2), 6);
    // Entry 0 now stands for kind 2, so it must show that kind's 6 and not the 1 left of kind 0.
    entries[0]->ID_Item = 2;
    frames(1);
    EXPECT_EQ(entries[0]->Cant_T->text(), "x6");
    store().deleteAll();
    store().setInt(keys::kNivel, 1);
    frames(1);
    EXPECT_EQ(entries[0]->Cant_T->text(), "x0");
    EXPECT_TRUE(store().hasKey(keys::plantExib(2)));
}

TEST_F(PlantMenuTest, ItemEntryShowsItsCountPriceAndPicture) {
    store().setInt(keys::item(1), 7);
    build();
    // The fixture builds plant entries only, so the item entries are put together by hand.
    SceneObject& eo = scene->createObject("Items (1)");
    Items& it = eo.addComponent<Items>();
    it.ID_Item = 1;
    it.Cant_T = scene->createObject("Cant_T", &eo).addComponent<TextLabel>();
    it.PrecioVenta = scene->createObject("PrecioVenta", &eo).addComponent<TextLabel>();
    it.item_Image = scene->createObject("item_Image", &eo).addComponent<Image>();
    SceneObject& other = scene->createObject("Items (2)");
    // This entry has neither a price label nor a picture assigned, so it also shows that an entry
    // with only its count label still works.
    Items& fresh = other.addComponent<Items>();
    fresh.ID_Item = 2;
    fresh.Cant_T = scene->createObject("Cant_T", &other).addComponent<TextLabel>();
    frames(1);
    EXPECT_EQ(it.Cant_T->text(), "x7");
    // The fixture prices item 1 at a fifth of plant 1: 12.5 / 5 = 2.5.
    EXPECT_EQ(it.PrecioVenta->text(), "2.5");
    EXPECT_EQ(it.item_Image->sprite()->name, "item1");
    EXPECT_EQ(fresh.Cant_T->text(), "x0");
    EXPECT_TRUE(store().hasKey(keys::item(2)));
    store().setInt(keys::item(1), 8);
    frames(1);
    EXPECT_EQ(it.Cant_T->text(), "x8");
}

} // namespace
} // namespace greenrow
