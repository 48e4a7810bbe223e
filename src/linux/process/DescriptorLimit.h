#pragma once
// The game needs a handful of file descriptors at once: the display connection,
// the font files while they load, the audio device, SDL's own wake-up pipes. Under
// a tight limit (`ulimit -n 4`) each library fails in its own words, and some of
// them print those words themselves.

// Raises the soft limit on open files to what the game needs where the hard limit
// allows it; throws PlatformError naming both figures where it does not.
void ensure_enough_descriptors();
