#include "audio/SoundSynth.h"

#include <cmath>

namespace {

// Each formula is written in the order sine (or noise), amplitude, fade, in double
// precision, so every run and every machine rounds the same way.
template <class Formula>
std::vector<std::int16_t> render(int count, Formula formula) {
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Cut toward zero: a fade's last sample of -1.6 must become -1, not -2.
        samples.push_back(static_cast<std::int16_t>(std::trunc(formula(static_cast<double>(i)))));
    }
    return samples;
}

}  // namespace

std::vector<std::int16_t> synthesise_effect(Sound sound, Random& random) {
    switch (sound) {
        case Sound::Laser:
            // A tone swept downward, fading out to silence.
            return render(8000, [](double i) {
                return std::sin(i * (0.15 - 0.000015 * i)) * 10000.0 * (1.0 - i / 8000.0);
            });
        case Sound::Explosion:
            // Noise fading out to silence; a fresh random number for every sample.
            return render(15000, [&random](double i) {
                return (2.0 * random.real() - 1.0) * 8000.0 * (1.0 - i / 15000.0);
            });
        case Sound::Powerup:
            // A tone rising in pitch, fading out to silence.
            return render(12000, [](double i) {
                return std::sin(i * (0.05 + 0.00001 * i)) * 8000.0 * (1.0 - i / 12000.0);
            });
        case Sound::AlienLaser:
            // A short high tone fading out to silence.
            return render(3000,
                          [](double i) { return std::sin(0.8 * i) * 6000.0 * (1.0 - i / 3000.0); });
        case Sound::Ufo:
            // A wavering tone that stops abruptly: no fade.
            return render(25000, [](double i) {
                return std::sin(i * (0.08 + 0.03 * std::sin(0.01 * i))) * 6000.0;
            });
    }
    return {};
}
