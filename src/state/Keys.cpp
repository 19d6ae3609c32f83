// Keys: the numbered stored keys.
#include "state/Keys.hpp"

#include <charconv>

namespace greenrow::keys {
namespace {

void appendId(std::string& out, std::int32_t id) {
    char buf[12]; // "-2147483648"
    const auto r = std::to_chars(buf, buf + sizeof buf, id);
    out.append(buf, r.ptr);
}

std::string numbered(std::string_view word, std::int32_t id) {
    std::string out(word);
    appendId(out, id);
    return out;
}

std::string numbered(std::string_view word, std::int32_t id, std::string_view second,
                     std::int32_t secondId) {
    std::string out = numbered(word, id);
    out.append(second);
    appendId(out, secondId);
    return out;
}

} // namespace

std::string macetaNumero(std::int32_t pot) {
    return numbered("MacetaNumero", pot);
}

std::string macetaNumeroDeco(std::int32_t pot) {
    return macetaNumero(pot) + "Deco";
}

std::string macetaNumeroDeco(std::int32_t pot, std::int32_t place) {
    return numbered("MacetaNumero", pot, "Deco", place);
}

std::string macetaNumeroColor(std::int32_t pot) {
    return macetaNumero(pot) + "color";
}

std::string macetaNumeroDecoCompra(std::int32_t pot, std::int32_t deco) {
    return numbered("MacetaNumero", pot, "decoCompra", deco);
}

std::string exibidoresBuy(std::int32_t stand) {
    return numbered("ExibidoresBuy", stand);
}

std::string exibidorDeco(std::int32_t stand) {
    return numbered("ExibidorDeco", stand);
}

std::string exibidorColor(std::int32_t stand) {
    return numbered("ExibidorColor", stand);
}

std::string exibidorPlanta(std::int32_t stand) {
    return numbered("ExibidorPlanta", stand);
}

std::string plantExib(std::int32_t plant) {
    return numbered("PlantExib", plant);
}

std::string plantVend(std::int32_t plant) {
    return numbered("PlantVend", plant);
}

std::string item(std::int32_t plant) {
    return numbered("item", plant);
}

std::string cantidadSemilla(std::int32_t plant) {
    return numbered("Cantidad_semilla", plant);
}

} // namespace greenrow::keys
