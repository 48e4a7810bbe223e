#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "gfx/Surface.h"
#include "system/KeyboardFocus.h"
#include "system/PlatformError.h"
#include "system/Video.h"
#include "system/Watchdog.h"

namespace {

// Events the game never reads, turned off where SDL makes them: a desktop that
// floods the window with pointer motion cannot fill the queue and push out a close
// request or a key press.
constexpr Uint32 UNUSED_EVENTS[] = {
    SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,    SDL_FINGERDOWN,
    SDL_FINGERUP,    SDL_FINGERMOTION,    SDL_MULTIGESTURE,  SDL_DOLLARGESTURE, SDL_DOLLARRECORD,
    SDL_TEXTEDITING, SDL_TEXTEDITING_EXT, SDL_TEXTINPUT,     SDL_KEYMAPCHANGED, SDL_DROPFILE,
    SDL_DROPTEXT,    SDL_DROPBEGIN,       SDL_DROPCOMPLETE,  SDL_SENSORUPDATE,  SDL_CLIPBOARDUPDATE,
};

// The platforms made and not yet gone: one in the game, sometimes two in tests.
int platforms_alive = 0;

}  // namespace

Platform::Platform() {
    // Stop signals are the watchdog's (see Watchdog.h): SDL's own handlers would
    // only queue a quit that nothing reads while a start-up step blocks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    video::start();
    for (const Uint32 type : UNUSED_EVENTS) {
        SDL_EventState(type, SDL_IGNORE);
    }
    KeyboardFocus::watch();
    // Gamepads are welcome but not needed: without them the keyboard plays on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "kryndal: gamepads could not start: %s\n", SDL_GetError());
    }
    if (TTF_Init() != 0) {
        std::string error = TTF_GetError();
        SDL_Quit();
        throw PlatformError("fonts could not start: " + error);
    }
    Watchdog::waiting_for("the window manager to show the window");
    ++platforms_alive;
}

Platform::~Platform() {
    // Everything drawn belongs to what the platform outlives; an image still held as
    // the last platform goes would be freed after SDL stops. (Tests may run two games
    // at once; the first to go leaves the other's images.)
    if (const long held = Surface::images_alive(); --platforms_alive == 0 && held > 0) {
        std::fprintf(stderr, "kryndal: %ld images still held as SDL stops\n", held);
    }
    TTF_Quit();
    SDL_Quit();
}
