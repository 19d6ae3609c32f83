// MixerLibrary: SDL2_mixer loaded while the game runs instead of when it starts. Linked in,
// the mixer and the codec libraries it brings (none of which the game's own sounds need)
// cost every start about 11 ms before the first line of the game runs; loaded on a thread
// once the window is open, they cost the first frame nothing. A missing library means
// silence, as no audio device does.
#pragma once

#include <SDL_mixer.h>
#include <memory>
#include <string>

namespace greenrow {

class MixerLibrary {
public:
    // The mixer's functions, or null with `error` saying why they cannot be had.
    static std::unique_ptr<MixerLibrary> load(std::string& error);
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_ChannelFinished) ChannelFinished = nullptr;
    decltype(&Mix_HookMusic) HookMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;

private:
    MixerLibrary() = default;
    void* handle_ = nullptr;
};

} // namespace greenrow
