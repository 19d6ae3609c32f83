// BrowserApp: the frame callback, and the page's calls into the game (hidden, back).
#include "app/BrowserApp.hpp"

#if defined(__EMSCRIPTEN__) && defined(GREENROW_HAS_PLATFORM)

#include "app/StartTimes.hpp"
#include "app/WindowedRun.hpp"
#include "engine/SaveStore.hpp"
#include "engine/Ref.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/InputField.hpp"
#include "ui/TransferenciaPartida.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <optional>
#include <string>
#include <emscripten/html5.h>

namespace greenrow {

namespace {

// The running game: made once, and kept until the page goes (the browser ends it, not us).
WindowedRun* running = nullptr;

// The game's text field the page's own entry stands over while a phone's keyboard is up
// (web/pre.js): what is typed there is this field's text.
Ref<InputField> entryField;

// After each frame: a commit that changed the save folder has it written to IndexedDB (see
// web/pre.js: one write at a time, the latest state always following).
EM_JS(void, saveFolderWritten, (), { Module.greenrowAfterFrame(); });
// Whether another tab of the game holds the save (the page asked the browser's lock first).
EM_JS(int, saveHeldElsewhere, (), { return Module.greenrowSaveElsewhere ? 1 : 0; });
// Whether the browser's storage failed its last read or write of the save folder.
EM_JS(int, storageFailing, (), { return Module.greenrowStorageFailing ? 1 : 0; });
// Import with no file: the page asks the player for one (web/pre.js), writes it at `path` and
// calls greenrow_import.
EM_JS(void, askPageForImport, (const char* path), { Module.greenrowPickImport(UTF8ToString(path)); });
// The canvas's size in CSS pixels, which the window takes.
EM_JS(int, canvasCssWidth, (), { return Module.canvas.clientWidth | 0; });
EM_JS(int, canvasCssHeight, (), { return Module.canvas.clientHeight | 0; });
// Where the canvas is on the page in CSS pixels: left, top, width, height (0..3). A touch's
// position is taken as a fraction of this box.
EM_JS(double, canvasCssBox, (int part), {
    const box = Module.canvas.getBoundingClientRect();
    return [box.left, box.top, box.width, box.height][part];
});

// The page's clock when the first frame was shown, for the load figure.
// The browser's wish for less motion; the player's own choice in the settings wins.
EM_JS(int, prefersReducedMotion, (), {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1
                                                                                             : 0;
});
EM_JS(void, markFirstFrame, (), { Module.greenrowFirstFrame = performance.now(); });

// At rest (WindowedRun::resting: no input for a second, the screen unchanged) the browser's
// animation frames are given up, which cost a page's compositor a frame each even when
// nothing is drawn: the game is stepped on a timer six times a second, each step recorded,
// as the desktop records a still screen on every tenth of its frames, so a clock's second or
// a customer walking in shows at most a sixth of a second late. A step no longer at rest
// goes back to every animation frame; input on the page wakes the loop at once
// (greenrow_wake, called by web/pre.js before the event reaches SDL's own handlers), so the
// event is taken on the next animation frame. While the page is hidden the loop stops.
constexpr int kRestingStepMs = 1000 / 6;
// What the page's test reads: whether the game is at rest, and of the step that last left it
// (the one that took the input) the frames before it (web/pre.js's count) and whether the
// resting timer ran it rather than an animation frame.
EM_JS(void, markResting, (int resting, int onTimer), {
    Module.greenrowResting = resting !== 0;
    if (!resting) Module.greenrowRestLeft = { after: Module.greenrowFrames, onTimer: onTimer !== 0 };
});
bool slowed = false; // stepped on the timer
bool paused = false; // the page is hidden

void pace() {
    const bool rest = running->resting();
    static bool marked = false;
    if (rest != marked) {
        marked = rest;
        markResting(rest ? 1 : 0, slowed ? 1 : 0);
    }
    if (rest == slowed)
        return;
    // Within a step: the loop schedules the next one by the timing set here.
    slowed = rest;
    if (rest)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestingStepMs);
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void frame() {
    static bool shown = false;
    running->storageFailing = storageFailing() != 0;
    running->step();
    pace();
    if (!shown && running->presented() > 0) {
        shown = true;
        markFirstFrame();
    }
    saveFolderWritten();
}

} // namespace

std::filesystem::path browserSavePath() {
    return "/save/save.db";
}

std::optional<int> runInBrowser(Game::Options options, const PlatformSettings& settings) {
    static StartTimes unmarked;
    PlatformSettings page = settings;
    page.width = canvasCssWidth() > 0 ? canvasCssWidth() : settings.width;
    page.height = canvasCssHeight() > 0 ? canvasCssHeight() : settings.height;
    // Rasterising in the browser is quick, and its storage is better left to the save.
    page.rasterCache.clear();
    running = new WindowedRun(page, settings.times != nullptr ? *settings.times : unmarked);
    if (saveHeldElsewhere() != 0) {
        // The other tab keeps the save: this one plays on memory, as a second copy does on
        // the desktop.
        options.savePath.reset();
        running->savedElsewhere = true;
    }
    options.askForImport = [](const std::filesystem::path& path) {
        askPageForImport(path.c_str());
    };
    // The browser paces the frames (its animation frames): the platform waits for nothing.
    if (!running->start(std::move(options), false, 0))
        return std::nullopt;
    running->game().motion().setSystemPrefersReduced(prefersReducedMotion() != 0);
    running->recordEveryTurn = true; // pace() slows the turns at rest
    emscripten_set_main_loop(frame, 0, true);
    return 0; // not reached: the browser runs the loop from here
}

} // namespace greenrow

using greenrow::running;

// The page is hidden or being left: the closing saves now, while the page can still run
// code (no frame comes while it is hidden); the page writes the folder out after this.
extern "C" EMSCRIPTEN_KEEPALIVE void greenrow_page_hidden() {
    if (running == nullptr)
        return;
    running->game().close();
    // No animation frame comes while hidden; the resting timer would go on, slowed to once a
    // second by the browser: neither runs until the page is back (greenrow_wake).
    if (!greenrow::paused) {
        greenrow::paused = true;
        emscripten_pause_main_loop();
    }
}

// Input on the page, or the page shown again: a loop stepped on its resting timer, or
// stopped while hidden, is back to every animation frame from the next one. Resuming drops
// the timer's pending step. Called for every pointer move too: nothing to do when running.
extern "C" EMSCRIPTEN_KEEPALIVE void greenrow_wake() {
    if (running == nullptr || (!greenrow::slowed && !greenrow::paused))
        return;
    greenrow::slowed = false;
    greenrow::paused = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_resume_main_loop();
}

// The browser's wish for less motion changed while the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE void greenrow_reduced_motion(int reduced) {
    if (running != nullptr)
        running->game().motion().setSystemPrefersReduced(reduced != 0);
}

// The browser's back button (the page's own history entry was taken): the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void greenrow_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
}

// The player picked a file to import, now where Import reads it: the settings' Import again,
// with its message.
extern "C" EMSCRIPTEN_KEEPALIVE void greenrow_import() {
    if (running == nullptr)
        return;
    if (auto* transfer = running->game().scene().findOfKind<greenrow::TransferenciaPartida>())
        transfer->Importar();
}

// What the page's own test reads of the game (never written): the scene on screen, a saved
// value as its text, and where a control is on the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* greenrow_scene() {
    static std::string name;
    name = running != nullptr ? running->game().scene().name() : std::string();
    return name.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* greenrow_saved_text(const char* key) {
    static std::string value;
    value.clear();
    if (running == nullptr)
        return value.c_str();
    const greenrow::SaveStore& store = running->game().store();
    value = store.getString(key);
    if (value.empty() && store.hasKey(key))
        value = std::to_string(store.getInt(key)); // a number kept as an int
    return value.c_str();
}

// Where a touch presses the control at `path` (a path's end, as the script runner takes it),
// in the page's CSS pixels as "x y": the middle of its hit area as laid out for the canvas
// now. Of several objects at the path, the one shown; empty when none or more than one is
// within the player's reach.
extern "C" EMSCRIPTEN_KEEPALIVE const char* greenrow_control_at(const char* path) {
    static std::string where;
    where.clear();
    if (running == nullptr || running->view() == nullptr)
        return where.c_str();
    const greenrow::Scene& scene = running->game().scene();
    std::optional<glm::vec2> found;
    for (const greenrow::SceneObject* object : scene.findByPath(path)) {
        const auto point = running->view()->pressPoint(scene, *object);
        if (!point)
            continue;
        if (found)
            return where.c_str();
        found = point;
    }
    if (found) {
        const double x = greenrow::canvasCssBox(0) + found->x * greenrow::canvasCssBox(2);
        const double y = greenrow::canvasCssBox(1) + found->y * greenrow::canvasCssBox(3);
        where = std::to_string(x) + ' ' + std::to_string(y);
    }
    return where.c_str();
}

// A phone brings up its keyboard only for a page's own text field focused within the touch
// itself, so the page asks in its touch handler whether the touch is on one of the game's
// text fields: if so, where it is in CSS pixels, "x y width height" (empty when not), and
// the page puts its entry there. The field is remembered for what is typed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* greenrow_field_at(double x, double y) {
    static std::string where;
    where.clear();
    if (running == nullptr || running->view() == nullptr)
        return where.c_str();
    const double left = greenrow::canvasCssBox(0);
    const double top = greenrow::canvasCssBox(1);
    const double width = greenrow::canvasCssBox(2);
    const double height = greenrow::canvasCssBox(3);
    if (width <= 0.0 || height <= 0.0)
        return where.c_str();
    const glm::vec2 at{static_cast<float>((x - left) / width), static_cast<float>((y - top) / height)};
    const greenrow::Scene& scene = running->game().scene();
    for (greenrow::InputField* field : scene.findAllOfKind<greenrow::InputField>()) {
        const auto seen = running->view()->seenRect(scene, field->object());
        if (!seen || !seen->contains(at))
            continue;
        greenrow::entryField = *field;
        where = std::to_string(left + seen->x * width) + ' ' + std::to_string(top + seen->y * height) +
                ' ' + std::to_string(seen->w * width) + ' ' + std::to_string(seen->h * height);
        break;
    }
    return where.c_str();
}

// The remembered field's text, for the entry to start from.
extern "C" EMSCRIPTEN_KEEPALIVE const char* greenrow_field_text() {
    static std::string text;
    text = greenrow::entryField ? greenrow::entryField->text() : std::string();
    return text.c_str();
}

// What the entry holds now becomes the field's text (which keeps it to its own limits).
extern "C" EMSCRIPTEN_KEEPALIVE void greenrow_field_typed(const char* text) {
    if (greenrow::InputField* field = greenrow::entryField.get())
        field->setText(text != nullptr ? text : "");
}

// The entry was left (done, enter, or a touch elsewhere).
extern "C" EMSCRIPTEN_KEEPALIVE void greenrow_field_done() {
    greenrow::entryField.reset();
}

#endif
