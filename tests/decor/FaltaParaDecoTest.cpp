// A decoration entry tells the money it misses while its Buy cannot be pressed for want of
// it, in the stored language, and nothing once bought or affordable.
#include "decor/FaltaParaDeco.hpp"

#include "decor/DecoFixture.hpp"

namespace greenrow::decotest {
namespace {

class FaltaParaDecoTest : public DecoFixture {};

// Prices 100, 120 and 150, with 110 money.
TEST_F(FaltaParaDecoTest, TellsTheMoneyMissingUntilAffordableOrBought) {
    buildDeco();
    store().setInt(keys::kDinero, 110);
    std::vector<TextLabel*> labels;
    for (Entry& e : entries) {
        SceneObject& o = scene->createObject("Falta", &e.shop->object());
        labels.push_back(&o.addComponent<TextLabel>());
        FaltaParaDeco& f = e.shop->object().addComponent<FaltaParaDeco>();
        f.Entrada = *e.shop;
        f.Texto = *labels.back();
    }
    frames(1);
    EXPECT_EQ(labels[0]->text(), "");        // 100: affordable
    EXPECT_EQ(labels[1]->text(), "10 more"); // 120
    EXPECT_EQ(labels[2]->text(), "40 more"); // 150
    store().setString(keys::kIdioma, "es");
    frames(1);
    EXPECT_EQ(labels[2]->text(), "Faltan 40");

    // Bought for this pot: nothing is missing, whatever the money.
    store().setInt("MacetaNumero0decoCompra2", 1);
    store().setInt(keys::kDinero, 0);
    frames(1);
    EXPECT_EQ(labels[2]->text(), "");
    EXPECT_EQ(labels[0]->text(), "Faltan 100");
}

} // namespace
} // namespace greenrow::decotest
