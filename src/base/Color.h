#pragma once
// A colour of the game's palette: red, green, blue and an alpha that is opaque
// unless a drawing is translucent.

#include <cstdint>

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color with_alpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color WHITE{240, 240, 240};
inline constexpr Color BLACK{5, 5, 15};
inline constexpr Color GREEN{50, 255, 50};
inline constexpr Color RED{255, 50, 50};
inline constexpr Color BLUE{50, 150, 255};
inline constexpr Color PURPLE{200, 50, 255};
inline constexpr Color YELLOW{255, 230, 50};
inline constexpr Color GRAY{120, 120, 120};
inline constexpr Color CYAN{50, 255, 255};
inline constexpr Color TRANSPARENT{0, 0, 0, 0};
