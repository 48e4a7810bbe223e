// SDL hears whenever the window loses the keyboard, and tells the game: nothing to
// watch beside it.

#include "system/KeyboardFocus.h"

void KeyboardFocus::watch() {}

KeyboardFocus::Change KeyboardFocus::changes() {
    return {};
}

bool KeyboardFocus::away() {
    return false;
}
