#pragma once

#include <SDL.h>

#include <memory>
#include <string>

struct ImGuiContext;

namespace platform {

// Dear ImGui on the window: its context with the game's font, fed by SDL events and drawn
// with OpenGL. A frame runs from BeginFrame to Render.
class ImGuiLayer {
public:
    static std::unique_ptr<ImGuiLayer> Create(SDL_Window* window, SDL_GLContext context, std::string& error);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void ProcessEvent(const SDL_Event& event);
    // A text field has the keyboard.
    bool typing() const;
    void BeginFrame();
    // Draws the frame's UI into the bound framebuffer.
    void Render();

private:
    explicit ImGuiLayer(ImGuiContext* context) : context_(context) {}

    ImGuiContext* context_;
    bool sdlReady_ = false;
    bool openGlReady_ = false;
};

} // namespace platform
