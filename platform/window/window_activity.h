#pragma once

#include <SDL.h>

#include <optional>

namespace platform {

// Whether the player is with the window: it is away once the window loses the keyboard focus,
// is minimised or hidden, and back when it has the focus and shows again. Each change is the
// application's pause (true) or resume (false), reported once per change.
class WindowActivity {
public:
    // The pause state to report, when this event changed it.
    std::optional<bool> Handle(const SDL_WindowEvent& event);

private:
    bool focused_ = true;
    bool shown_ = true;
    bool paused_ = false;
};

} // namespace platform
