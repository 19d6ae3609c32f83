// Test implementations of the services.
#include "engine/TestServices.hpp"

#include "engine/Audio.hpp"
#include "engine/SaveStore.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace greenrow {

void ManualClock::advanceSeconds(double seconds) {
    // Rounds to the nearest microsecond, so a step of 0.0000004 s leaves the time unchanged.
    now_ = now_.addMicroseconds(static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

std::int32_t SeededRandom::range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes its upper bound, hence the minus one: range(0, 3) draws 0 to 2.
    // The check above keeps the bounds in order, as the distribution requires.
    std::uniform_int_distribution<std::int64_t> d(minInclusive, std::int64_t(maxExclusive) - 1);
    return static_cast<std::int32_t>(d(engine_));
}

float SeededRandom::range(float minInclusive, float maxInclusive) {
    // Written as a negation so that a NaN bound also returns here.
    if (!(maxInclusive > minInclusive))
        return minInclusive;
    // Inclusive of both ends: draw a fraction in [0, 1] on a fine integer grid.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    // A float holds every integer up to 2^24 exactly, so both 0 and 1 can come out. For range(2,
    // 4), a draw of 2^23 gives 0.5 and so 3.
    const float f = static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * f;
}

void MemoryLog::write(LogLevel level, std::string_view message) {
    lines_.push_back({level, std::string(message)});
    if (echo_)
        std::cerr << (level == LogLevel::Info      ? ""
                      : level == LogLevel::Warning ? "warning: "
                                                   : "error: ")
                  << message << '\n';
}

std::vector<MemoryLog::Line> MemoryLog::takeNew() {
    // With five lines kept and taken_ at 3, this copies the last two; lines_ keeps them all for
    // contains().
    std::vector<Line> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

bool MemoryLog::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

ScreenCapture::Result RecordingCapture::captureExclusive(const std::string& path) {
    // Recorded before the checks, so refused requests are listed too.
    requested.push_back(path);
    if (std::find(taken.begin(), taken.end(), path) != taken.end())
        return Result::NameTaken;
    if (!succeed)
        return Result::Failed;
    taken.push_back(path);
    return Result::Saved;
}

std::shared_ptr<SceneLoadOperation> ScriptedSceneLoader::loadScene(std::string_view name) {
    auto op = std::make_shared<Operation>();
    op->name = std::string(name);
    // The list and the caller share one operation, so progress set through requests reaches the
    // caller.
    requests.push_back(op);
    return op;
}

TestServices::TestServices()
    : store(std::make_unique<SaveStore>()), audio(std::make_unique<RecordingAudioOutput>()) {}

// Defined here because unique_ptr needs the complete SaveStore and AudioOutput to delete them.
TestServices::~TestServices() = default;

// The pointers refer to this object's own members, so it must outlive their users.
Services TestServices::services() {
    Services s;
    s.clock = &clock;
    s.random = &random;
    s.store = store.get();
    s.log = &log;
    s.audio = audio.get();
    s.input = &input;
    s.browser = &browser;
    s.capture = &capture;
    s.sceneLoader = &sceneLoader;
    s.lifecycle = &lifecycle;
    s.motion = &motion;
    return s;
}

} // namespace greenrow
