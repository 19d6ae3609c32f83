// Keys: every stored key and every scene tag the game shares, built in one place so that no
// component spells a key of its own and a typo cannot split one value into two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace greenrow::keys {

// Plain keys.
inline constexpr std::string_view kDinero = "Dinero";                    // int: money
inline constexpr std::string_view kHojas = "hojas";                      // int: leaves
inline constexpr std::string_view kExp = "Exp";                          // float: experience
inline constexpr std::string_view kNivel = "Nivel";                      // int: player level
inline constexpr std::string_view kNumeroMacetas = "NumeroMacetas";      // int: pots owned
inline constexpr std::string_view kIdioma = "idioma";                    // text: "es" / "en"
inline constexpr std::string_view kHelp = "help";                        // int, presence only
inline constexpr std::string_view kAcceptPoliticas = "accept_politicas"; // int, presence only
inline constexpr std::string_view kTutorialG = "tutorialG";              // int, presence only
// The settings' switches, int: 0 silences, 1 (or absent) plays.
inline constexpr std::string_view kMusica = "musica"; // the music
inline constexpr std::string_view kSonido = "sonido"; // effects and clicks
// Int: the interface's text size in percent, 100 (or absent), 125 or 150.
inline constexpr std::string_view kTamanoTexto = "tamano_texto";
// The settings' volumes, int: percent, 0..100 (absent: 100), heard while their switch is on.
inline constexpr std::string_view kVolumenMusica = "volumenMusica";
inline constexpr std::string_view kVolumenSonido = "volumenSonido";
// Int: 1 keeps still what only decorates, 0 moves everything; absent, the system's wish.
inline constexpr std::string_view kMovimientoReducido = "movimientoReducido";

// Numbered keys: the word, then the id in decimal (no leading zeros, '-' only when negative).

// Text: the pot record.
std::string macetaNumero(std::int32_t pot);
// Text: the pot's old single decoration slot, still created as "0".
std::string macetaNumeroDeco(std::int32_t pot);
// Text: decoration of place 1 or 2 of the pot ("MacetaNumero10Deco2").
std::string macetaNumeroDeco(std::int32_t pot, std::int32_t place);
// Text: the pot's colour.
std::string macetaNumeroColor(std::int32_t pot);
// Int: decoration `deco` bought for the pot.
std::string macetaNumeroDecoCompra(std::int32_t pot, std::int32_t deco);
// Int: decoration bought for the stand.
std::string exibidoresBuy(std::int32_t stand);
// Text: the stand's decoration.
std::string exibidorDeco(std::int32_t stand);
// Text: the stand's colour.
std::string exibidorColor(std::int32_t stand);
// Int: the plant kind on display at a stand, -11 for none. A stand's own key (its
// NombreExibidor); saves hold it, so the word is never renamed.
std::string exibidorPlanta(std::int32_t stand);
// Int: harvested plants of a kind ready for the stands.
std::string plantExib(std::int32_t plant);
// Int: plants of a kind sold.
std::string plantVend(std::int32_t plant);
// Int: harvested items of a kind.
std::string item(std::int32_t plant);
// Int: seeds of a kind owned.
std::string cantidadSemilla(std::int32_t plant);

// True when `text` is one of the plain keys above, or a numbered key's word followed by an
// id (digits, optionally '-' first), with a second word and id where the key has one.
// Case-sensitive, as the store is. Keys that content names itself (one-time purchases,
// gift codes) must not be shaped like this, or they would share a value with the game.
bool shapedLikeGameKey(std::string_view text);

} // namespace greenrow::keys

namespace greenrow::tags {

inline constexpr std::string_view kListaDePlantas = "ListaDePlantas"; // the plant catalogues
inline constexpr std::string_view kEfecct = "Efecct";                 // sound effects source
inline constexpr std::string_view kMusic = "Music";                   // background music source
inline constexpr std::string_view kBotonesSFX = "botonesSFX";         // button click source
inline constexpr std::string_view kMacetas = "Macetas";               // the care panel
inline constexpr std::string_view kVentana = "ventana";               // the purchase window
inline constexpr std::string_view kHelp = "help";                     // the help window
inline constexpr std::string_view kMainCamera = "MainCamera";         // faced by billboards
inline constexpr std::string_view kPosicionCompra = "PosicionCompra"; // where customers buy
inline constexpr std::string_view kSalida = "Salida";                 // the customers' exit

} // namespace greenrow::tags
