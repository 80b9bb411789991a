/*
 * Builds SDL events with the fields a device's event would carry and puts them in SDL's queue.
 * `mouse_` is the only state between calls: MoveMouse sets it, while Button and Drag stamp it on
 * their events, so a click at a new place needs a MoveMouse first. FromPixels keeps nothing and
 * converts picture positions for such moves.
 */
#include "app/playthrough/sdl_input.h"

#include <cstdio>

namespace brimstall::playthrough {

std::optional<SDL_Scancode> SdlInput::KeyNamed(const std::string& name) {
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return code;
}

void SdlInput::Push(SDL_Event event) {
    // SDL gives 0 for a filtered event and a negative number on failure; both are reported, and
    // the caller carries on.
    if (SDL_PushEvent(&event) != 1) std::fprintf(stderr, "brimstall: an input event was lost: %s\n", SDL_GetError());
}

void SdlInput::Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
}

void SdlInput::MoveMouse(platform::Vector2 point) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(point.x);
    e.motion.y = static_cast<Sint32>(point.y);
    // Worked out before mouse_ changes: from (100, 50) to (130, 40) is 30 and -10.
    e.motion.xrel = static_cast<Sint32>(point.x - mouse_.x);
    e.motion.yrel = static_cast<Sint32>(point.y - mouse_.y);
    mouse_ = point;
    Push(e);
}

void SdlInput::Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(mouse_.x);
    e.button.y = static_cast<Sint32>(mouse_.y);
    Push(e);
}

void SdlInput::Drag(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(mouse_.x);
    e.motion.y = static_cast<Sint32>(mouse_.y);
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.state = SDL_BUTTON_RMASK;
    Push(e);
}

platform::Vector2 SdlInput::FromPixels(platform::Vector2 pixels, platform::Vector2 pixelSize) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
    // Without a window or a real size the scale stays 1, which avoids dividing by zero.
    const platform::Vector2 scale = (w > 0 && h > 0 && pixelSize.x > 0 && pixelSize.y > 0)
                                        ? platform::Vector2(w / pixelSize.x, h / pixelSize.y)
                                        : platform::Vector2(1, 1);
    // For 1280x720 pixels in a 640x360 window, (200, 620) becomes (100, 50).
    return {pixels.x * scale.x, (pixelSize.y - pixels.y) * scale.y};
}

} // namespace brimstall::playthrough
