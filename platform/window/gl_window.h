#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/math/math.h"

namespace platform {

// An SDL window with a current OpenGL 3.3 core context and vsync.
class GlWindow {
public:
    // Null, with the reason in `error`, when there is no display or no such context.
    static std::unique_ptr<GlWindow> Open(const char* title, Vector2 size, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // SDL's units, in which mouse events arrive.
    Vector2 windowSize() const;
    // Pixels of the drawable; more than windowSize on high-density screens.
    Vector2 pixelSize() const;
    void Swap() { SDL_GL_SwapWindow(window_); }

private:
    GlWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

    SDL_Window* window_;
    SDL_GLContext context_;
};

} // namespace platform
