// Test implementations of every service: a settable clock, seeded random numbers, a log that
// keeps its lines, input with keys held by hand, and recorders for browser, capture and
// scene loading. The headless runner uses them too; they never touch a window.
#pragma once

#include "engine/CalendarTime.hpp"
#include "engine/Services.hpp"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace greenrow {

class ManualClock : public Clock {
public:
    explicit ManualClock(CalendarTime start = {}) : now_(start) {}
    CalendarTime now() const override { return now_; }
    void set(CalendarTime t) { now_ = t; }
    void advanceSeconds(double seconds);

private:
    CalendarTime now_;
};

class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed = 1) : engine_(seed) {}
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) override;
    float range(float minInclusive, float maxInclusive) override;

private:
    std::mt19937 engine_;
};

class MemoryLog : public Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void write(LogLevel level, std::string_view message) override;
    const std::vector<Line>& lines() const { return lines_; }
    // Lines written since the last call.
    std::vector<Line> takeNew();
    bool contains(std::string_view fragment) const;
    // Also echo every line to stderr (the runner does, so a player sees warnings).
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<Line> lines_;
    std::size_t taken_ = 0;
    bool echo_ = false;
};

class HeldKeysInput : public Input {
public:
    bool keyHeld(Key key) const override { return held_[static_cast<int>(key)]; }
    void setHeld(Key key, bool held) { held_[static_cast<int>(key)] = held; }

private:
    bool held_[2] = {false, false};
};

class RecordingBrowser : public Browser {
public:
    void openUrl(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

class RecordingCapture : public ScreenCapture {
public:
    bool capture(const std::string& path) override {
        requested.push_back(path);
        return succeed;
    }
    // No files: a name counts as taken once saved here or listed in `taken`.
    Result captureExclusive(const std::string& path) override;
    std::vector<std::string> requested;
    std::vector<std::string> taken;
    bool succeed = false;
};

// Loads in `steps` equal polls of progress; the test (or runner) advances it.
class ScriptedSceneLoader : public SceneLoader {
public:
    struct Operation : SceneLoadOperation {
        std::string name;
        float progressValue = 0.0f;
        bool done = false;
        bool failure = false;
        float progress() const override { return progressValue; }
        bool isDone() const override { return done; }
        bool failed() const override { return failure; }
    };
    std::shared_ptr<SceneLoadOperation> loadScene(std::string_view name) override;
    void replaceSceneNow(std::string_view name) override { replacements.emplace_back(name); }
    std::vector<std::shared_ptr<Operation>> requests;
    std::vector<std::string> replacements;
};

class RecordingLifecycle : public Lifecycle {
public:
    void requestQuit() override { ++quitRequests; }
    int quitRequests = 0;
};

// A full set for tests: every pointer set, the store in memory.
struct TestServices {
    TestServices();
    ~TestServices();
    Services services();

    ManualClock clock;
    SeededRandom random;
    std::unique_ptr<SaveStore> store;
    MemoryLog log;
    std::unique_ptr<AudioOutput> audio;
    HeldKeysInput input;
    RecordingBrowser browser;
    RecordingCapture capture;
    ScriptedSceneLoader sceneLoader;
    RecordingLifecycle lifecycle;
    Motion motion;
};

} // namespace greenrow
