// The game's sounds, made at load from recipes (no sample files): effects and looping music
// (whole, or as it plays), plus the matching clips so the game's sound rules run headless
// without synthesising.
#pragma once

#include "content/SoundStream.hpp"
#include "engine/Audio.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace greenrow {

struct SynthesisedSound {
    std::string name;
    int sampleRate = 44100;
    int channels = 2;
    std::vector<std::int16_t> samples; // interleaved
    bool music = false;                // loops seamlessly: its end runs straight into its start
    float lengthSeconds() const;
};

// Every sound of the game, by name.
std::vector<std::string> soundNames();

// Empty for an unknown name or a sample rate outside 8000..192000.
std::optional<SynthesisedSound> synthesiseSound(std::string_view name, int sampleRate = 44100);

// A piece of music made as it plays, the same sound synthesiseSound gives whole; `loop`
// plays it round and round. Null for an unknown name, an effect, or a rate outside
// 8000..192000.
std::unique_ptr<SoundStream> streamSound(std::string_view name, int sampleRate, bool loop);

// The clip of a sound, its length taken from the recipe (within half a sample of what
// synthesiseSound gives at any rate). Null for an unknown name. The same clip every call.
std::shared_ptr<const AudioClip> clipFor(std::string_view name);

} // namespace greenrow
