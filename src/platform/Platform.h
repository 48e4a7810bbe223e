#pragma once
// Starts SDL's video, events and game controllers and SDL_ttf for the life of the
// game, and shuts them down again. Audio is started separately, by AudioDevice; the
// gamepads are optional, and a failure to start them is one line, not an end. An
// image still held when SDL stops is a fault of ours, named in one line.

class Platform {
public:
    Platform();  // throws PlatformError naming SDL's own error text
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
};
