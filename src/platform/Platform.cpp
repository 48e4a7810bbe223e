#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/DescriptorLimit.h"
#include "platform/DisplayProbe.h"
#include "platform/PlatformError.h"
#include "platform/X11Watch.h"

Platform::Platform() {
    ensure_enough_descriptors();
    {
        // The probe's connection stays open until SDL has made its own.
        const DisplayProbe probe;
        if (probe.problem()) {
            throw PlatformError("video could not start: " + *probe.problem());
        }
        X11Watch::install();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw PlatformError(std::string("video could not start: ") + SDL_GetError());
        }
    }
    // SDL quietly falls back to a driver that shows nothing when the display it found
    // fails it after all; a game nobody can see is a failure to start, unless that
    // driver was asked for.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((requested == nullptr || *requested == '\0') &&
        (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw PlatformError(
            "video could not start: the display answered, but SDL could not use it");
    }
    // Under X11 without a GPU, SDL would route the window surface through OpenGL
    // (Mesa's software renderer): many times the CPU, threads and memory of the window
    // system's own framebuffer, and an X error where GLX is broken. Ask for the native
    // framebuffer at default priority, so a user's SDL_FRAMEBUFFER_ACCELERATION wins.
    // Drivers that have no framebuffer of their own keep SDL's accelerated surface,
    // their only one. SDL reads the hint once, at the first window surface.
    if (driver != "wayland" && driver != "kmsdrm") {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    // Gamepads are welcome but not needed: without them the keyboard plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "kryndal: gamepads could not start: %s\n", SDL_GetError());
    }
    if (TTF_Init() != 0) {
        std::string error = TTF_GetError();
        SDL_Quit();
        throw PlatformError("fonts could not start: " + error);
    }
}

Platform::~Platform() {
    TTF_Quit();
    // Stopping the video driver over a broken X connection would hang in it; the
    // process is ending, and the display has already let go of everything it held.
    if (X11Watch::fate() != X11Watch::Fate::ConnectionLost) {
        SDL_Quit();
    }
}
