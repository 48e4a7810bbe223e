#pragma once
// Finds out, before SDL starts, whether the message buses answer at all.
//
// SDL connects to the session bus (and the system bus) as it starts, and libdbus
// waits up to 25 s for a bus that accepted the connection and then says nothing.
// The game needs nothing from either bus to play (SDL only asks it to keep the
// screen saver off), so each bus the environment names gets one bounded exchange
// here: the first words of its handshake, and its answer. A bus that does not
// answer in time is left out: SDL is pointed at an address that fails at once, and
// it starts without a bus as it does on a machine that has none.

// Looks at the session bus and the system bus; a bus that does not answer within
// BUS_ANSWER_MS is left out of the game, with one line of ours on standard error.
void leave_out_mute_buses();

// How long a bus may take to answer the start of its handshake.
constexpr int BUS_ANSWER_MS = 1000;
