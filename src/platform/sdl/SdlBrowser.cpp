// SdlBrowser: hands links to the system.
#include "platform/sdl/SdlBrowser.hpp"

#include <SDL.h>
#include <string>

namespace greenrow {

void SdlBrowser::openUrl(std::string_view url) {
    const bool web =
        url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    if (!web) {
        if (log_ != nullptr)
            log_->warning("not opening " + std::string(url) + ": not a web link");
        return;
    }
    // SDL_OpenURL needs a null-terminated string, which a view does not promise, hence the copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0 && log_ != nullptr)
        log_->warning("cannot open " + std::string(url) + ": " + SDL_GetError());
}

} // namespace greenrow
