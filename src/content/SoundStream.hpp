// SoundStream: a sound made as it plays, a little at a time, rather than whole up front (the
// music: a whole piece would take a tenth of a second and megabytes before its first note).
#pragma once

#include <cstddef>
#include <cstdint>

namespace greenrow {

class SoundStream {
public:
    virtual ~SoundStream() = default;
    virtual int sampleRate() const = 0;
    // Up to `frames` next stereo frames, interleaved 16-bit, into `out`; how many were made.
    // Fewer than asked only at the end of a sound that does not loop.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
};

} // namespace greenrow
