// Tests of the stored key names: the id texts and the words around them.
#include "state/Keys.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace greenrow {
namespace {

TEST(KeysTest, NumberedKeysAppendPlainDecimalIds) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::string key;
        std::string expected;
    };
    const Case cases[] = {
        {keys::macetaNumeroDeco(10, 2), "MacetaNumero10Deco2"}, // not MacetaNumero1Deco02
        {keys::macetaNumero(0), "MacetaNumero0"},
        {keys::macetaNumeroDeco(3), "MacetaNumero3Deco"},
        {keys::macetaNumeroColor(7), "MacetaNumero7color"},
        {keys::macetaNumeroDecoCompra(2, 15), "MacetaNumero2decoCompra15"},
        {keys::exibidoresBuy(4), "ExibidoresBuy4"},
        {keys::exibidorDeco(4), "ExibidorDeco4"},
        {keys::exibidorColor(4), "ExibidorColor4"},
        {keys::exibidorPlanta(0), "ExibidorPlanta0"},
        {keys::exibidorPlanta(13), "ExibidorPlanta13"},
        {keys::plantExib(12), "PlantExib12"},
        {keys::plantVend(-11), "PlantVend-11"}, // an empty stand's plant id
        {keys::item(5), "item5"},
        {keys::cantidadSemilla(100), "Cantidad_semilla100"},
        {keys::macetaNumeroDeco(lowest, -1), "MacetaNumero-2147483648Deco-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

// Content names keys of its own (one-time purchases, gift codes); the predicate refuses
// every text that would land on a key of the game.
TEST(KeysTest, ShapedLikeGameKeyKnowsEveryKeyOfTheGame) {
    struct Case {
        std::string text;
        bool shaped;
    };
    const Case cases[] = {
        // Plain keys, exactly and case-sensitively.
        {"Dinero", true},
        {"hojas", true},
        {"Exp", true},
        {"Nivel", true},
        {"NumeroMacetas", true},
        {"idioma", true},
        {"help", true},
        {"accept_politicas", true},
        {"tutorialG", true},
        {"musica", true},
        {"sonido", true},
        {"volumenMusica", true},
        {"volumenSonido", true},
        {"movimientoReducido", true},
        {"volumenmusica", false},
        {"dinero", false},
        {"Hojas", false},
        {"Dinero2", false},
        {"help ", false},
        // Numbered keys and their second words.
        {"MacetaNumero3", true},
        {"MacetaNumero3Deco", true},
        {"MacetaNumero3Deco1", true},
        {"MacetaNumero10Deco2", true},
        {"MacetaNumero3color", true},
        {"MacetaNumero3decoCompra2", true},
        {"MacetaNumero-1", true},
        {"MacetaNumero007", true},
        {"ExibidoresBuy1", true},
        {"ExibidorDeco0", true},
        {"ExibidorColor0", true},
        {"ExibidorPlanta0", true},
        {"PlantExib12", true},
        {"PlantVend1", true},
        {"PlantVend-11", true},
        {"item4", true},
        {"Cantidad_semilla2", true},
        // Near misses: no id, a bare sign, a wrong case, a word of another key, text after.
        {"MacetaNumero", false},
        {"MacetaNumero-", false},
        {"MacetaNumeroDeco1", false},
        {"MacetaNumero3Color", false},
        {"MacetaNumero3Deco1x", false},
        {"MacetaNumero3decoCompra", false},
        {"MacetaNumero3item4", false},
        {"ExibidoresBuy", false},
        {"ExibidorPlanta", false},
        {"Exibidor1", false},
        {"Item4", false},
        {"item4a", false},
        {"item 4", false},
        {"Cantidad_semilla", false},
        {"plantexib1", false},
        {"", false},
        // Names content would use.
        {"premiumPalette", false},
        {"PaletaPremium", false},
        {"compra_hojas_1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys::shapedLikeGameKey(c.text), c.shaped) << '"' << c.text << '"';
    // Every key the builders make is shaped like one.
    for (const std::string& key :
         {keys::macetaNumero(21), keys::macetaNumeroDeco(4), keys::macetaNumeroDeco(4, 2),
          keys::macetaNumeroColor(0), keys::macetaNumeroDecoCompra(3, 11), keys::exibidoresBuy(7),
          keys::exibidorDeco(2), keys::exibidorColor(3), keys::exibidorPlanta(5),
          keys::plantExib(0), keys::plantVend(-11), keys::item(12), keys::cantidadSemilla(9)})
        EXPECT_TRUE(keys::shapedLikeGameKey(key)) << key;
}

} // namespace
} // namespace greenrow
