// SdlAudio: the engine's AudioOutput on SDL2_mixer. Clips are PCM sounds made on demand by
// a provider (the game synthesises them by name) and kept for the whole run, as the mixer
// plays straight from their buffers. Music has a channel of its own, one piece at a time;
// a piece a stream provider can make as it plays is streamed (made a buffer at a time on the
// mixer's thread), never made whole. Effects share the other channels; each source plays at
// its own volume. With no audio device every call is silently ignored. The window opens the
// device after its first frame is shown (the mixer loaded on a thread first): music asked for
// before then starts when the device opens, effects asked for before then are not heard.
#pragma once

#include "engine/Audio.hpp"
#include "platform/sdl/MixerLibrary.hpp"

#include <SDL_mixer.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace greenrow {

class Log;

class SdlAudio : public AudioOutput {
public:
    // 16-bit samples at the sample rate asked for: stereo interleaved, or mono.
    struct Pcm {
        std::vector<std::int16_t> samples;
        int channels = 2;
    };
    using Provider = std::function<std::optional<Pcm>(std::string_view name, int sampleRate)>;
    // A sound made as it plays: writes up to `frames` stereo frames, returns how many (fewer
    // at its end).
    using Stream = std::function<std::size_t(std::int16_t* out, std::size_t frames)>;
    // The stream of a piece of music, or an empty one when it is not made that way.
    using StreamProvider = std::function<Stream(std::string_view name, int sampleRate, bool loop)>;

    static constexpr int kSampleRate = 44100;
    static constexpr int kEffectChannels = 15;
    static constexpr int kMusicChannel = 0;

    // When the device opens: at once, or when open() is called.
    enum class Opening { Now, Later };
    // Opens the default audio device; when there is none, the game plays in silence.
    SdlAudio(Provider provider, Log* log, StreamProvider streams = {},
             Opening opening = Opening::Now);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device now, if it was left for later; once only.
    void open();
    // The same without waiting: the first call starts loading the mixer on a thread, and
    // the call after it is loaded opens the device. Called once a frame.
    void openWhenReady();
    bool available() const { return open_; }
    int sampleRate() const { return rate_; }

    void play(std::uint64_t sourceId, const AudioClip& clip, float volume, bool loop,
              bool music) override;
    void stop(std::uint64_t sourceId) override;
    void setVolume(std::uint64_t sourceId, float volume) override;
    // Muted is level 0.
    void setMuted(SoundKind kind, bool muted) override;
    // Every source of the kind is heard at its own volume times the level. At 0, music plays
    // on unheard and, streamed, is not made or mixed until heard again (it goes on from where
    // it was); effects are cut off and not started.
    void setLevel(SoundKind kind, float level) override;

    // Whether the source's sound is still playing on its channel (tests and tools).
    bool playing(std::uint64_t sourceId) const;
    // The channel a source plays on, or -1.
    int channelOf(std::uint64_t sourceId) const;
    // The mixer volume (0..128) a playing source is heard at, or -1 (tests and tools).
    int heardVolume(std::uint64_t sourceId) const;

private:
    struct Sound {
        std::vector<std::int16_t> samples; // the chunk plays from these
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunk(const std::string& name);
    static int toMixVolume(float volume);
    // The mixer volume of a source of the kind, at the kind's level.
    int heard(float volume, bool music) const;
    static void SDLCALL mixStream(void* self, Uint8* out, int bytes);
    bool playStream(std::uint64_t sourceId, const AudioClip& clip, float volume, bool loop);
    void stopStream();
    void openDevice();
    void startLoading();

    Provider provider_;
    Log* log_;
    std::unique_ptr<MixerLibrary> mix_;
    std::string mixError_;
    std::thread loader_;
    bool started_ = false; // the mixer is being loaded, or was
    std::atomic<bool> loaded_{false};
    bool tried_ = false; // the device was asked for
    bool open_ = false;
    // Music asked for before the device was asked for.
    struct Pending {
        std::uint64_t source = 0;
        AudioClip clip;
        float volume = 1.0f;
        bool loop = false;
    };
    std::optional<Pending> pending_;
    int rate_ = kSampleRate;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::set<std::string> failed_;
    // What each source plays on; a channel counts as the source's only until that play
    // finishes, as a finished channel is soon reused by another source.
    struct Playing {
        int channel = -1;
        std::uint32_t ending = 0; // the channel's count of finished plays when this began
        float volume = 1.0f;      // the source's own
    };
    std::map<std::uint64_t, Playing> sources_;

    // Streamed music, played by the mixer's thread: swapped under the lock, its volume and
    // whether it still plays read there.
    StreamProvider streams_;
    std::mutex streamLock_;
    Stream stream_;
    std::vector<std::int16_t> streamBuffer_;
    std::atomic<int> streamVolume_{MIX_MAX_VOLUME};
    std::atomic<bool> streamPlaying_{false};
    std::uint64_t streamSource_ = 0;

    float musicLevel_ = 1.0f;
    float effectsLevel_ = 1.0f;
    float musicVolume_ = 1.0f; // the music source's own, kept to be heard again
};

} // namespace greenrow
