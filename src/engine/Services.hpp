// The platform services a component reaches through its scene: calendar clock, random
// numbers, save store, log, sound output, input, browser, screen capture, scene loading, the
// app's lifecycle (quitting) and how much the screen may move.
// Each has a real implementation in the platform or app layer and a test one (TestServices).
#pragma once

#include "engine/CalendarTime.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace greenrow {

class SaveStore;
class AudioOutput;
class AdService;

class Clock {
public:
    virtual ~Clock() = default;
    // Local civil time; never capped, so growth follows the calendar.
    virtual CalendarTime now() const = 0;
    CalendarTime today() const { return now().date(); }
};

class Random {
public:
    virtual ~Random() = default;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) = 0;
    // A float in [minInclusive, maxInclusive].
    virtual float range(float minInclusive, float maxInclusive) = 0;
};

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view message) = 0;
    void info(std::string_view message) { write(LogLevel::Info, message); }
    void warning(std::string_view message) { write(LogLevel::Warning, message); }
    void error(std::string_view message) { write(LogLevel::Error, message); }
};

enum class Key { Escape, Space };

class Input {
public:
    virtual ~Input() = default;
    virtual bool keyHeld(Key key) const = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void openUrl(std::string_view url) = 0;
};

class ScreenCapture {
public:
    enum class Result { Saved, NameTaken, Failed };

    virtual ~ScreenCapture() = default;
    // Saves what the screen shows; false when nothing renders or the file cannot be written.
    virtual bool capture(const std::string& path) = 0;
    // Saves to `path` only if no file has that name, and never leaves a partial file: the
    // picture is written beside it under a passing name and linked into place, which fails
    // if the name was taken meanwhile. Missing folders are made.
    virtual Result captureExclusive(const std::string& path);

    // Where the game's own pictures go; made when the first one is written.
    const std::filesystem::path& picturesFolder() const { return picturesFolder_; }
    void setPicturesFolder(std::filesystem::path folder) { picturesFolder_ = std::move(folder); }

private:
    std::filesystem::path picturesFolder_;
};

// A scene being loaded in the background; it replaces the current scene when done.
class SceneLoadOperation {
public:
    virtual ~SceneLoadOperation() = default;
    virtual float progress() const = 0; // 0..1
    virtual bool isDone() const = 0;
    // The scene cannot be loaded (no such scene): it will never be done.
    virtual bool failed() const { return false; }
};

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual std::shared_ptr<SceneLoadOperation> loadScene(std::string_view name) = 0;
    // Replaces the current scene before the next frame runs, with no closing saves: after
    // every save was erased, so the new scene starts as a first start would.
    virtual void replaceSceneNow(std::string_view name) = 0;
};

// The app around the game. Quitting ends the game the way closing its window does: the
// closing saves run, the store is flushed, then the app exits (after this frame).
class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    virtual void requestQuit() = 0;
};

// Whether the screen keeps still what only decorates (a badge's pulse, a panel's slide, the
// size of a particle burst), for players whom motion troubles; what tells the player
// something moves all the same. The player's choice wins; until one is made the system's
// preference holds, which the platform reports (a browser's prefers-reduced-motion).
class Motion {
public:
    bool reduced() const { return choice_.value_or(system_); }
    // None: the player has not chosen.
    void setChoice(std::optional<bool> reduced) { choice_ = reduced; }
    std::optional<bool> choice() const { return choice_; }
    void setSystemPrefersReduced(bool reduced) { system_ = reduced; }
    bool systemPrefersReduced() const { return system_; }

private:
    std::optional<bool> choice_;
    bool system_ = false;
};

// Borrowed pointers; the app (or a test) owns the implementations and outlives the scene.
struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;
    SaveStore* store = nullptr;
    Log* log = nullptr;
    AudioOutput* audio = nullptr;
    Input* input = nullptr;
    Browser* browser = nullptr;
    ScreenCapture* capture = nullptr;
    SceneLoader* sceneLoader = nullptr;
    AdService* ads = nullptr;
    Lifecycle* lifecycle = nullptr;
    Motion* motion = nullptr; // none: full motion
};

inline bool reducedMotion(const Services& services) {
    return services.motion != nullptr && services.motion->reduced();
}

} // namespace greenrow
