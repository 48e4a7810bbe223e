#include "core/GameParts.h"

#include "audio/SoundSynth.h"
#include "base/constants.h"
#include "core/Game.h"
#include "objects/WindowIcon.h"
#include "platform/Fonts.h"

GameParts::GameParts(bool open_audio)
    : platform(),
      window(Game::CAPTION, SCREEN_WIDTH, SCREEN_HEIGHT),
      events(window),
      audio(open_audio, SOUND_SAMPLE_RATE, SOUND_CHANNELS),
      font_main(open_font("Courier New", 22)),
      font_title(open_font("Courier New", 58)),
      font_powerup(open_font("Arial", 16)),
      pictures(font_powerup) {
    // No image files ship with the game, so the window's icon is drawn too.
    window.set_icon(make_window_icon());
}
