// KeysRelay: the keys the game reads, passed on from an input that comes later. The game is
// built while the window opens, before the scene view that routes the window's input exists;
// until it is set, no key is held.
#pragma once

#include "engine/Services.hpp"

namespace greenrow {

class KeysRelay : public Input {
public:
    void setTarget(const Input* target) { target_ = target; }
    bool keyHeld(Key key) const override { return target_ != nullptr && target_->keyHeld(key); }

private:
    const Input* target_ = nullptr;
};

} // namespace greenrow
