#pragma once
// The game's fonts, by family: the system finds the bold face of the family, or the
// closest face it has, and SDL_ttf opens it.

#include <string_view>

#include "gfx/Font.h"

// Throws FontError naming the family when the system has no face at all.
Font open_font(std::string_view family, int size);
