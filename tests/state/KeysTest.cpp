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

} // namespace
} // namespace greenrow
