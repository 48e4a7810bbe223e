#pragma once
// The counters of the current game and the run's best score, as one value: the game
// keeps them, its view shows them, and whatever records or checks a game copies and
// compares them whole, so a counter added here reaches all of them at once.

#include <array>
#include <string_view>

struct Counters {
    // The current game's, as a new game starts them.
    int score = 0;
    int lives = 3;
    int wave = 1;
    int total_shots = 0;     // player bullets made
    int total_hits = 0;      // bullets that destroyed an alien, plus mystery ships destroyed
    int ufos_destroyed = 0;  // mystery ships destroyed
    // The run's: the best score since the program started, raised when a game ends.
    int high_score = 0;

    bool operator==(const Counters&) const = default;
};

// Each counter with the word a written record of a game shows it under, in the order
// it is written. The words are those of the records already kept, so they stay as
// they are even where the counter is named otherwise ("ships_destroyed" is
// `ufos_destroyed`).
struct CounterField {
    std::string_view word;
    int Counters::*member;
};

inline constexpr std::array<CounterField, 7> COUNTER_FIELDS{{
    {"score", &Counters::score},
    {"lives", &Counters::lives},
    {"wave", &Counters::wave},
    {"shots", &Counters::total_shots},
    {"hits", &Counters::total_hits},
    {"ships_destroyed", &Counters::ufos_destroyed},
    {"best", &Counters::high_score},
}};

// A counter added to the struct but not to the table would go unwritten.
static_assert(sizeof(Counters) == COUNTER_FIELDS.size() * sizeof(int),
              "every counter needs its line in COUNTER_FIELDS");
