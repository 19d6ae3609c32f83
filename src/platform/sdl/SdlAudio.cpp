// SdlAudio: sources mapped onto mixer channels, sounds made once and kept.
#include "platform/sdl/SdlAudio.hpp"

#include "engine/Services.hpp"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace greenrow {

namespace {

// Frames the mixer fills at a time. A browser mixes on the page's own thread at each fill, so
// there fewer, larger fills (about 43 ms of sound) cost a still page less; the desktop keeps
// its effects quick to start.
#if defined(__EMSCRIPTEN__)
constexpr int kBufferFrames = 2048;
#else
constexpr int kBufferFrames = 1024;
#endif

// Plays finished per channel, counted on the mixer's thread (halts count too).
std::array<std::atomic<std::uint32_t>, SdlAudio::kEffectChannels + 1> finishedPlays{};

void countFinished(int channel) {
    if (channel >= 0 && static_cast<std::size_t>(channel) < finishedPlays.size())
        finishedPlays[static_cast<std::size_t>(channel)].fetch_add(1);
}

} // namespace

SdlAudio::SdlAudio(Provider provider, Log* log, StreamProvider streams, Opening opening)
    : provider_(std::move(provider)), log_(log), streams_(std::move(streams)) {
    if (opening == Opening::Now)
        open();
}

void SdlAudio::startLoading() {
    started_ = true;
#if defined(__EMSCRIPTEN__)
    // No threads in the browser, and the mixer is linked in: nothing to wait for.
    mix_ = MixerLibrary::load(mixError_);
    loaded_.store(true);
#else
    loader_ = std::thread([this] {
        mix_ = MixerLibrary::load(mixError_);
        loaded_.store(true);
        // SDL keeps an error message per thread; not an SDL thread, this one frees it.
        SDL_TLSCleanup();
    });
#endif
}

void SdlAudio::openWhenReady() {
    if (tried_)
        return;
    if (!started_)
        startLoading();
    else if (loaded_.load())
        open();
}

void SdlAudio::open() {
    if (tried_)
        return;
    if (!started_)
        startLoading();
    if (loader_.joinable())
        loader_.join();
    openDevice();
    if (std::optional<Pending> music = std::move(pending_)) {
        pending_.reset();
        play(music->source, music->clip, music->volume, music->loop, true);
    }
}

void SdlAudio::openDevice() {
    tried_ = true;
    auto silence = [&](const std::string& why) {
        if (log_ != nullptr)
            log_->warning("no sound: " + why);
    };
    if (mix_ == nullptr) {
        silence(mixError_);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silence(SDL_GetError());
        return;
    }
    // No format changes allowed: the mixer converts for the device, and our buffers can be
    // handed to it as they are.
    if (mix_->OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        silence(SDL_GetError());
        // The subsystem stays up: taking it down waits out its device-watching thread's
        // sleep (about 100 ms) for nothing, and the process's end takes it down anyway.
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    mix_->QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels != 2) {
        mix_->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        silence("the audio device does not take 16-bit stereo");
        return;
    }
    rate_ = frequency;
    mix_->AllocateChannels(kEffectChannels + 1);
    // Effects never take the music's channel.
    mix_->ReserveChannels(1);
    mix_->ChannelFinished(countFinished);
    if (streams_) {
        streamBuffer_.resize(4096 * 2);
        mix_->HookMusic(mixStream, this);
    }
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (loader_.joinable())
        loader_.join();
    if (!open_)
        return;
    mix_->HaltChannel(-1);
    mix_->ChannelFinished(nullptr);
    mix_->HookMusic(nullptr, nullptr);
    for (auto& [name, sound] : sounds_)
        mix_->FreeChunk(sound->chunk);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::toMixVolume(float volume) {
    if (!std::isfinite(volume))
        return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int SdlAudio::heard(float volume, bool music) const {
    const float level = music ? musicLevel_ : effectsLevel_;
    return level > 0.0f ? toMixVolume(volume * level) : 0;
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    if (auto found = sounds_.find(name); found != sounds_.end())
        return found->second->chunk;
    if (failed_.count(name) != 0 || !provider_)
        return nullptr;
    std::optional<Pcm> pcm = provider_(name, rate_);
    if (pcm && pcm->channels == 1) {
        // The mixer plays stereo: each mono sample goes to both sides.
        std::vector<std::int16_t> stereo;
        stereo.reserve(pcm->samples.size() * 2);
        for (const std::int16_t v : pcm->samples)
            stereo.insert(stereo.end(), {v, v});
        pcm->samples = std::move(stereo);
        pcm->channels = 2;
    }
    if (!pcm || pcm->channels != 2 || pcm->samples.size() < 2) {
        failed_.insert(name);
        if (log_ != nullptr)
            log_->warning("no sound named " + name);
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    sound->samples = std::move(pcm->samples);
    // Whole stereo frames only.
    sound->samples.resize(sound->samples.size() & ~std::size_t{1});
    const auto bytes = static_cast<Uint32>(
        std::min<std::size_t>(sound->samples.size() * sizeof(std::int16_t), 0x7fffffffu));
    sound->chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()), bytes);
    if (sound->chunk == nullptr) {
        failed_.insert(name);
        if (log_ != nullptr)
            log_->warning("sound " + name + " cannot be played: " + SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* made = sound->chunk;
    sounds_[name] = std::move(sound);
    return made;
}

void SDLCALL SdlAudio::mixStream(void* self, Uint8* out, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio.streamLock_);
    if (!audio.stream_ || !audio.streamPlaying_.load())
        return;
    // The buffer holds silence: the music is mixed into it as a channel would be, so it
    // sounds as a whole piece played on the music channel did.
    // Unheard, it is neither made nor mixed: it goes on from here when heard again.
    const int volume = audio.streamVolume_.load();
    if (volume == 0)
        return;
    const std::size_t frames = static_cast<std::size_t>(bytes) / 4;
    const std::size_t most = audio.streamBuffer_.size() / 2;
    for (std::size_t done = 0; done < frames;) {
        const std::size_t want = std::min(most, frames - done);
        const std::size_t got = audio.stream_(audio.streamBuffer_.data(), want);
        SDL_MixAudioFormat(out + done * 4,
                           reinterpret_cast<const Uint8*>(audio.streamBuffer_.data()), AUDIO_S16SYS,
                           static_cast<Uint32>(got * 4), volume);
        done += got;
        if (got < want) {
            audio.streamPlaying_.store(false);
            return;
        }
    }
}

bool SdlAudio::playStream(std::uint64_t sourceId, const AudioClip& clip, float volume, bool loop) {
    Stream made = streams_(clip.name, rate_, loop);
    if (!made)
        return false;
    // The piece it replaces ends here, off the mixer's thread.
    Stream old;
    {
        std::lock_guard lock(streamLock_);
        old = std::move(stream_);
        stream_ = std::move(made);
        musicVolume_ = volume;
        streamVolume_.store(heard(volume, true));
        streamPlaying_.store(true);
    }
    streamSource_ = sourceId;
    return true;
}

void SdlAudio::stopStream() {
    Stream old;
    {
        std::lock_guard lock(streamLock_);
        old = std::move(stream_);
        stream_ = nullptr;
        streamPlaying_.store(false);
    }
    streamSource_ = 0;
}

int SdlAudio::channelOf(std::uint64_t sourceId) const {
    if (open_ && sourceId == streamSource_ && streamSource_ != 0)
        return streamPlaying_.load() ? kMusicChannel : -1;
    const auto found = sources_.find(sourceId);
    if (found == sources_.end() || !open_)
        return -1;
    const Playing& p = found->second;
    const auto channel = static_cast<std::size_t>(p.channel);
    if (channel >= finishedPlays.size() || finishedPlays[channel].load() != p.ending ||
        mix_->Playing(p.channel) == 0)
        return -1;
    return p.channel;
}

int SdlAudio::heardVolume(std::uint64_t sourceId) const {
    const int channel = channelOf(sourceId);
    if (channel < 0)
        return -1;
    if (sourceId == streamSource_)
        return streamVolume_.load();
    return mix_->Volume(channel, -1);
}

bool SdlAudio::playing(std::uint64_t sourceId) const {
    return channelOf(sourceId) >= 0;
}

void SdlAudio::play(std::uint64_t sourceId, const AudioClip& clip, float volume, bool loop,
                    bool music) {
    if (!tried_) {
        if (music)
            pending_ = Pending{sourceId, clip, volume, loop};
        else if (pending_ && pending_->source == sourceId)
            pending_.reset(); // a source plays one thing
        return;
    }
    if (!open_)
        return;
    // A source plays one thing: starting again cuts off what it played.
    stop(sourceId);
    if (!music && !(effectsLevel_ > 0.0f))
        return;
    if (music && streams_) {
        // One piece of music at a time, made as it plays where it can be.
        for (auto it = sources_.begin(); it != sources_.end();)
            it = it->second.channel == kMusicChannel ? sources_.erase(it) : std::next(it);
        mix_->HaltChannel(kMusicChannel);
        if (playStream(sourceId, clip, volume, loop))
            return;
    }
    Mix_Chunk* sound = chunk(clip.name);
    if (sound == nullptr)
        return;
    int channel = -1;
    if (music) {
        // One piece of music at a time: the new one replaces whatever was on.
        if (streamSource_ != 0)
            stopStream();
        for (auto it = sources_.begin(); it != sources_.end();)
            it = it->second.channel == kMusicChannel ? sources_.erase(it) : std::next(it);
        mix_->HaltChannel(kMusicChannel);
        channel = kMusicChannel;
    } else {
        // A channel picked here, idle, so no earlier play can end on it after its count is
        // taken below.
        for (int c = 1; c <= kEffectChannels && channel < 0; ++c)
            if (mix_->Playing(c) == 0)
                channel = c;
        if (channel < 0)
            return; // every effect channel is busy: this one is skipped
    }
    const std::uint32_t ending = finishedPlays[static_cast<std::size_t>(channel)].load();
    if (music)
        musicVolume_ = volume;
    mix_->Volume(channel, heard(volume, music));
    if (mix_->PlayChannelTimed(channel, sound, loop ? -1 : 0, -1) < 0)
        return;
    sources_[sourceId] = Playing{channel, ending, volume};
}

void SdlAudio::stop(std::uint64_t sourceId) {
    if (pending_ && pending_->source == sourceId)
        pending_.reset();
    if (open_ && sourceId == streamSource_ && streamSource_ != 0) {
        stopStream();
        return;
    }
    const int channel = channelOf(sourceId);
    if (channel >= 0)
        mix_->HaltChannel(channel);
    sources_.erase(sourceId);
}

void SdlAudio::setVolume(std::uint64_t sourceId, float volume) {
    if (pending_ && pending_->source == sourceId)
        pending_->volume = volume;
    if (open_ && sourceId == streamSource_ && streamSource_ != 0) {
        musicVolume_ = volume;
        streamVolume_.store(heard(volume, true));
        return;
    }
    const int channel = channelOf(sourceId);
    if (channel == kMusicChannel)
        musicVolume_ = volume;
    if (channel >= 0) {
        sources_[sourceId].volume = volume;
        mix_->Volume(channel, heard(volume, channel == kMusicChannel));
    }
}

void SdlAudio::setMuted(SoundKind kind, bool muted) {
    setLevel(kind, muted ? 0.0f : 1.0f);
}

void SdlAudio::setLevel(SoundKind kind, float level) {
    level = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
    (kind == SoundKind::Music ? musicLevel_ : effectsLevel_) = level;
    if (!open_)
        return;
    if (kind == SoundKind::Effects) {
        // Effects are short: silenced, they are cut off; else heard at the new level.
        if (!(level > 0.0f)) {
            for (int c = 1; c <= kEffectChannels; ++c)
                mix_->HaltChannel(c);
            return;
        }
        for (const auto& [source, playing] : sources_) {
            const int channel = channelOf(source);
            if (channel > kMusicChannel)
                mix_->Volume(channel, heard(playing.volume, false));
        }
        return;
    }
    if (streamSource_ != 0)
        streamVolume_.store(heard(musicVolume_, true));
    if (mix_->Playing(kMusicChannel) != 0)
        mix_->Volume(kMusicChannel, heard(musicVolume_, true));
}

} // namespace greenrow
