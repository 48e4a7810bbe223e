#pragma once
// The game's one uniform random source. Seeded from std::random_device unless a
// test or a replay seeds it, so that every ordinary run differs.

#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>

class Random {
public:
    Random();  // seeded from std::random_device
    explicit Random(std::uint64_t seed);
    void seed(std::uint64_t seed);

    double real();                       // 0 <= r < 1
    int integer(int a, int b);           // a whole number in [a, b], both ends included
    double uniform(double a, double b);  // a real number in [a, b]

    template <class T>
    const T& choice(std::span<const T> options) {
        return options[static_cast<std::size_t>(integer(0, static_cast<int>(options.size()) - 1))];
    }
    template <class T>
    T choice(std::initializer_list<T> options) {
        return choice(std::span<const T>(options.begin(), options.size()));
    }

private:
    std::mt19937_64 engine_;
};
