// Synthesised sounds: lengths agree with the clips, levels are safe, effects start and end
// quietly, music loops without a jump, every load makes the same samples, and music made as
// it plays is the whole piece, sample for sample, round its loop and on.
#include "content/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace greenrow {
namespace {

// Every check here goes through three entry points: clipFor for a sound's name and length,
// synthesiseSound for its complete samples, and streamSound for music read piece by piece. The
// sound helper keeps finished sounds in a map shared by the tests, so long pieces are not made
// again for each check. Samples are interleaved in two channels, which frames and at turn into
// frame counts and single values. The streaming tests take the complete sound as the reference and
// compare what readStream collects with it.
constexpr std::array<int, 2> kRates{44100, 22050};

bool isMusic(const std::string& name) {
    return name.rfind("music", 0) == 0;
}

// Each sound is made once per rate for the whole suite.
const SynthesisedSound& sound(const std::string& name, int rate) {
    // Adding to a std::map does not move its existing elements, so a reference returned earlier
    // stays valid while other sounds are made.
    static std::map<std::pair<std::string, int>, SynthesisedSound> made;
    auto it = made.find({name, rate});
    if (it == made.end()) {
        auto s = synthesiseSound(name, rate);
        // A failed synthesis is reported once and then kept as an empty sound, so callers that
        // index samples depend on this having succeeded.
        EXPECT_TRUE(s.has_value()) << name;
        it = made.emplace(std::pair{name, rate}, s.value_or(SynthesisedSound{})).first;
    }
    return it->second;
}

std::size_t frames(const SynthesisedSound& s) {
    return s.samples.size() / 2;
}
// Frame 3 of channel 1 is samples[7]. The frame must be below frames(s), as nothing here checks
// it.
int at(const SynthesisedSound& s, std::size_t frame, int channel) {
    return s.samples[frame * 2 + static_cast<std::size_t>(channel)];
}

TEST(SoundSynth, TheGameFindsEverySoundItAsksFor) {
    const auto names = soundNames();
    for (const char* needed :
         {"click", "water", "plant", "harvest", "levelup", "purchase", "music1", "music2", "place",
          "sale", "offer1", "offer2", "offer3", "chime", "wilt"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    // The results are compared as handles, so two separate clips with equal contents would fail.
    for (const auto& name : names)
        EXPECT_EQ(clipFor(name), clipFor(name)) << "one clip per sound";

    EXPECT_EQ(clipFor("nope"), nullptr);
    EXPECT_FALSE(synthesiseSound("nope").has_value());
    EXPECT_FALSE(synthesiseSound("", 44100).has_value());
    // A known name is still refused when the rate is zero, negative or ten million; the result is
    // an empty optional.
    EXPECT_FALSE(synthesiseSound("click", 0).has_value());
    EXPECT_FALSE(synthesiseSound("click", -44100).has_value());
    EXPECT_FALSE(synthesiseSound("click", 10'000'000).has_value());
}

TEST(SoundSynth, EverySoundIsAsLongAsItsClipAtEveryRate) {
    for (const auto& name : soundNames()) {
        const auto clip = clipFor(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        for (int rate : kRates) {
            const SynthesisedSound& s = sound(name, rate);
            EXPECT_EQ(s.name, name);
            EXPECT_EQ(s.sampleRate, rate);
            // The frame count halves the number of samples, so the length checks below mean
            // nothing unless there are two channels and an even total.
            ASSERT_EQ(s.channels, 2);
            ASSERT_EQ(s.samples.size() % 2, 0u);
            EXPECT_EQ(s.music, isMusic(name)) << name;
            // A length need not fall on a whole frame: 0.05 s at 22050 is 1102.5 frames, and both
            // 1102 and 1103 pass.
            EXPECT_NEAR(static_cast<double>(frames(s)), clip->length * static_cast<double>(rate),
                        1.0)
                << name << " at " << rate;
            EXPECT_NEAR(s.lengthSeconds(), clip->length, 1.0 / rate) << name << " at " << rate;
        }
    }
    EXPECT_GE(clipFor("music1")->length, 60.0f);
    EXPECT_GE(clipFor("music2")->length, 60.0f);
    EXPECT_LT(clipFor("click")->length, 0.1f);
}

TEST(SoundSynth, LevelsAreSafeAndEffectsAreHeard) {
    for (const auto& name : soundNames())
        for (int rate : kRates) {
            const SynthesisedSound& s = sound(name, rate);
            ASSERT_FALSE(s.samples.empty()) << name;
            int peak = 0;
            // Squares are summed as doubles because two at full scale already make 2,147,352,578,
            // and a third would overflow a 32-bit int.
            double energy = 0.0;
            for (std::int16_t v : s.samples) {
                // Widening to int first matters for -32768, whose absolute value does not fit in
                // 16 bits.
                peak = std::max(peak, std::abs(static_cast<int>(v)));
                energy += static_cast<double>(v) * v;
            }
            const double rms = std::sqrt(energy / static_cast<double>(s.samples.size()));
            // Effects are normalised to about -3 dBFS, music below them; never clipped.
            if (s.music) {
                // The music band runs from 9831 to 19660 in sample units.
                EXPECT_LT(peak, 0.6 * 32767) << name;
                EXPECT_GT(peak, 0.3 * 32767) << name;
            } else {
                // -3 dB is a factor of about 0.708, so peaks from 22544 to 23854 pass.
                EXPECT_NEAR(peak / 32767.0, 0.708, 0.02) << name << " at " << rate;
            }
            // The peak alone would accept one loud sample amid silence; the RMS level must also
            // exceed about 655.
            EXPECT_GT(rms, 0.02 * 32767) << name << " at " << rate << " is nearly silent";
        }
}

TEST(SoundSynth, EffectsStartAndEndWithoutAClick) {
    for (const auto& name : soundNames()) {
        if (isMusic(name))
            continue;
        const SynthesisedSound& s = sound(name, 44100);
        const std::size_t n = frames(s);
        for (int c = 0; c < 2; ++c) {
            // A first or last sample far from zero would be a sudden step against the silence
            // around the effect. The limit of 100 is about 0.3% of full scale.
            EXPECT_LE(std::abs(at(s, 0, c)), 100) << name;
            EXPECT_LE(std::abs(at(s, n - 1, c)), 100) << name;
        }
    }
}

TEST(SoundSynth, MusicRunsFromItsEndIntoItsStartWithoutAJump) {
    for (const auto& name : soundNames()) {
        if (!isMusic(name))
            continue;
        for (int rate : kRates) {
            const SynthesisedSound& s = sound(name, rate);
            const std::size_t n = frames(s);
            ASSERT_GT(n, 16u);
            // Read round the loop: frame -1 is the last one.
            auto v = [&](std::int64_t frame, int c) {
                const auto len = static_cast<std::int64_t>(n);
                // The remainder of a negative number is negative in C++, so len is added before
                // the second remainder. With 10 frames, -1 gives 9 and 10 gives 0.
                return at(s, static_cast<std::size_t>((frame % len + len) % len), c);
            };
            // The second difference is zero on a straight line: 10, 20, 30 gives 0, while 10, 20,
            // 10 gives 20. It catches a kink even where the step is small.
            auto bend = [&](std::int64_t frame, int c) {
                return std::abs(v(frame + 1, c) - 2 * v(frame, c) + v(frame - 1, c));
            };
            for (int c = 0; c < 2; ++c) {
                // Across the seam the wave must step and bend no more than just either side.
                int localStep = 0;
                int localBend = 0;
                // Starting at 2 keeps the seam out of its own yardstick: bend(-1) reads frame 0,
                // while bend(-2) stops at frame -1.
                for (std::int64_t k = 2; k < 24; ++k) {
                    localStep = std::max({localStep, std::abs(v(k, c) - v(k - 1, c)),
                                          std::abs(v(-k, c) - v(-k - 1, c))});
                    localBend = std::max({localBend, bend(k, c), bend(-k, c)});
                }
                // A largest neighbouring step of 50 allows 116 here. The added 16 leaves room for
                // rounding where the music is almost still.
                EXPECT_LE(std::abs(v(0, c) - v(-1, c)), 2 * localStep + 16)
                    << name << " at " << rate << " channel " << c;
                // Frames 0 and -1 are the two whose bends read samples from both sides of the
                // seam.
                EXPECT_LE(std::max(bend(0, c), bend(-1, c)), 2 * localBend + 16)
                    << name << " at " << rate << " channel " << c;
            }
        }
    }
}

TEST(SoundSynth, TheSameCallGivesTheSameSamples) {
    for (const auto& name : soundNames()) {
        // This calls the synthesiser directly, since asking sound twice would compare the kept
        // copy with itself.
        const auto again = synthesiseSound(name, 22050);
        ASSERT_TRUE(again.has_value());
        EXPECT_TRUE(again->samples == sound(name, 22050).samples) << name;
    }
}

// Up to `count` frames of a stream, read in uneven pieces as an audio device asks for them.
std::vector<std::int16_t> readStream(SoundStream& stream, std::size_t count) {
    std::vector<std::int16_t> out(count * 2);
    std::size_t made = 0;
    // The pieces run 1, 8, 57, 400, 1301, 108 and so on, staying between 1 and 1500 frames, so a
    // stream that loses its place between reads shows up.
    for (std::size_t piece = 1; made < count; piece = piece * 7 % 1500 + 1) {
        const std::size_t got = stream.read(out.data() + made * 2, std::min(piece, count - made));
        // Zero frames means the stream has ended; without this exit the loop would never finish on
        // music played once.
        if (got == 0)
            break;
        made += got;
    }
    // Trimming to what arrived lets callers learn from the size where the stream stopped.
    out.resize(made * 2);
    return out;
}

TEST(SoundSynth, MusicMadeAsItPlaysIsTheWholePieceSampleForSample) {
    // 44.1 kHz: the rate the mixer is opened at.
    constexpr int kRate = 44100;
    for (const auto& name : soundNames()) {
        if (!isMusic(name))
            continue;
        const SynthesisedSound& whole = sound(name, kRate);
        const std::size_t n = frames(whole);
        // Three seconds past the end, 132300 frames, reach well into the second round.
        const std::size_t extra = 3 * kRate;
        auto looping = streamSound(name, kRate, true);
        ASSERT_NE(looping, nullptr) << name;
        const auto played = readStream(*looping, n + extra);
        // std::equal below takes no end for the played samples, so a short read must stop the test
        // here.
        ASSERT_EQ(played.size(), (n + extra) * 2) << name;
        // Once through, the end ringing into the start included.
        EXPECT_TRUE(std::equal(whole.samples.begin(), whole.samples.end(), played.begin())) << name;
        // And round again.
        EXPECT_TRUE(std::equal(whole.samples.begin(),
                               whole.samples.begin() + static_cast<std::ptrdiff_t>(extra * 2),
                               played.begin() + static_cast<std::ptrdiff_t>(n * 2)))
            << name;
        // Played once, it ends where the piece ends.
        auto once = streamSound(name, kRate, false);
        // The request exceeds the piece by three seconds, so a size of exactly n frames shows that
        // the stream stopped by itself.
        EXPECT_EQ(readStream(*once, n + extra).size(), n * 2) << name;
    }
}

TEST(SoundSynth, MusicMadeAsItPlaysAtOtherRatesDiffersOnlyInItsLevelByAHair) {
    for (const auto& name : soundNames()) {
        if (!isMusic(name))
            continue;
        const SynthesisedSound& whole = sound(name, 22050);
        auto stream = streamSound(name, 22050, true);
        ASSERT_NE(stream, nullptr);
        const auto played = readStream(*stream, 5 * 22050);
        // The allowance grows with the sample, as a difference in level does: 10000 may be off by
        // 151, and silence by 1. Five seconds stay within the first round.
        for (std::size_t i = 0; i < played.size(); ++i)
            ASSERT_LE(std::abs(played[i] - whole.samples[i]),
                      0.015 * std::abs(whole.samples[i]) + 1.0)
                << name << " sample " << i;
    }
    // Only music streams.
    EXPECT_EQ(streamSound("click", 44100, false), nullptr);
    EXPECT_EQ(streamSound("nothing", 44100, false), nullptr);
    // Being music is not enough: a rate of 4000 is refused too.
    EXPECT_EQ(streamSound("music1", 4000, false), nullptr);
}

} // namespace
} // namespace greenrow
