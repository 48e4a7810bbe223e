#pragma once
// Environment variables set and cleared the same way by every test program, on
// every system the tests run on: POSIX has setenv and unsetenv, Windows _putenv_s
// (which clears a variable set to "").

#include <cstdlib>

namespace test_environment {

// Sets the variable; an existing value is kept unless `replace`.
inline void set(const char* name, const char* value, bool replace = true) {
#ifdef _WIN32
    if (replace || std::getenv(name) == nullptr) {
        _putenv_s(name, value);
    }
#else
    setenv(name, value, replace ? 1 : 0);
#endif
}

inline void clear(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

}  // namespace test_environment
