// SpriteBank: shared sprites by name and size.
#include "content/SpriteBank.hpp"

#include <memory>

namespace greenrow {

SpriteRef SpriteBank::get(const std::string& name, float width, float height) {
    auto& slot = sprites_[{name, width, height}];
    if (!slot)
        slot = std::make_shared<const Sprite>(Sprite{name, width, height});
    return slot;
}

} // namespace greenrow
