// FaltaParaDeco: why a decoration entry's Buy cannot be pressed: the money still missing for
// it ("Faltan 70", "70 more"), in the stored language; nothing once it is affordable or
// bought, or while the entry has no pot or stand to act on.
#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SaveStore.hpp"
#include "state/Keys.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace greenrow {

class DecoShop;
class TextLabel;

class FaltaParaDeco : public Component {
public:
    Ref<DecoShop> Entrada; // configured: runs before this, on the same frame
    Ref<TextLabel> Texto;  // configured

    // What the label says with `falta` money missing (none at 0 or less).
    static std::string Linea(std::int64_t falta, bool es);

protected:
    void onFrame() override;

private:
    // What the label was last written for, so a steady frame builds no text.
    std::optional<std::int64_t> falta_;
    bool es_ = false;
    StoreKey idiomaKey_{keys::kIdioma};
};

} // namespace greenrow
