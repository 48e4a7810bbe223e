/*
 * Turns the game's integers into display text through small stack buffers.
 */
#include "view/HudText.h"

#include <cstdio>

std::string padded_number(const std::string& label, int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", value);
    return label + digits;
}

std::string accuracy_text(int hits, int shots) {
    // Without the cast, 1 hit in 3 shots would give 0.0%, not 33.3%.
    const double accuracy = shots > 0 ? static_cast<double>(hits) / shots * 100.0 : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", accuracy);
    return text;
}
