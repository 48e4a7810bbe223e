#pragma once
// libwayland-client, opened when the game first looks for a Wayland compositor:
// without it (an X11-only system) the game leaves Wayland out.

class SharedLibrary;
struct wl_callback;
struct wl_display;
struct wl_registry;

class LibWaylandClient {
public:
    static constexpr const char* SONAME = "libwayland-client.so.0";
    // Whether the library is installed; opens it at the first call.
    static bool available();
    static const SharedLibrary& library();

    // The display's requests for its registry and for a sync, which the protocol
    // header would make through the library's variadic marshalling with its own
    // interface descriptions; made here from the library's.
    static wl_registry* get_registry(wl_display* display);
    static wl_callback* sync(wl_display* display);
};
