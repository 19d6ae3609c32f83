// MixerLibrary: the mixer's shared library found by its usual names and its functions looked up.
#include "platform/sdl/MixerLibrary.hpp"

#if !defined(__EMSCRIPTEN__)
#include "platform/sdl/SharedLibrary.hpp"
#endif

namespace greenrow {

#if defined(__EMSCRIPTEN__)

// Linked in: the browser build loads nothing at run time.
std::unique_ptr<MixerLibrary> MixerLibrary::load(std::string&) {
    // The constructor is private, which std::make_unique cannot reach, so the object is made with
    // new inside this member.
    std::unique_ptr<MixerLibrary> mixer(new MixerLibrary);
    mixer->handle_ = nullptr;
    // Filling the same pointers as the run-time build lets callers use one interface for both;
    // nothing here can fail, so the error string stays untouched.
    mixer->OpenAudioDevice = &Mix_OpenAudioDevice;
    mixer->QuerySpec = &Mix_QuerySpec;
    mixer->CloseAudio = &Mix_CloseAudio;
    mixer->AllocateChannels = &Mix_AllocateChannels;
    mixer->ReserveChannels = &Mix_ReserveChannels;
    mixer->ChannelFinished = &Mix_ChannelFinished;
    mixer->HookMusic = &Mix_HookMusic;
    mixer->HaltChannel = &Mix_HaltChannel;
    mixer->FreeChunk = &Mix_FreeChunk;
    mixer->QuickLoad_RAW = &Mix_QuickLoad_RAW;
    mixer->Playing = &Mix_Playing;
    mixer->Volume = &Mix_Volume;
    mixer->PlayChannelTimed = &Mix_PlayChannelTimed;
    return mixer;
}

#else

// Success is judged at the end by `error` being empty, so callers should pass it in empty.
std::unique_ptr<MixerLibrary> MixerLibrary::load(std::string& error) {
    std::unique_ptr<MixerLibrary> mixer(new MixerLibrary);
    // One list serves Linux (.so), macOS (.dylib) and Windows (.dll), so no platform switch is
    // needed here.
    mixer->handle_ =
        shared_library::open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so", "libSDL2_mixer.so",
                              "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"},
                             error);
    if (mixer->handle_ == nullptr)
        return nullptr;
    using shared_library::find;
    // Each pointer's type comes from SDL_mixer.h, but the name is plain text the compiler cannot
    // check against it: a mismatched pair would still build and then call the wrong function.
    find(mixer->handle_, mixer->OpenAudioDevice, "Mix_OpenAudioDevice", error);
    find(mixer->handle_, mixer->QuerySpec, "Mix_QuerySpec", error);
    find(mixer->handle_, mixer->CloseAudio, "Mix_CloseAudio", error);
    find(mixer->handle_, mixer->AllocateChannels, "Mix_AllocateChannels", error);
    find(mixer->handle_, mixer->ReserveChannels, "Mix_ReserveChannels", error);
    find(mixer->handle_, mixer->ChannelFinished, "Mix_ChannelFinished", error);
    find(mixer->handle_, mixer->HookMusic, "Mix_HookMusic", error);
    find(mixer->handle_, mixer->HaltChannel, "Mix_HaltChannel", error);
    find(mixer->handle_, mixer->FreeChunk, "Mix_FreeChunk", error);
    find(mixer->handle_, mixer->QuickLoad_RAW, "Mix_QuickLoad_RAW", error);
    find(mixer->handle_, mixer->Playing, "Mix_Playing", error);
    find(mixer->handle_, mixer->Volume, "Mix_Volume", error);
    find(mixer->handle_, mixer->PlayChannelTimed, "Mix_PlayChannelTimed", error);
    // Lookups are not checked one by one: a single reported failure gives up the whole mixer,
    // rather than handing out a partly filled one.
    if (!error.empty())
        return nullptr;
    return mixer;
}

#endif

// Left loaded: nothing is gained by unloading it before the process ends.
MixerLibrary::~MixerLibrary() = default;

} // namespace greenrow
