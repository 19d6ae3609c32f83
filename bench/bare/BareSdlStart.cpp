// BareSdlStart: the least a start can be, for the start benchmark to compare against: SDL
// opens the same window and renderer as the game (or, with --headless, the same offscreen
// window and software renderer; with --software, the window with the software renderer the
// game picks where there is no GPU), clears and presents one frame, says so on standard
// error as the game does, and ends.
#include <SDL.h>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    const bool software = headless || (argc > 1 && std::strcmp(argv[1], "--software") == 0);
    if (headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (software)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless)
        flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow("Greenrow", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
    if (window == nullptr)
        return 1;
    SDL_Renderer* renderer =
        software
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr)
        return 1;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_SetRenderDrawColor(renderer, 120, 180, 120, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // The moment the start benchmark times, as the game marks it.
    std::fputs("start: first frame presented\n", stderr);
    std::fflush(stderr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
