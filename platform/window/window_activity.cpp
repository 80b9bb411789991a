/*
 * Folds focus and visibility events into one pause state and reports it only when it flips.
 */
#include "platform/window/window_activity.h"

namespace platform {

std::optional<bool> WindowActivity::Handle(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: shown_ = false; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: shown_ = true; break;
    default: return std::nullopt;
    }
    // Both must hold to resume: a restored window without focus stays paused.
    const bool paused = !focused_ || !shown_;
    if (paused == paused_) return std::nullopt;
    paused_ = paused;
    return paused;
}

} // namespace platform
