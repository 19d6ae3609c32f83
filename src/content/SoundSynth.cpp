// Sound recipes: every effect and music piece is built from sine partials, light FM and
// filtered noise under smooth envelopes, so the game ships no sample files. Music is rendered
// onto a circular buffer, so a note ringing past the end sounds at the start and the loop
// point cannot be heard; or played from its score as it goes, with the same samples. Notes
// are voices made a block at a time, so both ways share every number.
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

struct Score;

struct Mix {
    Mix(int rate, double seconds, bool circular)
        : sampleRate(rate), frames(std::max<std::int64_t>(1, framesFor(seconds, rate))),
          loops(circular), left(static_cast<std::size_t>(frames), 0.0f),
          right(static_cast<std::size_t>(frames), 0.0f) {}
    // A mix that only writes down what would be mixed into it, for a stream to play.
    Mix(int rate, double seconds, bool circular, Score* into)
        : sampleRate(rate), frames(std::max<std::int64_t>(1, framesFor(seconds, rate))),
          loops(circular), score(into) {}

    // Where a note starting at `seconds` lands; -1 when it falls past the end of an effect.
    std::int64_t position(double seconds) const {
        std::int64_t pos = framesFor(seconds, sampleRate);
        if (loops)
            return ((pos % frames) + frames) % frames;
        return pos >= 0 && pos < frames ? pos : -1;
    }
    // An empty buffer of the same rate, size and looping, for a part mixed on its own.
    static Mix like(const Mix& other);

    int sampleRate;
    std::int64_t frames;
    bool loops;
    std::vector<float> left;
    std::vector<float> right;
    Score* score = nullptr; // set: nothing is mixed, only written down
    int part = 0;           // which of the score's parts this is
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

void panGains(double pan, float& gl, float& gr) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    gl = static_cast<float>(std::cos(angle));
    gr = static_cast<float>(std::sin(angle));
}

// One note as it sounds, made a block at a time: its mono samples, before panning. Mixed
// whole into a buffer or played as a stream, a note gives the very same numbers.
class NoteVoice {
public:
    NoteVoice(int sampleRate, const Timbre& timbre, const Note& note);
    // Up to `count` next samples into `out`; how many (0 once the note is over).
    std::size_t next(float* out, std::size_t count);
    float gl = 0.0f;
    float gr = 0.0f;

private:
    static constexpr std::size_t kBlock = 128;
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
    // A steady partial: Im(z * w^i), the powers of w over one block tabled once.
    struct Steady {
        std::array<float, kBlock> powRe{};
        std::array<float, kBlock> powIm{};
        double blockRe = 0.0;
        double blockIm = 0.0;
        double zRe = 0.0;
        double zIm = 0.0;
        std::int64_t live = 0;
    };
    void steadyBlock();
    float movingSample();

    std::int64_t n_ = 0;    // the note's length in frames
    std::int64_t i_ = 0;    // frames made so far
    std::int64_t live_ = 0; // frames it writes at most
    bool steady_ = true;
    std::array<Osc, 8> osc_{};
    std::size_t count_ = 0;
    std::size_t active_ = 0;
    std::int64_t attackFrames_ = 1;
    std::int64_t releaseFrames_ = 1;
    // Steady notes: the partials and the current block.
    std::vector<Steady> steadyParts_;
    std::array<float, kBlock> block_{};
    std::int64_t blockStart_ = 0;
    std::size_t blockSize_ = 0;
    std::size_t blockUsed_ = 0;
    // Moving notes (glides, FM).
    const float* table_ = nullptr;
    std::int64_t glideFrames_ = 0;
    double glideStep_ = 1.0;
    double glideScale_ = 1.0;
    bool fm_ = false;
    std::uint32_t modPhase_ = 0;
    std::uint32_t modStep_ = 0;
    double modDepth_ = 0.0;
    double modFall_ = 1.0;
};

NoteVoice::NoteVoice(int sampleRate, const Timbre& timbre, const Note& note) {
    const double sr = sampleRate;
    n_ = framesFor(note.length, sampleRate);
    if (n_ <= 1)
        return;
    const double limit = std::min(kTopFrequency, 0.45 * sr);
    const double highest = note.freq * std::max(1.0, note.glide);
    for (const Partial& p : timbre.partials) {
        if (count_ == osc_.size() || highest * p.ratio >= limit || p.amp <= kInaudible)
            continue;
        Osc& o = osc_[count_++];
        o.live = p.decay > 0.0
                     ? std::min<std::int64_t>(n_, static_cast<std::int64_t>(std::ceil(
                                                      p.decay * sr * std::log(p.amp / kInaudible))))
                     : n_;
        o.baseStep = note.freq * p.ratio / sr * kCycle;
        o.step = phaseStep(note.freq * p.ratio, sr);
        o.env = static_cast<float>(note.amp * p.amp);
        o.fall = p.decay > 0.0 ? static_cast<float>(std::exp(-1.0 / (p.decay * sr))) : 1.0f;
        o.freq = note.freq * p.ratio;
        o.amp = note.amp * p.amp;
        o.decay = p.decay;
    }
    if (count_ == 0) {
        n_ = 0;
        return;
    }
    // Longest-lived first, so the partials still sounding are always the first `active`.
    for (std::size_t k = 1; k < count_; ++k)
        for (std::size_t j = k; j > 0 && osc_[j - 1].live < osc_[j].live; --j)
            std::swap(osc_[j - 1], osc_[j]);
    active_ = count_;

    glideFrames_ =
        note.glide != 1.0 && note.glideTime > 0.0 ? framesFor(note.glideTime, sampleRate) : 0;
    glideStep_ =
        glideFrames_ > 0 ? std::pow(note.glide, 1.0 / static_cast<double>(glideFrames_)) : 1.0;
    fm_ = timbre.fmIndex > 0.0 && timbre.fmRatio > 0.0;
    modStep_ = fm_ ? phaseStep(note.freq * timbre.fmRatio, sr) : 0;
    modDepth_ = timbre.fmIndex / kTwoPi * kCycle;
    modFall_ = timbre.fmDecay > 0.0 ? std::exp(-1.0 / (timbre.fmDecay * sr)) : 1.0;
    attackFrames_ = std::clamp<std::int64_t>(framesFor(timbre.attack, sampleRate), 1, n_);
    releaseFrames_ = std::clamp<std::int64_t>(framesFor(timbre.release, sampleRate), 1, n_);
    panGains(note.pan, gl, gr);

    steady_ = !fm_ && glideFrames_ == 0;
    if (!steady_) {
        live_ = n_;
        table_ = sineTable();
        return;
    }
    // Steady pitch, the bulk of the music: each block is a plain multiply-add over the
    // tabled powers of w, and only the block's starting phasor z steps, in double.
    live_ = osc_[0].live;
    steadyParts_.resize(count_);
    for (std::size_t k = 0; k < count_; ++k) {
        const Osc& o = osc_[k];
        Steady& part = steadyParts_[k];
        const double omega = kTwoPi * o.freq / sr;
        const double fall = o.decay > 0.0 ? std::exp(-1.0 / (o.decay * sr)) : 1.0;
        const double wRe = fall * std::cos(omega);
        const double wIm = fall * std::sin(omega);
        double pRe = 1.0;
        double pIm = 0.0;
        for (std::size_t j = 0; j < kBlock; ++j) {
            part.powRe[j] = static_cast<float>(pRe);
            part.powIm[j] = static_cast<float>(pIm);
            const double r = pRe * wRe - pIm * wIm;
            pIm = pRe * wIm + pIm * wRe;
            pRe = r;
        }
        part.blockRe = std::pow(fall, double{kBlock}) * std::cos(kBlock * omega);
        part.blockIm = std::pow(fall, double{kBlock}) * std::sin(kBlock * omega);
        part.zRe = o.amp;
        part.live = o.live;
    }
}

void NoteVoice::steadyBlock() {
    const std::int64_t start = blockStart_;
    const auto run = static_cast<std::size_t>(std::min<std::int64_t>(kBlock, live_ - start));
    std::fill(block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(run), 0.0f);
    for (Steady& part : steadyParts_) {
        if (start >= part.live)
            continue;
        const auto partRun =
            static_cast<std::size_t>(std::min<std::int64_t>(kBlock, part.live - start));
        const auto zr = static_cast<float>(part.zRe);
        const auto zi = static_cast<float>(part.zIm);
        for (std::size_t j = 0; j < partRun; ++j)
            block_[j] += zr * part.powIm[j] + zi * part.powRe[j];
        const double r = part.zRe * part.blockRe - part.zIm * part.blockIm;
        part.zIm = part.zRe * part.blockIm + part.zIm * part.blockRe;
        part.zRe = r;
    }
    // Smoothstep edges: the attack rises from 0, and the release's last sample is n - 1, its
    // position within the release counting down.
    const float attackInv = 1.0f / static_cast<float>(attackFrames_);
    const float releaseInv = 1.0f / static_cast<float>(releaseFrames_);
    const std::int64_t attackEnd = std::min(attackFrames_, live_);
    const std::int64_t releaseFrom = n_ - releaseFrames_;
    for (std::size_t j = 0; j < run; ++j) {
        const std::int64_t i = start + static_cast<std::int64_t>(j);
        if (i < attackEnd) {
            const float x = static_cast<float>(i) * attackInv;
            block_[j] *= x * x * (3.0f - 2.0f * x);
        }
        if (i >= releaseFrom) {
            const float x = static_cast<float>(releaseFrames_ - 1 - (i - releaseFrom)) * releaseInv;
            block_[j] *= x * x * (3.0f - 2.0f * x);
        }
    }
    blockSize_ = run;
    blockUsed_ = 0;
    blockStart_ += static_cast<std::int64_t>(run);
}

float NoteVoice::movingSample() {
    const std::int64_t i = i_;
    float shape = 1.0f;
    if (i < attackFrames_)
        shape = edge(i, attackFrames_);
    if (n_ - i <= releaseFrames_)
        shape *= edge(n_ - i - 1, releaseFrames_);

    std::uint32_t offset = 0;
    if (fm_) {
        const double swing = modDepth_ * static_cast<double>(sineAt(table_, modPhase_));
        // Negative swings wrap modulo one turn, which is what a phase does.
        offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(swing));
        modPhase_ += modStep_;
        modDepth_ *= modFall_;
    }
    float v = 0.0f;
    for (std::size_t k = 0; k < active_; ++k) {
        Osc& o = osc_[k];
        v += o.env * sineAt(table_, o.phase + offset);
        o.env *= o.fall;
        o.phase += o.step;
    }
    if (i < glideFrames_) {
        glideScale_ *= glideStep_;
        for (std::size_t k = 0; k < active_; ++k)
            osc_[k].step = static_cast<std::uint32_t>(osc_[k].baseStep * glideScale_);
    }
    return v * shape;
}

std::size_t NoteVoice::next(float* out, std::size_t count) {
    std::size_t made = 0;
    if (steady_) {
        while (made < count) {
            if (blockUsed_ == blockSize_) {
                if (blockStart_ >= live_)
                    break;
                steadyBlock();
            }
            const std::size_t take = std::min(count - made, blockSize_ - blockUsed_);
            std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(blockUsed_), take, out + made);
            blockUsed_ += take;
            made += take;
        }
        i_ += static_cast<std::int64_t>(made);
        return made;
    }
    while (made < count && i_ < live_) {
        while (active_ > 0 && osc_[active_ - 1].live <= i_)
            --active_;
        if (active_ == 0) {
            live_ = i_;
            break;
        }
        out[made++] = movingSample();
        ++i_;
    }
    return made;
}

// Mono samples from `next(buffer, count)` panned into the mix from `pos`, wrapping round a
// loop and stopping at the end of an effect.
template <typename Voice> void mixVoice(Mix& mix, std::int64_t pos, Voice& voice) {
    std::array<float, 256> buffer{};
    std::array<float, 256> right{};
    const auto frames = static_cast<std::size_t>(mix.frames);
    auto at = static_cast<std::size_t>(pos);
    for (;;) {
        const std::size_t got = voice.next(buffer.data(), right.data(), buffer.size());
        if (got == 0)
            return;
        for (std::size_t j = 0; j < got; ++j) {
            mix.left[at] += buffer[j] * voice.gl;
            mix.right[at] += right[j] * voice.gr;
            if (++at == frames) {
                if (!mix.loops)
                    return;
                at = 0;
            }
        }
    }
}

// A note's samples as a pair of channels (the same on both, each panned by its own gain).
struct PannedNote {
    NoteVoice voice;
    float gl;
    float gr;
    std::size_t next(float* left, float* right, std::size_t count) {
        const std::size_t got = voice.next(left, count);
        std::copy_n(left, got, right);
        return got;
    }
};

void recordNote(Mix& mix, const Timbre& timbre, const Note& note);

void addNote(Mix& mix, const Timbre& timbre, const Note& note) {
    if (mix.score != nullptr) {
        recordNote(mix, timbre, note);
        return;
    }
    const std::int64_t pos = mix.position(note.start);
    if (framesFor(note.length, mix.sampleRate) <= 1 || pos < 0)
        return;
    PannedNote panned{NoteVoice(mix.sampleRate, timbre, note), 0.0f, 0.0f};
    panned.gl = panned.voice.gl;
    panned.gr = panned.voice.gr;
    mixVoice(mix, pos, panned);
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

// A burst of filtered noise as it sounds, made as it is asked for: a pair of channels.
class NoiseVoice {
public:
    NoiseVoice(int sampleRate, const NoiseBurst& burst);
    std::size_t next(float* left, float* right, std::size_t count);
    float gl = 0.0f;
    float gr = 0.0f;

private:
    std::int64_t n_ = 0;
    std::int64_t i_ = 0;
    Rng a_;
    Rng b_;
    double hp_ = 0.0;
    double lp_ = 0.0;
    double fall_ = 1.0;
    std::int64_t attackFrames_ = 1;
    std::int64_t releaseFrames_ = 1;
    double cross_ = 0.0;
    // Two filter chains, one per noise stream.
    std::array<double, 2> inPrev_{};
    std::array<double, 2> high_{};
    std::array<double, 2> low1_{};
    std::array<double, 2> low2_{};
    double env_ = 0.0;
};

NoiseVoice::NoiseVoice(int sampleRate, const NoiseBurst& burst)
    : n_(framesFor(burst.length, sampleRate)), a_(burst.seed), b_(burst.seed * 2654435761u + 1u) {
    const double sr = sampleRate;
    if (n_ <= 1) {
        n_ = 0;
        return;
    }
    hp_ = 1.0 / (1.0 + kTwoPi * burst.lowCut / sr);
    lp_ = 1.0 - std::exp(-kTwoPi * std::min(burst.highCut, 0.45 * sr) / sr);
    fall_ = std::exp(-1.0 / (burst.decay * sr));
    attackFrames_ = std::clamp<std::int64_t>(framesFor(burst.attack, sampleRate), 1, n_);
    releaseFrames_ = std::max<std::int64_t>(1, n_ / 8);
    cross_ = burst.width * 0.5;
    env_ = burst.amp;
    panGains(burst.pan, gl, gr);
}

std::size_t NoiseVoice::next(float* left, float* right, std::size_t count) {
    std::size_t made = 0;
    for (; made < count && i_ < n_; ++made, ++i_) {
        const std::array<double, 2> in{a_.uniform(-1.0, 1.0), b_.uniform(-1.0, 1.0)};
        std::array<double, 2> out{};
        for (std::size_t c = 0; c < 2; ++c) {
            high_[c] = hp_ * (high_[c] + in[c] - inPrev_[c]);
            inPrev_[c] = in[c];
            low1_[c] += lp_ * (high_[c] - low1_[c]);
            low2_[c] += lp_ * (low1_[c] - low2_[c]);
            out[c] = low2_[c];
        }
        double shape = env_;
        env_ *= fall_;
        if (i_ < attackFrames_)
            shape *= edge(i_, attackFrames_);
        if (n_ - i_ <= releaseFrames_)
            shape *= edge(n_ - i_ - 1, releaseFrames_);
        const double l = (1.0 - cross_) * out[0] + cross_ * out[1];
        const double r = cross_ * out[0] + (1.0 - cross_) * out[1];
        left[made] = static_cast<float>(shape * l);
        right[made] = static_cast<float>(shape * r);
    }
    return made;
}

void recordNoise(Mix& mix, const NoiseBurst& burst);

void addNoise(Mix& mix, const NoiseBurst& burst) {
    if (mix.score != nullptr) {
        recordNoise(mix, burst);
        return;
    }
    const std::int64_t pos = mix.position(burst.start);
    if (framesFor(burst.length, mix.sampleRate) <= 1 || pos < 0)
        return;
    NoiseVoice voice(mix.sampleRate, burst);
    mixVoice(mix, pos, voice);
}

// What a piece mixes, written down rather than mixed: its notes and bursts in the order it
// mixes them, each into a part (0: the piece itself), then one part's echo into the piece and
// the piece's softened top. A stream plays it from there.
struct Score {
    struct Event {
        int part = 0;
        bool noise = false;
        std::int64_t start = 0;  // frame within the loop
        std::int64_t length = 0; // frames, at most
        Timbre timbre;
        Note note;
        NoiseBurst burst;
    };
    std::vector<Event> events;
    int parts = 1;
    int echoFrom = -1; // the part echoed into the piece, if any
    double echoDelay = 0.0;
    double echoGain = 0.0;
    int echoTaps = 0;
    double cutoff = 0.0; // the softened top, if any
    // Something a stream cannot play as written (it then is not streamed).
    bool unplayable = false;
    // Once the piece is being echoed or softened, nothing more may be mixed into it.
    bool closed = false;
};

Mix Mix::like(const Mix& other) {
    if (other.score != nullptr) {
        Mix m(other.sampleRate, 0.0, other.loops, other.score);
        m.frames = other.frames;
        m.part = other.score->parts++;
        return m;
    }
    Mix m(other.sampleRate, 0.0, other.loops);
    m.frames = other.frames;
    m.left.assign(other.left.size(), 0.0f);
    m.right.assign(other.right.size(), 0.0f);
    return m;
}

void recordNote(Mix& mix, const Timbre& timbre, const Note& note) {
    const std::int64_t pos = mix.position(note.start);
    const std::int64_t n = framesFor(note.length, mix.sampleRate);
    mix.score->unplayable = mix.score->unplayable || mix.score->closed;
    if (n > 1 && pos >= 0)
        mix.score->events.push_back({mix.part, false, pos, n, timbre, note, {}});
}

void recordNoise(Mix& mix, const NoiseBurst& burst) {
    const std::int64_t pos = mix.position(burst.start);
    const std::int64_t n = framesFor(burst.length, mix.sampleRate);
    mix.score->unplayable = mix.score->unplayable || mix.score->closed;
    if (n > 1 && pos >= 0)
        mix.score->events.push_back({mix.part, true, pos, n, {}, {}, burst});
}

// Ping-pong echoes of `src` added to `dst` (with the dry signal), wrapping on a loop.
void addWithEcho(Mix& dst, const Mix& src, double delaySeconds, double gain, int taps) {
    if (Score* score = dst.score; score != nullptr) {
        score->unplayable = score->unplayable || score->closed || dst.part != 0 ||
                            src.score != score || src.part == 0;
        score->closed = true;
        score->echoFrom = src.part;
        score->echoDelay = delaySeconds;
        score->echoGain = gain;
        score->echoTaps = taps;
        return;
    }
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
    if (Score* score = mix.score; score != nullptr) {
        score->unplayable = score->unplayable || score->cutoff != 0.0 || mix.part != 0;
        score->closed = true;
        score->cutoff = cutoff;
        return;
    }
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

void renderWilt(Mix& m) {
    // A plant about to wither: a soft "uh-oh", its second note drooping like a tired leaf.
    const Timbre soft{{{1.0, 1.0, 0.2}, {2.0, 0.2, 0.08}, {3.0, 0.06, 0.05}}, 0.008, 0.08};
    addNote(m, soft, {0.0, 0.16, midiFreq(76), 0.45, -0.1});
    addNote(m, soft, {0.15, 0.4, midiFreq(72), 0.5, 0.1, 0.92, 0.32});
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

// A piece played from its score: notes start as their time comes and are made a block at a
// time, the echoed part is kept for as long as its echoes need it, and the top is softened
// as the samples pass. Every sample is summed in the order the whole piece sums it, so the
// numbers are the same; it starts a few seconds before the loop's end, so the start hears
// what the end rings into it, as the whole piece's circular buffer does.
class MusicStream : public SoundStream {
public:
    MusicStream(Score score, int sampleRate, std::int64_t frames, bool loop, float peak);
    int sampleRate() const override { return rate_; }
    std::size_t read(std::int16_t* out, std::size_t frames) override;

private:
    static constexpr std::size_t kChunk = 128;
    struct Voice {
        std::size_t event = 0; // its place in the score: voices are summed in that order
        std::unique_ptr<PannedNote> note;
        std::unique_ptr<NoiseVoice> noise;
    };
    struct Tap {
        std::int64_t delay = 0;
        float gain = 0.0f;
        bool swap = false;
    };
    void step();
    std::int64_t loopPosition(std::int64_t at) const {
        return ((at % frames_) + frames_) % frames_;
    }
    std::size_t ringIndex(std::int64_t at) const {
        return static_cast<std::size_t>(at - origin_) & (ringLeft_.size() - 1);
    }

    Score score_;
    int rate_;
    std::int64_t frames_;
    bool loop_;
    float gain_;
    std::vector<std::size_t> byStart_; // the score's events by start, then by place
    std::size_t nextStart_ = 0;        // in byStart_, the next to start in this loop
    std::vector<Voice> voices_;        // sounding now, in score order
    std::vector<Tap> taps_;
    std::vector<float> ringLeft_; // the echoed part, as far back as its echoes reach
    std::vector<float> ringRight_;
    double filter_ = 0.0; // 0: no softening
    double yl_ = 0.0;
    double yr_ = 0.0;
    std::int64_t warm_ = 0;   // the softening starts this many frames before the loop's start
    std::int64_t origin_ = 0; // where the stream began (before 0)
    std::int64_t at_ = 0;     // the next frame to make, counted from the loop's first start
    std::int64_t played_ = 0;
    std::vector<std::int16_t> ready_; // made, not read yet
    std::size_t readyUsed_ = 0;
};

MusicStream::MusicStream(Score score, int sampleRate, std::int64_t frames, bool loop, float peak)
    : score_(std::move(score)), rate_(sampleRate), frames_(frames), loop_(loop),
      gain_(static_cast<float>(peak > 0.0f ? kMusicPeak / peak * 32767.0 : 0.0)) {
    byStart_.resize(score_.events.size());
    for (std::size_t i = 0; i < byStart_.size(); ++i)
        byStart_[i] = i;
    std::stable_sort(byStart_.begin(), byStart_.end(), [&](std::size_t a, std::size_t b) {
        return score_.events[a].start < score_.events[b].start;
    });
    std::int64_t longest = 0;
    for (const auto& e : score_.events)
        longest = std::max(longest, e.length);
    std::int64_t reach = 0;
    float g = 1.0f;
    for (int t = 1; t <= score_.echoTaps; ++t) {
        g *= static_cast<float>(score_.echoGain);
        const std::int64_t d = framesFor(score_.echoDelay * t, rate_) % frames_;
        taps_.push_back({d, g, (t % 2) == 1});
        reach = std::max(reach, d);
    }
    std::size_t ring = 1;
    while (ring < static_cast<std::size_t>(reach) + kChunk)
        ring *= 2;
    ringLeft_.assign(ring, 0.0f);
    ringRight_.assign(ring, 0.0f);
    if (score_.cutoff > 0.0)
        filter_ = 1.0 - std::exp(-kTwoPi * std::min(score_.cutoff, 0.45 * rate_) / rate_);
    warm_ = filter_ > 0.0 ? std::min<std::int64_t>(frames_, 4096) : 0;
    // Early enough that every note still sounding where the echoes and the softening first
    // look has started; what sounds before that is never heard.
    origin_ = -(warm_ + reach + longest);
    at_ = origin_;
    const std::int64_t first = loopPosition(at_);
    nextStart_ = static_cast<std::size_t>(std::lower_bound(byStart_.begin(), byStart_.end(), first,
                                                           [&](std::size_t e, std::int64_t v) {
                                                               return score_.events[e].start < v;
                                                           }) -
                                          byStart_.begin());
    while (at_ < 0)
        step();
    ready_.clear();
    readyUsed_ = 0;
}

void MusicStream::step() {
    const std::int64_t q = loopPosition(at_);
    if (q == 0)
        nextStart_ = 0;
    // The notes starting here join, in score order.
    while (nextStart_ < byStart_.size() && score_.events[byStart_[nextStart_]].start == q) {
        const std::size_t index = byStart_[nextStart_++];
        const Score::Event& e = score_.events[index];
        Voice voice;
        voice.event = index;
        if (e.noise) {
            voice.noise = std::make_unique<NoiseVoice>(rate_, e.burst);
        } else {
            NoteVoice note(rate_, e.timbre, e.note);
            const float gl = note.gl;
            const float gr = note.gr;
            voice.note = std::make_unique<PannedNote>(PannedNote{std::move(note), gl, gr});
        }
        const auto place = std::find_if(voices_.begin(), voices_.end(),
                                        [&](const Voice& v) { return v.event > index; });
        voices_.insert(place, std::move(voice));
    }
    std::int64_t count = std::min<std::int64_t>(kChunk, frames_ - q);
    if (nextStart_ < byStart_.size())
        count = std::min(count, score_.events[byStart_[nextStart_]].start - q);
    const auto n = static_cast<std::size_t>(count);

    std::array<float, kChunk> pieceLeft{};
    std::array<float, kChunk> pieceRight{};
    std::array<float, kChunk> echoedLeft{};
    std::array<float, kChunk> echoedRight{};
    std::array<float, kChunk> left{};
    std::array<float, kChunk> right{};
    for (auto it = voices_.begin(); it != voices_.end();) {
        const bool echoed = score_.events[it->event].part == score_.echoFrom;
        float* toLeft = echoed ? echoedLeft.data() : pieceLeft.data();
        float* toRight = echoed ? echoedRight.data() : pieceRight.data();
        const std::size_t got = it->note ? it->note->next(left.data(), right.data(), n)
                                         : it->noise->next(left.data(), right.data(), n);
        const float gl = it->note ? it->note->gl : it->noise->gl;
        const float gr = it->note ? it->note->gr : it->noise->gr;
        for (std::size_t j = 0; j < got; ++j) {
            toLeft[j] += left[j] * gl;
            toRight[j] += right[j] * gr;
        }
        it = got < n ? voices_.erase(it) : std::next(it);
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t r = ringIndex(at_ + static_cast<std::int64_t>(j));
        ringLeft_[r] = echoedLeft[j];
        ringRight_[r] = echoedRight[j];
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::int64_t frame = at_ + static_cast<std::int64_t>(j);
        if (frame < -warm_)
            continue;
        // The piece, its echoed part dry, then each echo from the other side in turn.
        float l = pieceLeft[j] + 1.0f * echoedLeft[j];
        float r = pieceRight[j] + 1.0f * echoedRight[j];
        for (const Tap& tap : taps_) {
            const std::size_t from = ringIndex(frame - tap.delay);
            l += tap.gain * (tap.swap ? ringRight_[from] : ringLeft_[from]);
            r += tap.gain * (tap.swap ? ringLeft_[from] : ringRight_[from]);
        }
        if (filter_ > 0.0) {
            yl_ += filter_ * (l - yl_);
            yr_ += filter_ * (r - yr_);
            l = static_cast<float>(yl_);
            r = static_cast<float>(yr_);
        }
        if (frame < 0)
            continue;
        auto toPcm = [this](float v) {
            if (!std::isfinite(v))
                v = 0.0f;
            const float scaled = std::clamp(v * gain_, -32767.0f, 32767.0f);
            return static_cast<std::int16_t>(scaled < 0.0f ? scaled - 0.5f : scaled + 0.5f);
        };
        ready_.push_back(toPcm(l));
        ready_.push_back(toPcm(r));
    }
    at_ += count;
}

std::size_t MusicStream::read(std::int16_t* out, std::size_t frames) {
    std::size_t made = 0;
    while (made < frames) {
        if (readyUsed_ == ready_.size()) {
            if (!loop_ && played_ >= frames_)
                break;
            ready_.clear();
            readyUsed_ = 0;
            step();
            continue;
        }
        std::size_t take = std::min(frames - made, (ready_.size() - readyUsed_) / 2);
        if (!loop_)
            take = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(take), frames_ - played_));
        std::copy_n(ready_.begin() + static_cast<std::ptrdiff_t>(readyUsed_), take * 2,
                    out + made * 2);
        readyUsed_ += take * 2;
        made += take;
        played_ += static_cast<std::int64_t>(take);
        if (!loop_ && played_ >= frames_)
            break;
    }
    return made;
}

struct Recipe {
    std::string_view name;
    double seconds;
    bool music;
    void (*render)(Mix&);
    // Music: the peak of the whole piece at 44.1 kHz, so a stream sets its level before it
    // has made the piece (other rates peak within a hair of it).
    float peak = 0.0f;
};

const std::array<Recipe, 18>& recipes() {
    static const std::array<Recipe, 18> all{{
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
        {"wilt", 0.56, false, renderWilt},
        {"music1", kMusic1Bars * kMusic1Beats * 60.0 / kMusic1Bpm, true, renderMusic1,
         0x1.06d7e8p+0f},
        {"music2", kMusic2Bars * kMusic2Beats * 60.0 / kMusic2Bpm, true, renderMusic2,
         0x1.02e494p+0f},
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

std::unique_ptr<SoundStream> streamSound(std::string_view name, int sampleRate, bool loop) {
    const Recipe* recipe = findRecipe(name);
    if (!recipe || !recipe->music || recipe->peak <= 0.0f || sampleRate < 8000 ||
        sampleRate > 192000)
        return nullptr;
    Score score;
    Mix mix(sampleRate, recipe->seconds, true, &score);
    recipe->render(mix);
    if (score.unplayable)
        return nullptr;
    return std::make_unique<MusicStream>(std::move(score), sampleRate, mix.frames, loop,
                                         recipe->peak);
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
