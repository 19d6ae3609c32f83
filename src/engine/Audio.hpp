// Sound as data: clips, and audio sources that play them. A source counts as playing for its
// clip's length in game time, so the game's sound rules run and are tested headless; the
// platform's AudioOutput only makes the sound heard.
#pragma once

#include "engine/Component.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace greenrow {

struct AudioClip {
    std::string name;
    float length = 0.0f; // seconds
};
using ClipRef = std::shared_ptr<const AudioClip>;

// What the player sets the volume of: the music, or every other sound (effects and clicks).
enum class SoundKind { Music, Effects };

// The platform side: starts, stops and changes the volume of what a source plays.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(std::uint64_t sourceId, const AudioClip& clip, float volume, bool loop,
                      bool music) = 0;
    virtual void stop(std::uint64_t sourceId) = 0;
    virtual void setVolume(std::uint64_t sourceId, float volume) = 0;
    // A muted kind is not heard. Sources play on as before (a muted piece of music still
    // ends when it would), so no rule's timing changes.
    virtual void setMuted(SoundKind kind, bool muted) = 0;
    // The player's volume of a kind, 0..1, over each source's own; 0 is silence, and
    // silence the output need not mix at all. Sources play on as muted ones do. An output
    // with no volumes of its own hears any level above 0 whole.
    virtual void setLevel(SoundKind kind, float level) { setMuted(kind, !(level > 0.0f)); }
};

// Silence (no audio device).
class NullAudioOutput : public AudioOutput {
public:
    void play(std::uint64_t, const AudioClip&, float, bool, bool) override {}
    void stop(std::uint64_t) override {}
    void setVolume(std::uint64_t, float) override {}
    void setMuted(SoundKind, bool) override {}
};

// Keeps what was asked, for tests.
class RecordingAudioOutput : public AudioOutput {
public:
    struct Played {
        std::uint64_t source;
        std::string clip;
        float volume;
        bool loop;
    };
    void play(std::uint64_t sourceId, const AudioClip& clip, float volume, bool loop,
              bool music) override;
    void stop(std::uint64_t sourceId) override { stopped.push_back(sourceId); }
    void setVolume(std::uint64_t, float) override {}
    void setMuted(SoundKind kind, bool muted) override { setLevel(kind, muted ? 0.0f : 1.0f); }
    void setLevel(SoundKind kind, float level) override {
        (kind == SoundKind::Music ? musicLevel : effectsLevel) = level;
    }
    std::vector<Played> played;
    std::vector<std::uint64_t> stopped;
    float musicLevel = 1.0f;
    float effectsLevel = 1.0f;
};

class AudioSource : public Component {
public:
    AudioSource();

    // What the platform's output knows this source by.
    std::uint64_t id() const { return id_; }
    const ClipRef& clip() const { return clip_; }
    // Giving a source another clip stops what it was playing.
    void setClip(ClipRef clip);
    // From the beginning, cutting off what was playing.
    void play();
    void stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Music plays on its own channel and volume.
    void setMusic(bool music) { music_ = music; }
    float elapsed() const { return elapsed_; }
    // Starts its clip at its creation step (background music).
    bool playOnCreate = false;

protected:
    void onCreate() override {
        if (playOnCreate)
            play();
    }
    void onFrame() override;
    void onRemoved() override { stop(); }

private:
    std::uint64_t id_;
    ClipRef clip_;
    float volume_ = 1.0f;
    float elapsed_ = 0.0f;
    bool loop_ = false;
    bool music_ = false;
    bool playing_ = false;
};

} // namespace greenrow
