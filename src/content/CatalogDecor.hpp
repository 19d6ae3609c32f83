// Decorations, the colour selector's palette sizes and the purchase requests of the catalogue.
#pragma once

#include "content/LocalText.hpp"
#include "engine/Colour.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace greenrow {

// The colour selector shows this many swatches, and this many more once the premium palette
// is bought.
inline constexpr std::size_t kFewestSwatches = 8;
inline constexpr std::size_t kMostSwatches = 16;
inline constexpr std::size_t kFewestPremiumSwatches = 4;
inline constexpr std::size_t kMostPremiumSwatches = 8;
// A decoration of the catalogue (an entry of AllDeco's DecoList), by decoration id.
struct Decoration {
    std::int32_t id = 0;    // Id, equal to its index
    LocalText name;         // NameDecoration
    std::int32_t level = 1; // level: read by no rule
    float fame = 0.0f;      // Fama, added while it is on a stand
    std::int32_t price = 0; // Precio: whole money
    std::string picture;    // Image
    Colour colour;          // the first ColorSave of its shop entry
    // Where its list entry is offered. A stand's one purchase flag unlocks every entry the
    // shop shows, so the cheap ones for looks are kept to the pots.
    bool forPots = true;
    bool forStands = true;
};

// A purchase behind the confirmation window (one VentanaComplemento of the scene): what it
// costs, what the window says, and what a confirmation does.
struct PurchaseRequest {
    std::string id;             // the request's name, for content authors and the builders
    std::int32_t price = 0;     // precio: whole, 0 or more
    LocalText message;          // Menssage, shown in the current language
    std::int32_t typeMoney = 0; // TypeMoney: 0 money, 1 leaves
    bool always = true;         // ActSiempre: asked for and paid every time
    // SaveDate: the stored key of the one-time record; every-time requests write it too.
    std::string saveDate;
    // Resul: what a confirmation gives. A bought one-time request re-runs it free on every
    // press, so only the premium palette (idempotent) may stand behind one.
    enum class Effect { Leaves, Money, PremiumPalette } effect = Effect::Leaves;
    std::int32_t amount = 0; // leaves or money given; 0 for the premium palette
};

} // namespace greenrow
