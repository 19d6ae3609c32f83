// MixerLibrary: the mixer's shared library found by its usual names and its functions looked up.
#include "platform/sdl/MixerLibrary.hpp"

#include <SDL.h>
#include <type_traits>

namespace greenrow {

std::unique_ptr<MixerLibrary> MixerLibrary::load(std::string& error) {
    // The names the library goes by on the systems SDL2 runs on, the versioned one first.
    constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so",
                                      "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib",
                                      "SDL2_mixer.dll"};
    std::unique_ptr<MixerLibrary> mixer(new MixerLibrary);
    for (const char* name : kNames)
        if ((mixer->handle_ = SDL_LoadObject(name)) != nullptr)
            break;
    if (mixer->handle_ == nullptr) {
        error = std::string("SDL2_mixer cannot be loaded: ") + SDL_GetError();
        return nullptr;
    }
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(mixer->handle_, name));
        if (function == nullptr && complete) {
            complete = false;
            error = std::string("SDL2_mixer has no ") + name;
        }
    };
    find(mixer->OpenAudioDevice, "Mix_OpenAudioDevice");
    find(mixer->QuerySpec, "Mix_QuerySpec");
    find(mixer->CloseAudio, "Mix_CloseAudio");
    find(mixer->AllocateChannels, "Mix_AllocateChannels");
    find(mixer->ReserveChannels, "Mix_ReserveChannels");
    find(mixer->ChannelFinished, "Mix_ChannelFinished");
    find(mixer->HookMusic, "Mix_HookMusic");
    find(mixer->HaltChannel, "Mix_HaltChannel");
    find(mixer->FreeChunk, "Mix_FreeChunk");
    find(mixer->QuickLoad_RAW, "Mix_QuickLoad_RAW");
    find(mixer->Playing, "Mix_Playing");
    find(mixer->Volume, "Mix_Volume");
    find(mixer->PlayChannelTimed, "Mix_PlayChannelTimed");
    if (!complete)
        return nullptr;
    return mixer;
}

// Left loaded: nothing is gained by unloading it before the process ends.
MixerLibrary::~MixerLibrary() = default;

} // namespace greenrow
