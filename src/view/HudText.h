#pragma once
// The texts made from the game's numbers, for the HUD and the two screens.

#include <string>

// "SCORE: 0030": at least four digits, zero-padded; more digits are all shown.
std::string padded_number(const std::string& label, int value);
// Accuracy with one decimal and a percent sign; "0.0%" when no shot was fired.
std::string accuracy_text(int hits, int shots);
