#include "core/Controls.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/Bindings.h"

FrameInput Controls::read(const DeviceInput& devices, State shown) {
    FrameInput input = bindings::read(devices);
    if (shown != STATE_START) {
        title_frames_read_ = 0;
    } else if (title_frames_read_ < FPS) {
        ++title_frames_read_;
    }
    // Back goes back from the screen shown as the frame begins: it quits from the
    // title, returns to the title from the end screen, and means nothing in play.
    // It becomes that key here, so the input stored and replayed holds only the keys
    // the rules read.
    std::optional<Key> back;
    switch (shown) {
        case STATE_START:
            // A Back within a second of the title appearing is a second press meant
            // for the end screen, not a wish to quit: it means nothing yet.
            if (title_frames_read_ >= FPS) {
                back = Key::Q;
            }
            break;
        case STATE_GAMEOVER:
            back = Key::R;
            break;
        case STATE_PLAYING:
            break;
    }
    std::vector<InputEvent> events;
    events.reserve(input.events.size());
    for (InputEvent event : input.events) {
        if (event.is_press(Key::Back)) {
            if (!back) {
                continue;
            }
            event.key = *back;
        }
        events.push_back(event);
    }
    input.events = std::move(events);
    return input;
}
