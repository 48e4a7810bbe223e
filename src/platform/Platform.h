#pragma once
// Starts SDL's video and events and SDL_ttf for the life of the game, and shuts
// them down again. Audio is started separately, by the sound player.

class Platform {
public:
    Platform();  // throws PlatformError naming SDL's own error text
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
};
