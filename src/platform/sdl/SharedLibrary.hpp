// SharedLibrary: the two steps every library the game loads while it runs takes (the mixer,
// the image library, the font libraries): the first of its usual names that loads, and its
// functions looked up by name. Failures are kept as one sentence for the player's log.
#pragma once

#include <SDL.h>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace greenrow::shared_library {

// The first of `names` that loads (never unloaded: nothing is gained by that before the
// process ends), or null with `error` saying why when `error` is still empty.
inline void* open(std::initializer_list<const char*> names, std::string& error) {
    for (const char* name : names)
        if (void* handle = SDL_LoadObject(name))
            return handle;
    if (error.empty())
        error = std::string(*names.begin()) + " cannot be loaded: " + SDL_GetError();
    return nullptr;
}

// Sets `function` to the one named `name` in `handle`; when there is none, `error` says so
// (if still empty).
template <class Function>
void find(void* handle, Function& function, const char* name, std::string& error) {
    static_assert(std::is_pointer_v<Function>);
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (function == nullptr && error.empty())
        error = std::string("no ") + name + " in the libraries loaded";
}

} // namespace greenrow::shared_library
