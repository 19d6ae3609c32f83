// Tests of the shop panel: the information texts in both languages, the remove button, the
// selection, and the operations that pass to the selected stand.
#include "shop/InfoTiendaGui.hpp"

#include "shop/ShopFixture.hpp"

namespace greenrow {
namespace {

using shoptest::ShopFixture;

// Drives the panel by its own methods and by the wired remove button, and compares the label, the
// button and the save. Selecting a stand or placing a plant takes effect within the call, but the
// button is brought up to date by the next frame, so the tests check both moments. ExibidorActual
// decides which stand the operations reach; an index outside the list must reach none.
class InfoTiendaGuiTest : public ShopFixture {};

// One scene runs through every step, so each block starts from the state the last one left. The
// language is read again on every refresh, which lets the test switch it in the store without
// rebuilding.
TEST_F(InfoTiendaGuiTest, TextsInBothLanguagesFollowTheSelectedStand) {
    store().setInt(keys::plantExib(0), 2);
    store().setInt(keys::exibidorPlanta(1), 1);
    store().setInt(keys::plantVend(1), 4);
    build();
    frames(1);
    EXPECT_EQ(info->text(), "Info"); // no language yet: the label keeps its text
    EXPECT_FALSE(removeItem->interactable());

    struct Case {
        const char* idioma;
        std::int32_t stand;
        const char* text;
    };
    const Case cases[] = {
        {"en", 0, "Name: ............\n$............\nSell(s): ............"},
        {"es", 0, "Nombre: ............\n$............\nVendido(s): ............"},
        {"es", 1, "Planta1\n$12.5\nVendido(s): 4"},
        {"en", 1, "Planta1\n$12.5\nSell(s): 4"}, // no English name: the Spanish one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idioma << " " << c.stand);
        store().setString(keys::kIdioma, c.idioma);
        panel->SelecExibidor(c.stand);
        // Checked before and after the frame: selecting writes the text at once, and the frame's
        // own refresh must agree with it.
        EXPECT_EQ(info->text(), c.text);
        frames(1);
        EXPECT_EQ(info->text(), c.text);
        EXPECT_EQ(removeItem->interactable(), c.stand == 1);
    }
    // An unknown language leaves the old text standing, so the label still describes stand 1
    // although stand 0 is now selected; the button shows that the selection did move.
    store().setString(keys::kIdioma, "fr");
    panel->SelecExibidor(0);
    EXPECT_EQ(info->text(), "Planta1\n$12.5\nSell(s): 4");
    frames(1);
    EXPECT_FALSE(removeItem->interactable());

    // Placing on stand 0: price at once, the remove button from the next frame.
    store().setString(keys::kIdioma, "en");
    // Takes one of the two plants of kind 0 to stand 0, which leaves 1; pressing remove further
    // down brings the stock back to 2.
    panel->ExibirPlanta(0);
    EXPECT_EQ(stock(0), 1);
    EXPECT_EQ(store().getInt(keys::exibidorPlanta(0)), 0);
    EXPECT_EQ(stands[0]->Precio->text(), "25");
    EXPECT_FALSE(removeItem->interactable());
    frames(1);
    EXPECT_TRUE(removeItem->interactable());
    EXPECT_EQ(info->text(), "Plant0\n$25\nSell(s): 0");
    EXPECT_FALSE(store().hasKey(keys::plantVend(0))); // read, never created
    store().setString(keys::kIdioma, "es");
    frames(1);
    EXPECT_EQ(info->text(), "Planta0\n$25\nVendido(s): 0");

    ASSERT_TRUE(removeItem->press());
    EXPECT_EQ(stock(0), 2);
    EXPECT_EQ(store().getInt(keys::exibidorPlanta(0)), Exibidor::kVacio);
    frames(1);
    EXPECT_FALSE(removeItem->interactable());
    EXPECT_EQ(stands[0]->Precio->text(), "0");
    EXPECT_EQ(info->text(), "Nombre: ............\n$............\nVendido(s): ............");
}

// With two stands, -1 lies before the list, 2 is just past its end and 50 is far out. Placing and
// removing must change neither stock nor stands. Nothing in a pass alters the save, so the next
// pass needs no reset.
TEST_F(InfoTiendaGuiTest, AnIndexThatNamesNoStandSelectsNothing) {
    store().setString(keys::kIdioma, "en");
    store().setInt(keys::plantExib(0), 3);
    store().setInt(keys::exibidorPlanta(0), 1);
    for (const std::int32_t first : {-1, 2, 50}) {
        SCOPED_TRACE(first);
        shoptest::ShopOptions o;
        o.firstExibidorActual = first;
        build(o);
        frames(2);
        EXPECT_FALSE(removeItem->interactable());
        EXPECT_EQ(info->text(), "Info");
        panel->ExibirPlanta(0);
        panel->RemoverPlanta();
        EXPECT_EQ(stock(0), 3);
        EXPECT_EQ(stands[0]->IDactual, 1);
        EXPECT_EQ(stands[1]->IDactual, Exibidor::kVacio);

        panel->SelecExibidor(7); // ignored
        panel->SelecExibidor(-1);
        // A refused selection keeps the old index, even one that names no stand itself. A valid
        // selection afterwards must bring the panel back to work.
        EXPECT_EQ(panel->ExibidorActual, first);
        panel->SelecExibidor(0);
        frames(1);
        EXPECT_TRUE(removeItem->interactable());
        EXPECT_EQ(info->text(), "Planta1\n$12.5\nSell(s): 0");
    }
}

// Neither the test nor build() sets Anim, so the panel has to find the Animator on its own object
// by the first frame.
TEST_F(InfoTiendaGuiTest, MenuOpensAndClosesAndDecorationTakesTheSelectedStand) {
    build();
    frames(1);
    Animator& anim = *panel->Anim;
    EXPECT_EQ(&anim.object(), &panel->object());
    panel->AbrirMenu();
    EXPECT_TRUE(anim.getBool("Abierto"));
    panel->CerrarMenu();
    EXPECT_FALSE(anim.getBool("Abierto"));
    panel->SelecExibidor(1);
    panel->DecorarExibidor();
    // Decorating passes on the selected index, here 1, not a reference to the stand.
    EXPECT_EQ(coltrol->DecoEdit, 1);
    coltrol->SetEdition(2);
    EXPECT_EQ(coltrol->DecoEdit, 2);
}

} // namespace
} // namespace greenrow
