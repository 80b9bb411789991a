#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/math/math.h"

namespace brimstall::playthrough {

// A player's keyboard and mouse: events go into SDL's queue, where the window backend reads
// them with the real devices' events. Positions are in window units, from the top left.
class SdlInput {
public:
    // A key by SDL's name for it ("W", "E", "Escape", "Left"); none for a name SDL lacks.
    static std::optional<SDL_Scancode> KeyNamed(const std::string& name);

    void Key(SDL_Scancode key, bool down);
    void MoveMouse(platform::Vector2 point);
    void Button(Uint8 button, bool down);
    // Mouse travel without moving the pointer's place: what turns the view while the right
    // button is held.
    void Drag(int dx, int dy);

    // Pixels (origin bottom left) to window units (origin top left), for the window's size now.
    static platform::Vector2 FromPixels(platform::Vector2 pixels, platform::Vector2 pixelSize);

private:
    static void Push(SDL_Event event);
    platform::Vector2 mouse_{0, 0};
};

} // namespace brimstall::playthrough
