// Sound recipes: every effect and music piece is built from sine partials, light FM and
// filtered noise under smooth envelopes, so the game ships no sample files. Music is rendered
// onto a circular buffer, so a note ringing past the end sounds at the start and the loop
// point cannot be heard.
#include "content/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace greenrow {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Nothing brighter than this is ever made: a soft palette, and no aliasing at 22.05 kHz.
constexpr double kTopFrequency = 9000.0;
constexpr double kEffectPeak = 0.708; // -3 dBFS
constexpr double kMusicPeak = 0.5;    // -6 dBFS, under the effects
// A partial this far below its note's level is under the last bit of 16-bit sound.
constexpr double kInaudible = 1e-4;

// A sine table read with a 32-bit phase, for notes whose pitch moves (glides, FM): the wrap
// is free and a lookup is cheap.
constexpr int kTableBits = 12;
constexpr std::uint32_t kTableSize = 1u << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
constexpr double kCycle = 4294967296.0; // one turn of the phase

const float* sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (std::uint32_t i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table.data();
}

inline float sineAt(const float* table, std::uint32_t phase) {
    const std::uint32_t i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1u)) * kFracScale;
    return table[i] + frac * (table[i + 1] - table[i]);
}

inline std::uint32_t phaseStep(double freq, double sampleRate) {
    return static_cast<std::uint32_t>(std::llround(freq / sampleRate * kCycle));
}

double midiFreq(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::int64_t framesFor(double seconds, int sampleRate) {
    return std::llround(seconds * static_cast<double>(sampleRate));
}

// Fixed-seed noise so every load makes the very same sound.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(next()) / 4294967296.0);
    }

private:
    std::uint32_t state_;
};

struct Mix {
    Mix(int rate, double seconds, bool circular)
        : sampleRate(rate), frames(std::max<std::int64_t>(1, framesFor(seconds, rate))),
          loops(circular), left(static_cast<std::size_t>(frames), 0.0f),
          right(static_cast<std::size_t>(frames), 0.0f) {}

    // Where a note starting at `seconds` lands; -1 when it falls past the end of an effect.
    std::int64_t position(double seconds) const {
        std::int64_t pos = framesFor(seconds, sampleRate);
        if (loops)
            return ((pos % frames) + frames) % frames;
        return pos >= 0 && pos < frames ? pos : -1;
    }
    // An empty buffer of the same rate, size and looping, for a part mixed on its own.
    static Mix like(const Mix& other) {
        Mix m(other.sampleRate, 0.0, other.loops);
        m.frames = other.frames;
        m.left.assign(other.left.size(), 0.0f);
        m.right.assign(other.right.size(), 0.0f);
        return m;
    }

    int sampleRate;
    std::int64_t frames;
    bool loops;
    std::vector<float> left;
    std::vector<float> right;
    std::vector<float> scratch; // one note at a time, before it is panned into the mix
};

struct Partial {
    double ratio;
    double amp;
    double decay; // seconds to fall by 1/e; 0 holds
};

struct Timbre {
    std::vector<Partial> partials;
    double attack = 0.005; // seconds
    double release = 0.05; // seconds, at the end of the note's length
    double fmRatio = 0.0;
    double fmIndex = 0.0; // radians of phase swing at the start
    double fmDecay = 0.0;
};

struct Note {
    double start = 0.0;  // seconds
    double length = 0.5; // seconds, release included
    double freq = 440.0;
    double amp = 1.0;
    double pan = 0.0;   // -1 left .. 1 right
    double glide = 1.0; // frequency ratio reached after glideTime
    double glideTime = 0.0;
};

// Smoothstep edges: the envelope leaves and returns to zero with zero slope, so no note
// ever clicks where it starts or ends; a polynomial, so a long pad fade costs next to nothing.
inline float edge(std::int64_t i, std::int64_t n) {
    const float x = static_cast<float>(i) / static_cast<float>(n);
    return x * x * (3.0f - 2.0f * x);
}

// The same over the first `count` samples of an edge `n` long: rising from 0, or falling to
// reach 0 on the edge's last sample.
void shapeEdge(float* data, std::int64_t count, std::int64_t n, bool rising) {
    const float inv = 1.0f / static_cast<float>(n);
    for (std::int64_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(rising ? i : n - 1 - i) * inv;
        data[i] *= x * x * (3.0f - 2.0f * x);
    }
}

void panGains(double pan, float& gl, float& gr) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    gl = static_cast<float>(std::cos(angle));
    gr = static_cast<float>(std::sin(angle));
}

void addNote(Mix& mix, const Timbre& timbre, const Note& note) {
    const double sr = mix.sampleRate;
    const std::int64_t n = framesFor(note.length, mix.sampleRate);
    std::int64_t pos = mix.position(note.start);
    if (n <= 1 || pos < 0)
        return;

    struct Osc {
        std::uint32_t phase = 0;
        std::uint32_t step = 0;
        double baseStep = 0.0;
        float env = 0.0f;
        float fall = 1.0f;
        std::int64_t live = 0; // frames until it is too quiet to matter
        double freq = 0.0;
        double amp = 0.0;
        double decay = 0.0;
    };
    std::array<Osc, 8> osc{};
    std::size_t count = 0;
    const double limit = std::min(kTopFrequency, 0.45 * sr);
    const double highest = note.freq * std::max(1.0, note.glide);
    for (const Partial& p : timbre.partials) {
        if (count == osc.size() || highest * p.ratio >= limit || p.amp <= kInaudible)
            continue;
        Osc& o = osc[count++];
        o.live = p.decay > 0.0
                     ? std::min<std::int64_t>(n, static_cast<std::int64_t>(std::ceil(
                                                     p.decay * sr * std::log(p.amp / kInaudible))))
                     : n;
        o.baseStep = note.freq * p.ratio / sr * kCycle;
        o.step = phaseStep(note.freq * p.ratio, sr);
        o.env = static_cast<float>(note.amp * p.amp);
        o.fall = p.decay > 0.0 ? static_cast<float>(std::exp(-1.0 / (p.decay * sr))) : 1.0f;
        o.freq = note.freq * p.ratio;
        o.amp = note.amp * p.amp;
        o.decay = p.decay;
    }
    if (count == 0)
        return;
    // Longest-lived first, so the partials still sounding are always the first `active`.
    for (std::size_t k = 1; k < count; ++k)
        for (std::size_t j = k; j > 0 && osc[j - 1].live < osc[j].live; --j)
            std::swap(osc[j - 1], osc[j]);
    std::size_t active = count;

    const std::int64_t glideFrames =
        note.glide != 1.0 && note.glideTime > 0.0 ? framesFor(note.glideTime, mix.sampleRate) : 0;
    const double glideStep =
        glideFrames > 0 ? std::pow(note.glide, 1.0 / static_cast<double>(glideFrames)) : 1.0;
    double glideScale = 1.0;

    const bool fm = timbre.fmIndex > 0.0 && timbre.fmRatio > 0.0;
    std::uint32_t modPhase = 0;
    const std::uint32_t modStep = fm ? phaseStep(note.freq * timbre.fmRatio, sr) : 0;
    double modDepth = timbre.fmIndex / kTwoPi * kCycle;
    const double modFall = timbre.fmDecay > 0.0 ? std::exp(-1.0 / (timbre.fmDecay * sr)) : 1.0;

    const std::int64_t attackFrames =
        std::clamp<std::int64_t>(framesFor(timbre.attack, mix.sampleRate), 1, n);
    const std::int64_t releaseFrames =
        std::clamp<std::int64_t>(framesFor(timbre.release, mix.sampleRate), 1, n);
    float gl = 0.0f;
    float gr = 0.0f;
    panGains(note.pan, gl, gr);

    if (!fm && glideFrames == 0) {
        // Steady pitch, the bulk of the music. A decaying partial is Im(z * w^i): the powers of
        // w over one block are tabled once, so each block is a plain multiply-add over the
        // table (which vectorises) and only the block's starting phasor z steps, in double.
        constexpr std::size_t kBlock = 128;
        const auto length = static_cast<std::size_t>(osc[0].live);
        std::vector<float>& tmp = mix.scratch;
        tmp.assign(length, 0.0f);
        std::array<float, kBlock> powRe{};
        std::array<float, kBlock> powIm{};
        for (std::size_t k = 0; k < count; ++k) {
            const Osc& o = osc[k];
            const double omega = kTwoPi * o.freq / sr;
            const double fall = o.decay > 0.0 ? std::exp(-1.0 / (o.decay * sr)) : 1.0;
            const double wRe = fall * std::cos(omega);
            const double wIm = fall * std::sin(omega);
            double pRe = 1.0;
            double pIm = 0.0;
            for (std::size_t j = 0; j < kBlock; ++j) {
                powRe[j] = static_cast<float>(pRe);
                powIm[j] = static_cast<float>(pIm);
                const double r = pRe * wRe - pIm * wIm;
                pIm = pRe * wIm + pIm * wRe;
                pRe = r;
            }
            const double blockRe = std::pow(fall, double{kBlock}) * std::cos(kBlock * omega);
            const double blockIm = std::pow(fall, double{kBlock}) * std::sin(kBlock * omega);
            double zRe = o.amp;
            double zIm = 0.0;
            const auto live = static_cast<std::size_t>(o.live);
            for (std::size_t start = 0; start < live; start += kBlock) {
                const std::size_t run = std::min(kBlock, live - start);
                const auto zr = static_cast<float>(zRe);
                const auto zi = static_cast<float>(zIm);
                float* out = tmp.data() + start;
                for (std::size_t j = 0; j < run; ++j)
                    out[j] += zr * powIm[j] + zi * powRe[j];
                const double r = zRe * blockRe - zIm * blockIm;
                zIm = zRe * blockIm + zIm * blockRe;
                zRe = r;
            }
        }
        shapeEdge(tmp.data(), std::min(attackFrames, osc[0].live), attackFrames, true);
        // The release's last sample is n - 1; its position within the release counts down.
        const std::int64_t releaseFrom = n - releaseFrames;
        if (releaseFrom < osc[0].live)
            shapeEdge(tmp.data() + releaseFrom, osc[0].live - releaseFrom, releaseFrames, false);
        // Pan into the mix, wrapping round a loop.
        std::size_t done = 0;
        auto at = static_cast<std::size_t>(pos);
        const auto frames = static_cast<std::size_t>(mix.frames);
        while (done < length) {
            const std::size_t run = std::min(length - done, frames - at);
            float* left = mix.left.data() + at;
            float* right = mix.right.data() + at;
            const float* src = tmp.data() + done;
            for (std::size_t i = 0; i < run; ++i) {
                left[i] += src[i] * gl;
                right[i] += src[i] * gr;
            }
            done += run;
            if (!mix.loops)
                break;
            at = 0;
        }
        return;
    }

    const float* table = sineTable();
    float* left = mix.left.data();
    float* right = mix.right.data();
    for (std::int64_t i = 0; i < n; ++i) {
        while (active > 0 && osc[active - 1].live <= i)
            --active;
        if (active == 0)
            break;
        float shape = 1.0f;
        if (i < attackFrames)
            shape = edge(i, attackFrames);
        if (n - i <= releaseFrames)
            shape *= edge(n - i - 1, releaseFrames);

        std::uint32_t offset = 0;
        if (fm) {
            const double swing = modDepth * static_cast<double>(sineAt(table, modPhase));
            // Negative swings wrap modulo one turn, which is what a phase does.
            offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(swing));
            modPhase += modStep;
            modDepth *= modFall;
        }
        float v = 0.0f;
        for (std::size_t k = 0; k < active; ++k) {
            Osc& o = osc[k];
            v += o.env * sineAt(table, o.phase + offset);
            o.env *= o.fall;
            o.phase += o.step;
        }
        if (i < glideFrames) {
            glideScale *= glideStep;
            for (std::size_t k = 0; k < active; ++k)
                osc[k].step = static_cast<std::uint32_t>(osc[k].baseStep * glideScale);
        }
        v *= shape;
        left[pos] += v * gl;
        right[pos] += v * gr;
        if (++pos == mix.frames) {
            if (!mix.loops)
                break;
            pos = 0;
        }
    }
}

struct NoiseBurst {
    double start = 0.0;
    double length = 0.1;
    double amp = 1.0;
    double pan = 0.0;
    double attack = 0.002;
    double decay = 0.05;     // seconds to fall by 1/e
    double lowCut = 200.0;   // Hz, one-pole high-pass
    double highCut = 4000.0; // Hz, two one-pole low-passes
    double width = 0.5;      // 0 the same in both ears, 1 unrelated
    std::uint32_t seed = 1;
};

void addNoise(Mix& mix, const NoiseBurst& burst) {
    const double sr = mix.sampleRate;
    const std::int64_t n = framesFor(burst.length, mix.sampleRate);
    std::int64_t pos = mix.position(burst.start);
    if (n <= 1 || pos < 0)
        return;
    Rng a(burst.seed);
    Rng b(burst.seed * 2654435761u + 1u);
    const double hp = 1.0 / (1.0 + kTwoPi * burst.lowCut / sr);
    const double lp = 1.0 - std::exp(-kTwoPi * std::min(burst.highCut, 0.45 * sr) / sr);
    const double fall = std::exp(-1.0 / (burst.decay * sr));
    const std::int64_t attackFrames =
        std::clamp<std::int64_t>(framesFor(burst.attack, mix.sampleRate), 1, n);
    const std::int64_t releaseFrames = std::max<std::int64_t>(1, n / 8);
    const double cross = burst.width * 0.5;
    float gl = 0.0f;
    float gr = 0.0f;
    panGains(burst.pan, gl, gr);

    // Two filter chains, one per noise stream.
    std::array<double, 2> inPrev{};
    std::array<double, 2> high{};
    std::array<double, 2> low1{};
    std::array<double, 2> low2{};
    double env = burst.amp;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::array<double, 2> in{a.uniform(-1.0, 1.0), b.uniform(-1.0, 1.0)};
        std::array<double, 2> out{};
        for (std::size_t c = 0; c < 2; ++c) {
            high[c] = hp * (high[c] + in[c] - inPrev[c]);
            inPrev[c] = in[c];
            low1[c] += lp * (high[c] - low1[c]);
            low2[c] += lp * (low1[c] - low2[c]);
            out[c] = low2[c];
        }
        double shape = env;
        env *= fall;
        if (i < attackFrames)
            shape *= edge(i, attackFrames);
        if (n - i <= releaseFrames)
            shape *= edge(n - i - 1, releaseFrames);
        const double l = (1.0 - cross) * out[0] + cross * out[1];
        const double r = cross * out[0] + (1.0 - cross) * out[1];
        mix.left[static_cast<std::size_t>(pos)] += static_cast<float>(shape * l) * gl;
        mix.right[static_cast<std::size_t>(pos)] += static_cast<float>(shape * r) * gr;
        if (++pos == mix.frames) {
            if (!mix.loops)
                break;
            pos = 0;
        }
    }
}

// Ping-pong echoes of `src` added to `dst` (with the dry signal), wrapping on a loop.
void addWithEcho(Mix& dst, const Mix& src, double delaySeconds, double gain, int taps) {
    const auto frames = static_cast<std::size_t>(dst.frames);
    auto addScaled = [](float* to, const float* from, std::size_t count, float g) {
        for (std::size_t i = 0; i < count; ++i)
            to[i] += g * from[i];
    };
    addScaled(dst.left.data(), src.left.data(), frames, 1.0f);
    addScaled(dst.right.data(), src.right.data(), frames, 1.0f);
    float g = 1.0f;
    for (int t = 1; t <= taps; ++t) {
        g *= static_cast<float>(gain);
        const auto d =
            static_cast<std::size_t>(framesFor(delaySeconds * t, dst.sampleRate)) % frames;
        // Each echo comes back from the other side.
        const bool swap = (t % 2) == 1;
        const float* fromLeft = swap ? src.right.data() : src.left.data();
        const float* fromRight = swap ? src.left.data() : src.right.data();
        addScaled(dst.left.data() + d, fromLeft, frames - d, g);
        addScaled(dst.right.data() + d, fromRight, frames - d, g);
        if (dst.loops) {
            addScaled(dst.left.data(), fromLeft + (frames - d), d, g);
            addScaled(dst.right.data(), fromRight + (frames - d), d, g);
        }
    }
}

// A gentle one-pole low-pass over the whole mix. On a loop the filter is first run over the
// tail so its state at the start is what the end leaves behind.
void softenTop(Mix& mix, double cutoff) {
    const double a =
        1.0 - std::exp(-kTwoPi * std::min(cutoff, 0.45 * mix.sampleRate) / mix.sampleRate);
    // Both channels in one pass: two independent chains keep the CPU busy.
    double yl = 0.0;
    double yr = 0.0;
    if (mix.loops) {
        const std::int64_t warm = std::min<std::int64_t>(mix.frames, 4096);
        for (auto i = static_cast<std::size_t>(mix.frames - warm);
             i < static_cast<std::size_t>(mix.frames); ++i) {
            yl += a * (mix.left[i] - yl);
            yr += a * (mix.right[i] - yr);
        }
    }
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        yl += a * (mix.left[i] - yl);
        yr += a * (mix.right[i] - yr);
        mix.left[i] = static_cast<float>(yl);
        mix.right[i] = static_cast<float>(yr);
    }
}

// ---- Instruments -------------------------------------------------------------------------

Timbre marimba() {
    // A bar's overtones sit near 4x and 9.2x the fundamental and die quickly.
    return {{{1.0, 1.0, 0.42}, {3.93, 0.22, 0.07}, {9.2, 0.05, 0.02}}, 0.003, 0.35};
}

Timbre softPad() {
    return {{{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.06, 0.0}}, 0.5, 0.9};
}

Timbre roundBass() {
    return {{{1.0, 1.0, 1.2}, {2.0, 0.35, 0.35}, {3.0, 0.1, 0.15}}, 0.012, 0.2};
}

Timbre pluck() {
    return {{{1.0, 1.0, 0.5}, {2.0, 0.45, 0.2}, {3.0, 0.2, 0.1}, {4.0, 0.08, 0.06}}, 0.003, 0.25};
}

Timbre musicBox() {
    return {{{1.0, 1.0, 1.1}, {2.0, 0.16, 0.45}, {5.4, 0.07, 0.05}}, 0.002, 0.5};
}

Timbre bell() {
    return {{{1.0, 1.0, 0.3}, {2.76, 0.22, 0.09}, {5.4, 0.06, 0.04}}, 0.002, 0.12};
}

Timbre softBrass() {
    Timbre t{{{1.0, 1.0, 0.9}, {2.0, 0.25, 0.5}}, 0.012, 0.25};
    t.fmRatio = 1.0;
    t.fmIndex = 1.6;
    t.fmDecay = 0.25;
    return t;
}

// ---- Effects -----------------------------------------------------------------------------

void renderClick(Mix& m) {
    const Timbre pop{{{1.0, 1.0, 0.012}, {2.0, 0.12, 0.006}}, 0.0015, 0.01};
    addNote(m, pop, {0.0, 0.04, 1000.0, 1.0, 0.0, 0.5, 0.025});
}

void renderWater(Mix& m) {
    addNoise(m, {0.0, 0.6, 0.9, 0.0, 0.08, 0.22, 350.0, 2200.0, 0.8, 11u});
    Rng rng(2024u);
    for (int i = 0; i < 18; ++i) {
        const double at = rng.uniform(0.02, 0.48);
        const double freq = 480.0 * std::pow(2.0, rng.uniform(0.0, 1.5));
        const double decay = rng.uniform(0.018, 0.04);
        const Timbre bubble{{{1.0, 1.0, decay}}, 0.002, 0.01};
        addNote(m, bubble,
                {at, 0.09, freq, rng.uniform(0.25, 0.5), rng.uniform(-0.6, 0.6),
                 rng.uniform(1.4, 1.9), 0.05});
    }
    // A few light droplets for the sprinkle.
    for (int i = 0; i < 6; ++i) {
        const double at = rng.uniform(0.05, 0.45);
        const Timbre drop{{{1.0, 1.0, 0.012}}, 0.001, 0.006};
        addNote(m, drop,
                {at, 0.04, rng.uniform(1800.0, 2600.0), 0.14, rng.uniform(-0.8, 0.8), 1.3, 0.02});
    }
}

void renderPlant(Mix& m) {
    const Timbre thump{{{1.0, 1.0, 0.06}, {2.0, 0.2, 0.03}}, 0.002, 0.05};
    addNote(m, thump, {0.0, 0.2, 170.0, 1.0, 0.0, 0.5, 0.07});
    addNoise(m, {0.0, 0.12, 1.2, 0.0, 0.001, 0.025, 80.0, 900.0, 0.2, 7u});
    addNote(m, bell(), {0.07, 0.36, midiFreq(79), 0.38, -0.25});
    addNote(m, bell(), {0.14, 0.36, midiFreq(84), 0.42, 0.25, 1.0, 0.0});
}

void renderHarvest(Mix& m) {
    const std::array<int, 3> notes{76, 79, 84}; // E5 G5 C6
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = 0.09 * static_cast<double>(i);
        addNote(m, pluck(),
                {at, 0.7 - at, midiFreq(notes[i]), 0.5, -0.3 + 0.3 * static_cast<double>(i)});
    }
    addNote(m, pluck(), {0.18, 0.52, midiFreq(88), 0.12, 0.4}); // E6 for a brighter top
}

void renderLevelUp(Mix& m) {
    const std::array<int, 4> run{67, 72, 76, 79}; // G4 C5 E5 G5
    for (std::size_t i = 0; i < run.size(); ++i)
        addNote(m, softBrass(),
                {0.09 * static_cast<double>(i), 0.2, midiFreq(run[i]), 0.5,
                 -0.3 + 0.2 * static_cast<double>(i)});
    const std::array<int, 5> chord{60, 72, 76, 79, 84}; // C major, held
    for (std::size_t i = 0; i < chord.size(); ++i)
        addNote(m, softBrass(),
                {0.38, 1.42, midiFreq(chord[i]), i == 0 ? 0.3 : 0.26,
                 -0.4 + 0.2 * static_cast<double>(i)});
    addNote(m, bell(), {0.38, 1.0, midiFreq(96), 0.12, 0.3});
    // Sparkle: soft high pings thinning out.
    Rng rng(77u);
    for (int i = 0; i < 22; ++i) {
        const double at = 0.4 + 1.0 * std::pow(rng.uniform(0.0, 1.0), 1.6);
        const int degree = static_cast<int>(rng.uniform(0.0, 5.0));
        const std::array<int, 5> pentatonic{96, 98, 100, 103, 105};
        const Timbre ping{{{1.0, 1.0, 0.07}}, 0.002, 0.03};
        addNote(m, ping,
                {at, 0.25, midiFreq(pentatonic[static_cast<std::size_t>(degree)]),
                 rng.uniform(0.05, 0.1), rng.uniform(-0.9, 0.9)});
    }
}

void renderPurchase(Mix& m) {
    // "Cha": a short bright hiss with a metal clink.
    addNoise(m, {0.0, 0.09, 0.7, -0.1, 0.001, 0.025, 2000.0, 5500.0, 0.6, 5u});
    addNoise(m, {0.05, 0.07, 0.35, 0.1, 0.001, 0.02, 2000.0, 5500.0, 0.6, 6u});
    const Timbre clink{{{1.0, 1.0, 0.04}, {1.52, 0.6, 0.03}, {2.31, 0.3, 0.02}}, 0.001, 0.02};
    addNote(m, clink, {0.0, 0.12, 2400.0, 0.25, 0.0});
    // "Ching": a coin's two bright notes.
    addNote(m, bell(), {0.08, 0.12, midiFreq(83), 0.35, -0.2});
    addNote(m, bell(), {0.14, 0.36, midiFreq(88), 0.5, 0.2});
    addNote(m, bell(), {0.14, 0.36, midiFreq(95), 0.15, 0.3});
}

void renderCoin(Mix& m) {
    addNote(m, bell(), {0.0, 0.09, midiFreq(83), 0.45, -0.1});
    addNote(m, bell(), {0.07, 0.29, midiFreq(88), 0.55, 0.1});
}

void renderError(Mix& m) {
    const Timbre hollow{{{1.0, 1.0, 0.25}, {3.0, 0.11, 0.1}, {5.0, 0.04, 0.05}}, 0.006, 0.06};
    addNote(m, hollow, {0.0, 0.2, midiFreq(69), 0.5, -0.1, 0.98, 0.15});
    addNote(m, hollow, {0.15, 0.25, midiFreq(65), 0.5, 0.1, 0.97, 0.2});
}

void renderColour(Mix& m) {
    addNoise(m, {0.0, 0.55, 0.6, 0.0, 0.15, 0.15, 600.0, 3500.0, 0.9, 9u});
    const std::array<int, 6> run{72, 74, 76, 79, 81, 84}; // C major pentatonic, rising
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double at = 0.05 + 0.05 * static_cast<double>(i);
        const Timbre shimmer{{{1.0, 1.0, 0.15}, {2.0, 0.15, 0.06}}, 0.004, 0.06};
        addNote(m, shimmer,
                {at, 0.6 - at, midiFreq(run[i]), 0.3, -0.6 + 0.24 * static_cast<double>(i)});
    }
}

void renderPlace(Mix& m) {
    // A pot set down on wood: a dull knock and its little bounce, then a few sparkles.
    const Timbre knock{{{1.0, 1.0, 0.035}, {2.3, 0.3, 0.015}, {3.9, 0.1, 0.008}}, 0.0015, 0.03};
    addNote(m, knock, {0.0, 0.14, 240.0, 1.0, 0.0, 0.8, 0.05});
    addNoise(m, {0.0, 0.07, 0.8, 0.0, 0.001, 0.015, 250.0, 1400.0, 0.2, 21u});
    addNote(m, knock, {0.07, 0.1, 250.0, 0.35, 0.05, 0.85, 0.04});
    const std::array<int, 3> sparkle{91, 95, 98}; // G6 B6 D7
    for (std::size_t i = 0; i < sparkle.size(); ++i) {
        const Timbre ping{{{1.0, 1.0, 0.09}, {2.0, 0.1, 0.04}}, 0.002, 0.05};
        const double at = 0.1 + 0.06 * static_cast<double>(i);
        addNote(m, ping,
                {at, 0.5 - at, midiFreq(sparkle[i]), 0.16, -0.4 + 0.4 * static_cast<double>(i)});
    }
}

void renderSale(Mix& m) {
    // The till: a key's clack, the drawer sliding out, then its bell and a coin's clink.
    const Timbre clack{{{1.0, 1.0, 0.01}, {2.7, 0.4, 0.006}}, 0.001, 0.01};
    addNote(m, clack, {0.0, 0.04, 900.0, 0.4, -0.1});
    addNoise(m, {0.0, 0.05, 0.5, -0.1, 0.001, 0.01, 1500.0, 5000.0, 0.4, 31u});
    addNoise(m, {0.06, 0.16, 0.35, 0.1, 0.02, 0.06, 400.0, 2200.0, 0.6, 32u});
    addNote(m, bell(), {0.12, 0.78, midiFreq(91), 0.5, 0.0});
    addNote(m, bell(), {0.12, 0.78, midiFreq(98), 0.16, 0.2});
    addNote(m, bell(), {0.3, 0.2, midiFreq(88), 0.22, -0.3});
    addNote(m, bell(), {0.36, 0.54, midiFreq(95), 0.26, 0.3});
}

// A soft hummed voice: a low fundamental with a few warm harmonics, swelling in and out.
Timbre hum() {
    Timbre t{{{1.0, 1.0, 0.0}, {2.0, 0.45, 0.0}, {3.0, 0.22, 0.0}, {4.0, 0.08, 0.0}}, 0.035, 0.09};
    t.fmRatio = 1.0;
    t.fmIndex = 0.7;
    t.fmDecay = 0.08;
    return t;
}

void renderOffer1(Mix& m) {
    // "Hm?": a low hum rising like a question.
    addNote(m, hum(), {0.0, 0.34, 196.0, 0.8, 0.0, 1.3, 0.24});
}

void renderOffer2(Mix& m) {
    // "Oh!": a brighter voice that lifts and falls away.
    addNote(m, hum(), {0.0, 0.08, 300.0, 0.5, 0.0, 1.12, 0.06});
    addNote(m, hum(), {0.05, 0.26, 336.0, 0.8, 0.0, 0.82, 0.16});
}

void renderOffer3(Mix& m) {
    // "Hm-hm?": two quick high blips, the second asking.
    addNote(m, hum(), {0.0, 0.14, 392.0, 0.7, -0.1, 1.04, 0.1});
    addNote(m, hum(), {0.17, 0.22, 415.0, 0.75, 0.1, 1.22, 0.16});
}

void renderChime(Mix& m) {
    // The shop door's bell: ding-dong, left to ring out.
    addNote(m, bell(), {0.0, 0.5, midiFreq(88), 0.5, -0.15});
    addNote(m, bell(), {0.0, 0.5, midiFreq(100), 0.1, -0.15});
    addNote(m, bell(), {0.26, 0.84, midiFreq(84), 0.55, 0.15});
    addNote(m, bell(), {0.26, 0.84, midiFreq(96), 0.1, 0.15});
}

// ---- Music -------------------------------------------------------------------------------

struct Ev {
    double at;  // beat within the bar
    double len; // beats
    int midi;
};
using Bar = std::vector<Ev>;

struct Chord {
    int bass;
    std::array<int, 3> voicing;
};

// Relaxed C major at 90 bpm, I-vi-IV-V, a marimba over a soft pad: 24 bars, 64 s.
constexpr double kMusic1Bpm = 90.0;
constexpr int kMusic1Bars = 24;
constexpr int kMusic1Beats = 4;

void renderMusic1(Mix& m) {
    const double beat = 60.0 / kMusic1Bpm;
    const double barLen = beat * kMusic1Beats;
    const std::array<Chord, 4> chords{{
        {48, {60, 64, 67}}, // C
        {45, {60, 64, 69}}, // Am
        {41, {60, 65, 69}}, // F
        {43, {59, 62, 67}}, // G
    }};
    const std::vector<Bar> a{
        {{0, 1, 76}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 0.5, 74}, {2.5, 0.5, 72}, {3, 1, 74}},
        {{0, 1.5, 76}, {1.5, 0.5, 72}, {2, 1, 69}, {3, 1, 72}},
        {{0, 0.5, 72}, {0.5, 0.5, 74}, {1, 1, 77}, {2, 1, 81}, {3, 0.5, 79}, {3.5, 0.5, 77}},
        {{0, 1.5, 79}, {1.5, 0.5, 74}, {2, 1, 71}, {3, 1, 74}},
        {{0, 1, 76}, {1, 0.5, 79}, {1.5, 0.5, 81}, {2, 0.5, 79}, {2.5, 0.5, 76}, {3, 1, 72}},
        {{0, 0.5, 69}, {0.5, 0.5, 72}, {1, 1, 76}, {2, 1.5, 81}, {3.5, 0.5, 79}},
        {{0, 1, 77}, {1, 0.5, 76}, {1.5, 0.5, 77}, {2, 1, 81}, {3, 1, 84}},
        {{0, 1.5, 83}, {1.5, 0.5, 81}, {2, 1, 79}, {3, 1, 74}},
    };
    const std::vector<Bar> b{
        {{0, 0.5, 79}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 1.5, 84}, {3, 0.5, 83}, {3.5, 0.5, 84}},
        {{0, 1, 81}, {1, 1, 76}, {2, 0.5, 81}, {2.5, 0.5, 83}, {3, 1, 84}},
        {{0, 0.5, 81}, {0.5, 0.5, 79}, {1, 1, 77}, {2, 0.5, 72}, {2.5, 0.5, 77}, {3, 1, 81}},
        {{0, 1, 79}, {1, 0.5, 83}, {1.5, 0.5, 81}, {2, 1, 79}, {3, 0.5, 77}, {3.5, 0.5, 74}},
        {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 84}, {2, 0.5, 79}, {2.5, 0.5, 76}, {3, 1, 79}},
        {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 1, 72}},
        {{0, 0.5, 74}, {0.5, 0.5, 76}, {1, 0.5, 77}, {1.5, 0.5, 81}, {2, 1, 84}, {3, 1, 81}},
        {{0, 2, 79}, {2.5, 0.5, 74}, {3, 0.5, 71}, {3.5, 0.5, 74}},
    };
    // The last bar walks down into the first note of the piece.
    const Bar ending{{0, 1, 79}, {1, 0.5, 77}, {1.5, 0.5, 76}, {2, 1.5, 74}, {3.5, 0.5, 71}};

    // Diatonic third below in C major, for the reprise's second voice.
    auto thirdBelow = [](int midi) {
        static constexpr std::array<int, 7> scale{0, 2, 4, 5, 7, 9, 11};
        const int pc = midi % 12;
        std::size_t d = 0;
        while (d < scale.size() && scale[d] != pc)
            ++d;
        const std::size_t down = (d + 5) % 7; // two scale steps down
        int below = midi - pc + scale[down];
        if (below >= midi)
            below -= 12;
        return below;
    };

    const Timbre mallet = marimba();
    const Timbre pad = softPad();
    const Timbre bass = roundBass();
    const Timbre offBeat = pluck();
    Mix lead = Mix::like(m);
    for (int bar = 0; bar < kMusic1Bars; ++bar) {
        const double t0 = bar * barLen;
        const Chord& c = chords[static_cast<std::size_t>(bar % 4)];
        const int section = bar / 8;
        const Bar& tune = bar == kMusic1Bars - 1
                              ? ending
                              : (section == 1 ? b : a)[static_cast<std::size_t>(bar % 8)];
        for (std::size_t i = 0; i < tune.size(); ++i) {
            const Ev& e = tune[i];
            const double accent = e.at == 0.0 ? 1.0 : (e.at == 2.0 ? 0.9 : 0.8);
            // Notes sway a little left and right, as if struck across the bars.
            const double sway = i % 2 == 0 ? 0.25 : -0.1;
            // A bar rings on whatever its written length; a long note only rings longer.
            const double ring = std::max(1.4, e.len * beat + 0.6);
            addNote(lead, mallet, {t0 + e.at * beat, ring, midiFreq(e.midi), 0.5 * accent, sway});
            if (section == 2 && bar != kMusic1Bars - 1)
                addNote(lead, mallet,
                        {t0 + e.at * beat, ring, midiFreq(thirdBelow(e.midi)), 0.22 * accent,
                         -sway - 0.2});
        }
        // Pad: held chord whose release overlaps the next bar.
        for (std::size_t v = 0; v < c.voicing.size(); ++v)
            addNote(m, pad,
                    {t0, barLen + 0.9, midiFreq(c.voicing[v]), 0.085,
                     -0.7 + 0.7 * static_cast<double>(v)});
        // Bass: root, fifth, root.
        addNote(m, bass, {t0, 1.9 * beat, midiFreq(c.bass), 0.32, 0.0});
        addNote(m, bass, {t0 + 2 * beat, 0.95 * beat, midiFreq(c.bass + 7), 0.24, 0.0});
        addNote(m, bass, {t0 + 3 * beat, 0.95 * beat, midiFreq(c.bass), 0.24, 0.0});
        // Off-beat chord plucks lift the middle section.
        if (section == 1)
            for (int k = 0; k < 4; ++k)
                addNote(m, offBeat,
                        {t0 + (k + 0.5) * beat, 0.5,
                         midiFreq(c.voicing[static_cast<std::size_t>(k % 3)] + 12), 0.07,
                         k % 2 == 0 ? 0.45 : -0.45});
        // A quiet shaker on the off-beats.
        for (int k = 0; k < kMusic1Beats; ++k)
            addNoise(m, {t0 + (k + 0.5) * beat, 0.09, k % 2 == 0 ? 0.05 : 0.035, 0.3, 0.004, 0.025,
                         2500.0, 6000.0, 0.5, static_cast<std::uint32_t>(100 + bar * 8 + k)});
    }
    addWithEcho(m, lead, 3 * beat / 2, 0.22, 2);
    softenTop(m, 7000.0);
}

// A dreamy waltz at 72 bpm, F lydian, music box over harp and bass: 32 bars, 80 s.
constexpr double kMusic2Bpm = 72.0;
constexpr int kMusic2Bars = 32;
constexpr int kMusic2Beats = 3;

void renderMusic2(Mix& m) {
    const double beat = 60.0 / kMusic2Bpm;
    const double barLen = beat * kMusic2Beats;
    const std::array<Chord, 8> chords{{
        {41, {57, 60, 64}}, // Fmaj7
        {41, {59, 62, 67}}, // G over F
        {40, {55, 59, 62}}, // Em7
        {45, {55, 60, 64}}, // Am7
        {38, {57, 60, 65}}, // Dm7
        {43, {59, 62, 67}}, // G
        {41, {57, 60, 64}}, // Fmaj7
        {40, {55, 60, 64}}, // C over E
    }};
    const std::vector<Bar> a{
        {{0, 1, 81}, {1, 1, 84}, {2, 1, 88}},
        {{0, 2, 86}, {2, 1, 83}},
        {{0, 1, 79}, {1, 1, 83}, {2, 1, 86}},
        {{0, 3, 84}},
        {{0, 1, 81}, {1, 1, 77}, {2, 1, 81}},
        {{0, 1, 83}, {1, 1.5, 86}, {2.5, 0.5, 84}},
        {{0, 2, 81}, {2, 1, 79}},
        {{0, 1, 76}, {1, 2, 79}},
    };
    const std::vector<Bar> a2{
        {{0, 1, 81}, {1, 0.5, 84}, {1.5, 0.5, 88}, {2, 1, 89}},
        {{0, 1, 88}, {1, 1, 86}, {2, 1, 83}},
        {{0, 1.5, 83}, {1.5, 0.5, 79}, {2, 1, 76}},
        {{0, 1, 84}, {1, 1, 83}, {2, 1, 81}},
        {{0, 1, 77}, {1, 1, 81}, {2, 1, 86}},
        {{0, 1.5, 86}, {1.5, 0.5, 84}, {2, 1, 83}},
        {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}},
        {{0, 3, 79}},
    };
    const std::vector<Bar> bSection{
        {{0, 2, 89}, {2, 1, 88}},
        {{0, 1, 86}, {1, 1, 83}, {2, 1, 79}},
        {{0, 2, 88}, {2, 1, 86}},
        {{0, 1, 84}, {1, 1, 81}, {2, 1, 76}},
        {{0, 1, 86}, {1, 1, 89}, {2, 1, 88}},
        {{0, 1, 86}, {1, 1, 83}, {2, 1, 79}},
        {{0, 1, 81}, {1, 1, 83}, {2, 1, 84}},
        {{0, 1.5, 79}, {1.5, 0.5, 76}, {2, 1, 79}},
    };
    // The last bar climbs back to the first note of the piece.
    const Bar ending{{0, 1, 76}, {1, 1, 77}, {2, 1, 79}};

    const Timbre tine = musicBox();
    const Timbre harp = pluck();
    const Timbre pad = softPad();
    const Timbre bass = roundBass();
    Mix lead = Mix::like(m);
    for (int bar = 0; bar < kMusic2Bars; ++bar) {
        const double t0 = bar * barLen;
        const auto inCycle = static_cast<std::size_t>(bar % 8);
        const Chord& c = chords[inCycle];
        const int section = bar / 8;
        const Bar& tune = bar == kMusic2Bars - 1
                              ? ending
                              : (section == 1 ? a2 : (section == 2 ? bSection : a))[inCycle];
        for (std::size_t i = 0; i < tune.size(); ++i) {
            const Ev& e = tune[i];
            const double accent = e.at == 0.0 ? 1.0 : 0.82;
            const double sway = i % 2 == 0 ? 0.25 : -0.15;
            const double ring = std::max(2.4, e.len * beat + 1.0);
            addNote(lead, tine, {t0 + e.at * beat, ring, midiFreq(e.midi), 0.45 * accent, sway});
        }
        // Oom: a warm bass on the downbeat.
        addNote(m, bass, {t0, barLen * 0.95, midiFreq(c.bass), 0.36, 0.0});
        // Pah-pah: a softly strummed harp chord on beats two and three.
        for (int k = 1; k < kMusic2Beats; ++k)
            for (std::size_t v = 0; v < c.voicing.size(); ++v)
                addNote(m, harp,
                        {t0 + k * beat + 0.018 * static_cast<double>(v), 1.3,
                         midiFreq(c.voicing[v]), k == 1 ? 0.11 : 0.09,
                         -0.65 + 0.65 * static_cast<double>(v)});
        // A faint pad holds the harmony together under the waltz.
        for (std::size_t v = 0; v < c.voicing.size(); ++v)
            addNote(m, pad,
                    {t0, barLen + 1.0, midiFreq(c.voicing[v] + 12), 0.035,
                     0.7 - 0.7 * static_cast<double>(v)});
    }
    addWithEcho(m, lead, 0.75 * beat, 0.26, 3);
    softenTop(m, 7000.0);
}

// ---- Catalogue ---------------------------------------------------------------------------

struct Recipe {
    std::string_view name;
    double seconds;
    bool music;
    void (*render)(Mix&);
};

const std::array<Recipe, 17>& recipes() {
    static const std::array<Recipe, 17> all{{
        {"click", 0.04, false, renderClick},
        {"water", 0.6, false, renderWater},
        {"plant", 0.5, false, renderPlant},
        {"harvest", 0.7, false, renderHarvest},
        {"levelup", 1.8, false, renderLevelUp},
        {"purchase", 0.5, false, renderPurchase},
        {"coin", 0.36, false, renderCoin},
        {"error", 0.4, false, renderError},
        {"colour", 0.6, false, renderColour},
        {"place", 0.5, false, renderPlace},
        {"sale", 0.9, false, renderSale},
        {"offer1", 0.36, false, renderOffer1},
        {"offer2", 0.34, false, renderOffer2},
        {"offer3", 0.42, false, renderOffer3},
        {"chime", 1.1, false, renderChime},
        {"music1", kMusic1Bars * kMusic1Beats * 60.0 / kMusic1Bpm, true, renderMusic1},
        {"music2", kMusic2Bars * kMusic2Beats * 60.0 / kMusic2Bpm, true, renderMusic2},
    }};
    return all;
}

const Recipe* findRecipe(std::string_view name) {
    for (const Recipe& r : recipes())
        if (r.name == name)
            return &r;
    return nullptr;
}

} // namespace

float SynthesisedSound::lengthSeconds() const {
    if (sampleRate <= 0 || channels <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(samples.size()) / channels / sampleRate);
}

std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const Recipe& r : recipes())
        names.emplace_back(r.name);
    return names;
}

std::optional<SynthesisedSound> synthesiseSound(std::string_view name, int sampleRate) {
    const Recipe* recipe = findRecipe(name);
    if (!recipe || sampleRate < 8000 || sampleRate > 192000)
        return std::nullopt;

    Mix mix(sampleRate, recipe->seconds, recipe->music);
    recipe->render(mix);

    if (!recipe->music) {
        // Whatever still rings at the very end is faded, so an effect never stops on a click.
        const std::int64_t fade =
            std::max<std::int64_t>(1, std::min(framesFor(0.01, sampleRate), mix.frames / 4));
        for (std::int64_t i = 0; i < fade; ++i) {
            const auto k = static_cast<std::size_t>(mix.frames - 1 - i);
            const float g = edge(i, fade);
            mix.left[k] *= g;
            mix.right[k] *= g;
        }
    }

    float peak = 0.0f;
    for (std::vector<float>* channel : {&mix.left, &mix.right})
        for (float& v : *channel) {
            if (!std::isfinite(v))
                v = 0.0f; // never expected; a bad sample must not poison the whole sound
            peak = std::max(peak, std::fabs(v));
        }
    const double target = recipe->music ? kMusicPeak : kEffectPeak;
    const auto gain = static_cast<float>(peak > 0.0f ? target / peak * 32767.0 : 0.0);

    SynthesisedSound sound;
    sound.name = std::string(recipe->name);
    sound.sampleRate = sampleRate;
    sound.channels = 2;
    sound.music = recipe->music;
    sound.samples.resize(mix.left.size() * 2);
    auto toPcm = [gain](float s) {
        const float v = std::clamp(s * gain, -32767.0f, 32767.0f);
        return static_cast<std::int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
    };
    for (std::size_t i = 0; i < mix.left.size(); ++i) {
        sound.samples[2 * i] = toPcm(mix.left[i]);
        sound.samples[2 * i + 1] = toPcm(mix.right[i]);
    }
    return sound;
}

std::shared_ptr<const AudioClip> clipFor(std::string_view name) {
    static const auto clips = [] {
        std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> all;
        for (const Recipe& r : recipes())
            all.emplace(std::string(r.name),
                        std::make_shared<const AudioClip>(
                            AudioClip{std::string(r.name), static_cast<float>(r.seconds)}));
        return all;
    }();
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

} // namespace greenrow
