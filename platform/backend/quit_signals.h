#pragma once

namespace platform {

// SIGINT, SIGTERM and SIGHUP end the game as closing its window does: the main loop stops at
// the next frame and the game quits in order, saving. The handler only records the signal;
// a second one of the same kind, while the game is still saving, stops the process at once.
class QuitSignals {
public:
    static void Catch();
    // The signal that asked the game to stop, or 0.
    static int caught();
    // "SIGTERM" and the like, for the log.
    static const char* Name(int signal);
};

} // namespace platform
