#pragma once

#include <chrono>

namespace platform {

// Keeps the window to the application's vertical-sync and frame-rate settings: the swap
// interval follows the sync count, and without sync each frame waits out the rest of its
// share of a second; a frame that took longer than its share is not held back at all.
class FramePacer {
public:
    // Before the frame is swapped onto the screen.
    void BeforeSwap();
    // After the swap: waits when the frame came early for the target rate, never when late.
    void AfterSwap();

private:
    using Clock = std::chrono::steady_clock;
    int appliedSyncCount_ = 1;
    Clock::time_point nextFrame_{};
};

} // namespace platform
