// SDL hears whenever the window loses the keyboard, and tells the game: nothing to
// watch beside it.

#include "platform/system/KeyboardFocus.h"

void KeyboardFocus::watch() {}

void KeyboardFocus::release_keys_if_lost() {}

bool KeyboardFocus::away() {
    return false;
}
