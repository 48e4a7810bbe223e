#pragma once
// What stays the same from one game to the next in one process: the platform, the
// window and its events, the audio output, the fonts, the pictures the sprites share
// and the rendered texts. The program makes them once, for its one game; a run that
// makes game after game (the fuzzer, the tests) makes them once and hands them to
// each, so a new game costs only what is its own. They go in the reverse order, the
// platform last: every picture and text is gone before SDL stops.

#include "gfx/Font.h"
#include "objects/SpritePictures.h"
#include "platform/AudioDevice.h"
#include "platform/EventSource.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "view/TextCache.h"

class GameParts {
public:
    // Without `open_audio` the audio output is left alone (silent games only).
    explicit GameParts(bool open_audio = true);
    GameParts(const GameParts&) = delete;
    GameParts& operator=(const GameParts&) = delete;

    // In the order they are made: SDL started, then what needs it.
    Platform platform;
    Window window;
    EventSource events;
    AudioDevice audio;
    Font font_main;
    Font font_title;
    Font font_powerup;
    // Every sprite picture, drawn once here so that play only shares them.
    SpritePictures pictures;
    // The texts the games' views have rendered, kept for every game after them.
    TextCache texts;
};
