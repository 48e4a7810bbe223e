#pragma once
// A failure of the platform that the game cannot run without: no display, no
// window, no usable font. main reports it in one line and exits with status 1.

#include <stdexcept>

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
