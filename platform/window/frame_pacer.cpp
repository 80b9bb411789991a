#include "platform/window/frame_pacer.h"

#include <SDL.h>

#include <thread>

#include "platform/services/application.h"

namespace platform {

void FramePacer::BeforeSwap() {
    const int wanted = Application::vSyncCount();
    if (wanted == appliedSyncCount_) return;
    // A driver may refuse a swap interval; then frames present at once and the rate limit paces them.
    if (SDL_GL_SetSwapInterval(wanted) != 0) SDL_GL_SetSwapInterval(0);
    appliedSyncCount_ = wanted;
}

void FramePacer::AfterSwap() {
    const int rate = Application::targetFrameRate();
    const Clock::time_point now = Clock::now();
    if (Application::vSyncCount() != 0 || rate <= 0) {
        nextFrame_ = now;
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // A frame that ran late goes out at once, and the schedule starts again from it rather
    // than rushing to catch up: waiting a whole period more would halve the rate.
    const Clock::time_point due = nextFrame_ + period;
    if (due <= now) {
        nextFrame_ = now;
        return;
    }
    nextFrame_ = due;
    std::this_thread::sleep_until(nextFrame_);
}

} // namespace platform
