// SdlBrowser: the engine's Browser on the system's own (SDL_OpenURL); only web and mail
// links are opened, and a failure is logged rather than shown.
#pragma once

#include "engine/Services.hpp"

namespace greenrow {

class SdlBrowser : public Browser {
public:
    explicit SdlBrowser(Log* log) : log_(log) {}
    void openUrl(std::string_view url) override;

private:
    Log* log_;
};

} // namespace greenrow
