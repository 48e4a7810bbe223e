#include "base/Random.h"

// The distributions are written out here rather than taken from <random>, whose
// algorithms differ between standard libraries: a seed then means the same game
// wherever it is replayed.

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) {
    engine_.seed(seed);
}

double Random::real() {
    // The top 53 bits make an evenly spaced double in [0, 1).
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int Random::integer(int a, int b) {
    if (b <= a) {
        return a;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t value = engine_();
    while (value >= limit) {
        value = engine_();
    }
    return static_cast<int>(a + static_cast<std::int64_t>(value % span));
}

double Random::uniform(double a, double b) {
    return a + (b - a) * real();
}
