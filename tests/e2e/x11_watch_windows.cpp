// The X11 watch on a real X server. Two windows made one after the other in one
// process: the first destroyed from outside ends its own story (a close request), and
// the second starts a story of its own, not trapped by the first's end or by the
// errors SDL meets tidying the first away. And X errors about others' resources, on
// the game's connection or another, leave the game playing.
//
// Run under an X server (x11_watch_windows.sh starts Xvfb for it).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "XOutside.h"
#include "base/Input.h"
#include "platform/EventSource.h"
#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

bool has_quit(const DeviceInput& input) {
    for (const DeviceEvent& event : input.events) {
        if (event.type == DeviceEvent::Type::Quit) {
            return true;
        }
    }
    return false;
}

TEST(X11Watch, EachWindowStartsItsStoryAfresh) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Platform platform;
    EventSource source;
    {
        Window first("first", 200, 100);
        ASSERT_TRUE(destroy_the_window_from_outside());
        bool closed = false;
        for (int frame = 0; frame < 120 && !closed; ++frame) {
            first.present({});  // draws on the window that is gone: the server says so
            SDL_Delay(10);
            closed = has_quit(source.poll());
        }
        EXPECT_TRUE(closed) << "the window destroyed from outside was not closed";
    }
    Window second("second", 200, 100);
    for (int frame = 0; frame < 30; ++frame) {
        second.present({});
        SDL_Delay(10);
        const DeviceInput input = source.poll();
        ASSERT_FALSE(has_quit(input)) << "the second window ended with the first, frame " << frame;
    }
}

// Errors that concern neither the game's window nor its connection as a whole are a
// library's business: the game plays on through them.
TEST(X11Watch, ErrorsAboutOthersLeaveTheGamePlaying) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Platform platform;
    EventSource source;
    Window window("errors", 200, 100);
    const struct {
        const char* what;
        bool (*make)();
    } cases[] = {
        {"a window gone, on another connection", make_an_error_on_another_connection},
        {"a window gone and an atom unknown, on the game's connection",
         make_errors_on_the_games_connection},
    };
    for (const auto& error : cases) {
        ASSERT_TRUE(error.make()) << error.what;
        for (int frame = 0; frame < 10; ++frame) {
            window.present({});
            SDL_Delay(10);
            DeviceInput input;
            ASSERT_NO_THROW(input = source.poll()) << error.what << ", frame " << frame;
            ASSERT_FALSE(has_quit(input)) << error.what << ", frame " << frame;
        }
    }
}

}  // namespace
