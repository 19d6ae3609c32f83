// Keys: the numbered stored keys.
#include "state/Keys.hpp"

#include <array>
#include <charconv>

namespace greenrow::keys {
namespace {

// Gives each id one spelling, since std::to_chars writes no leading zeros and a '-' only for
// negatives. The longest result is 11 characters, so the buffer cannot overflow and the result
// code needs no check. No terminator is written, so the append must stop at r.ptr.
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

// The second word follows the first id with no separator: "MacetaNumero", 10, "Deco", 2 gives
// "MacetaNumero10Deco2".
std::string numbered(std::string_view word, std::int32_t id, std::string_view second,
                     std::int32_t secondId) {
    std::string out = numbered(word, id);
    out.append(second);
    appendId(out, secondId);
    return out;
}

// Takes an id ("12", "-3", also with leading zeros: still the shape of a key) off the
// front of `text`; false when there is none.
bool takeId(std::string_view& text) {
    std::size_t n = 0;
    if (n < text.size() && text[n] == '-')
        ++n;
    const std::size_t digitsFrom = n;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    // A lone "-" stops here with `text` untouched, because digits are counted from after the sign.
    // The id's size is not checked, so digits beyond the 32-bit range still count as an id.
    if (n == digitsFrom)
        return false;
    text.remove_prefix(n);
    return true;
}

// Shortens `text` only on a match, so after a false the caller can go on with the same view.
bool takeWord(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

// What may follow "MacetaNumero" + pot: nothing, a bare "Deco" (the old slot), "color", or
// "Deco" / "decoCompra" with a second id.
bool potKeyTail(std::string_view rest) {
    if (rest.empty() || rest == "Deco" || rest == "color")
        return true;
    for (const std::string_view second :
         {std::string_view("Deco"), std::string_view("decoCompra")}) {
        // Each word starts from a fresh copy, as takeWord may already have cut the word off when
        // takeId fails. "Deco2" shrinks to "2", then to nothing, and passes; "Deco2x" leaves "x"
        // and fails.
        std::string_view tail = rest;
        if (takeWord(tail, second) && takeId(tail) && tail.empty())
            return true;
    }
    return false;
}

} // namespace

bool shapedLikeGameKey(std::string_view text) {
    // A new plain key has to be listed here to be recognised. Keep the size equal to the list:
    // spare entries would be empty views, and an empty `text` would then match.
    static constexpr std::array<std::string_view, 15> plain = {
        kDinero,        kHojas,
        kExp,           kNivel,
        kNumeroMacetas, kIdioma,
        kHelp,          kAcceptPoliticas,
        kTutorialG,     kMusica,
        kSonido,        kVolumenMusica,
        kVolumenSonido, kMovimientoReducido,
        kTamanoTexto,
    };
    for (const auto key : plain) {
        if (text == key)
            return true;
    }
    {
        std::string_view rest = text;
        // "MacetaNumero" with an id is settled by its tail alone. Without an id it falls through
        // and ends as false, since no word below begins that way.
        if (takeWord(rest, "MacetaNumero") && takeId(rest))
            return potKeyTail(rest);
    }
    // These must stay spelled as in the builders below, or a key the game writes would no longer
    // be recognised.
    static constexpr std::array<std::string_view, 8> words = {
        "ExibidoresBuy", "ExibidorDeco", "ExibidorColor", "ExibidorPlanta",
        "PlantExib",     "PlantVend",    "item",          "Cantidad_semilla"};
    for (const auto word : words) {
        std::string_view rest = text;
        if (takeWord(rest, word) && takeId(rest) && rest.empty())
            return true;
    }
    return false;
}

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

// The small "d" matters, as potKeyTail compares case: "MacetaNumero3decoCompra4" is a purchase,
// "MacetaNumero3Deco4" a decoration place.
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
