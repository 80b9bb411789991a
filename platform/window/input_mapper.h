#pragma once

#include <SDL.h>

#include <optional>
#include <set>
#include <string>

#include "platform/core/input.h"
#include "platform/math/math.h"

namespace platform {

// What an event asks of the main loop, beyond input.
enum class LoopRequest { None, Quit, ToggleDebugView, ToggleLogConsole };

// Who the keys are for: the game's bindings; a text field of the game, which gets what is
// typed while key presses are not the game's; or a field of the overlay (the log console),
// which the game does not see at all. Key releases always reach the game, so nothing sticks.
enum class KeyTarget { Game, GameText, Overlay };

// Turns SDL keyboard, mouse and touch events into the named axes, buttons and the primary
// pointer of InputSystem. Look X / Look Y are mouse motion in window units while the right
// button is held (moving up is positive), summed over one frame and zero in a frame without
// motion. Typed text, Backspace and Enter become the input's typed text. The pointer is in pixels with its origin at the bottom-left; the first finger down
// drives it, and SDL's mouse events made up from touches are ignored.
class InputMapper {
public:
    // Window size in SDL's units and drawable size in pixels; they differ on high-density screens.
    void SetScreen(Vector2 windowSize, Vector2 pixelSize);

    LoopRequest Handle(const SDL_Event& event, KeyTarget keys);

    // Writes what the events since the last call left into the input's next frame.
    void Flush(InputSystem& input);

private:
    void PressPointer(Vector2 position);
    void ReleasePointer();
    void ReleaseAll();
    Vector2 FromWindow(float x, float y) const;

    Vector2 windowSize_{1, 1};
    Vector2 pixelSize_{1, 1};
    std::set<SDL_Scancode> heldKeys_;
    std::set<std::string> tappedButtons_;
    std::string typed_;
    Vector2 look_{0, 0};
    bool looking_ = false;

    Vector2 pointer_{0, 0};
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;  // since the last flush
    bool pointerTapped_ = false;   // pressed and released again since the last flush
    std::set<SDL_FingerID> fingers_;
    std::optional<SDL_FingerID> primaryFinger_;
};

} // namespace platform
