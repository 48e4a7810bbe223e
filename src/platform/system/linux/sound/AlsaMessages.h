#pragma once
// ALSA, SDL's audio driver on a machine without a sound server, prints its own
// diagnostics on standard error while it looks for a device: eight lines on a
// machine with no sound card, before SDL even reports the failure. The game says
// what went wrong in its own one line, so those lines are dropped.

// Routes ALSA's error messages to nowhere. Call before audio starts; ALSA is the
// same library whether SDL loads it at run time or the game links it.
void silence_alsa_messages();
