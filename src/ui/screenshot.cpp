// screenshot: one picture per second of held space, at the first free number.
#include "ui/screenshot.hpp"

#include "engine/NumberText.hpp"
#include "engine/Saturate.hpp"
#include "engine/Services.hpp"

namespace greenrow {

namespace {
// Taken names are skipped; this bounds the search in a folder full of pictures.
constexpr std::int32_t kMaxSkips = 100000;
} // namespace

std::string screenshot::fileName(std::int32_t n) {
    return "Foto" + text::formatInt(n) + ".Png";
}

void screenshot::onCreate() {
    Re_shot = 1.0f;
}

void screenshot::onFrame() {
    Re_shot -= frameTime();
    if (services().input->keyHeld(Key::Space) && Re_shot < 0.0f) {
        capture();
        Re_shot = 1.0f;
    }
}

void screenshot::capture() {
    ScreenCapture* screen = services().capture;
    if (screen == nullptr)
        return;
    for (std::int32_t skips = 0; skips < kMaxSkips && cont < INT32_MAX; ++skips) {
        const auto path = (screen->picturesFolder() / fileName(cont)).string();
        switch (screen->captureExclusive(path)) {
        case ScreenCapture::Result::Saved:
            cont = addSaturated(cont, 1);
            return;
        case ScreenCapture::Result::NameTaken:
            cont = addSaturated(cont, 1);
            continue;
        case ScreenCapture::Result::Failed:
            // The number stays free for the next try.
            services().log->warning("could not save the picture " + path);
            return;
        }
    }
    services().log->warning("no free picture name left in " + screen->picturesFolder().string());
}

} // namespace greenrow
