#pragma once
// A system library opened while the game runs rather than linked to it, the way SDL
// opens its video and sound backends: a system without X11 (a Wayland-only one), or
// without Wayland or ALSA, still starts the game, which leaves that path out.
//
// Each library the game calls directly has a loader of its own (LibX11, LibXcb,
// LibWaylandClient, LibAsound) whose file defines the functions the game calls,
// hidden inside the game, each passing the call on to the library's own function.
// The loaders are asked first whether their library is there; a call that reaches a
// library that is not ends the game with one line naming it.

#include <string>

class SharedLibrary {
public:
    // Opens the library by its soname, as the dynamic loader finds it; a library
    // that is not there leaves the object empty.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const char* soname() const { return soname_; }
    // Why the library could not be opened, in the loader's words.
    const std::string& failure() const { return failure_; }

    // The address of the library's symbol, or nullptr.
    void* symbol(const char* name) const;
    // The address of a symbol the game cannot go on without: a library or symbol
    // that is missing ends the game with one line saying which.
    void* required(const char* name) const;

private:
    const char* soname_;
    void* handle_ = nullptr;
    std::string failure_;
};

// Inside a function the loader defines in the game: the library's own function of
// the same name, looked up once.
#define KRYNDAL_REAL(library, name)                                                              \
    ([]() {                                                                                      \
        static const auto real = reinterpret_cast<decltype(&::name)>((library).required(#name)); \
        return real;                                                                             \
    }())
