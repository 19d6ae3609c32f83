// Music: keeps background music going, starting a random piece whenever the last has ended.
#pragma once

#include "engine/Audio.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

#include <vector>

namespace greenrow {

class Music : public Component {
public:
    Ref<AudioSource> Audio;
    std::vector<ClipRef> clip;

protected:
    void onCreate() override;
    void onFrame() override;
};

} // namespace greenrow
