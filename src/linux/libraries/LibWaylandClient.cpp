#include "linux/libraries/LibWaylandClient.h"

#include "linux/libraries/SharedLibrary.h"

// The library's functions the game calls, defined here and hidden inside the game,
// so that nothing else in the process (SDL's own libwayland-client) is handed them
// in place of the library's.
#pragma GCC visibility push(hidden)
#include <wayland-client.h>

const SharedLibrary& LibWaylandClient::library() {
    static const SharedLibrary library(SONAME);
    return library;
}

bool LibWaylandClient::available() {
    return library().loaded();
}

namespace {

// A request whose one argument is the new object, made from the library's own
// description of that object's interface.
wl_proxy* make_object(wl_display* display, uint32_t opcode, const char* interface) {
    const auto* description =
        static_cast<const wl_interface*>(LibWaylandClient::library().required(interface));
    wl_argument arguments[1]{};
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_proxy_marshal_array_constructor)(
        reinterpret_cast<wl_proxy*>(display), opcode, arguments, description);
}

}  // namespace

wl_registry* LibWaylandClient::get_registry(wl_display* display) {
    return reinterpret_cast<wl_registry*>(
        make_object(display, WL_DISPLAY_GET_REGISTRY, "wl_registry_interface"));
}

wl_callback* LibWaylandClient::sync(wl_display* display) {
    return reinterpret_cast<wl_callback*>(
        make_object(display, WL_DISPLAY_SYNC, "wl_callback_interface"));
}

extern "C" {

wl_display* wl_display_connect(const char* name) {
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_display_connect)(name);
}

void wl_display_disconnect(wl_display* display) {
    KRYNDAL_REAL(LibWaylandClient::library(), wl_display_disconnect)(display);
}

int wl_display_get_fd(wl_display* display) {
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_display_get_fd)(display);
}

int wl_display_prepare_read(wl_display* display) {
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_display_prepare_read)(display);
}

int wl_display_read_events(wl_display* display) {
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_display_read_events)(display);
}

void wl_display_cancel_read(wl_display* display) {
    KRYNDAL_REAL(LibWaylandClient::library(), wl_display_cancel_read)(display);
}

int wl_display_dispatch_pending(wl_display* display) {
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_display_dispatch_pending)(display);
}

int wl_display_flush(wl_display* display) {
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_display_flush)(display);
}

int wl_proxy_add_listener(wl_proxy* proxy, void (**implementation)(void), void* data) {
    return KRYNDAL_REAL(LibWaylandClient::library(), wl_proxy_add_listener)(proxy, implementation,
                                                                            data);
}

void wl_proxy_destroy(wl_proxy* proxy) {
    KRYNDAL_REAL(LibWaylandClient::library(), wl_proxy_destroy)(proxy);
}

}  // extern "C"
#pragma GCC visibility pop
