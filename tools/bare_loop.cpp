// The least a 60 fps window of the game's size must do: clear the window surface,
// draw 150 one-pixel rows on it and present it, held by the game's own frame clock.
// scripts/measure-cpu.sh measures the game's CPU time against this loop's.
//
// Usage: kryndal_bare_loop [seconds]   (runs until the window is closed by default)

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/FrameClock.h"

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int FPS = 60;
constexpr int ROW_SPACING = 4;

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;

    // The same framebuffer path as the game: no OpenGL behind the window surface.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kryndal_bare_loop: %s\n", SDL_GetError());
        return 1;
    }
    {
        std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
            SDL_CreateWindow("Kryndal bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             WIDTH, HEIGHT, SDL_WINDOW_SHOWN),
            SDL_DestroyWindow);
        if (!window) {
            std::fprintf(stderr, "kryndal_bare_loop: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        FrameClock clock(FPS);
        const auto start = std::chrono::steady_clock::now();
        bool running = true;
        while (running) {
            clock.wait();
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                if (event.type == SDL_QUIT) {
                    running = false;
                }
            }
            // Fetched every frame, as the game does: the surface can be replaced.
            SDL_Surface* surface = SDL_GetWindowSurface(window.get());
            if (surface != nullptr) {
                SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 5, 5, 15));
                const Uint32 row_colour = SDL_MapRGB(surface->format, 10, 10, 20);
                for (int y = 0; y < HEIGHT; y += ROW_SPACING) {
                    SDL_Rect row{0, y, WIDTH, 1};
                    SDL_FillRect(surface, &row, row_colour);
                }
                SDL_UpdateWindowSurface(window.get());
            }
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            if (seconds > 0 && elapsed.count() >= seconds) {
                running = false;
            }
        }
    }
    SDL_Quit();
    return 0;
}
