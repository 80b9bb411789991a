#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/math/math.h"

namespace platform {

// What the app's main loop drives once a frame: devices in before the step, the picture out
// after it. Headless for tests and benchmarks, a window for playing.
class Backend {
public:
    using ImGuiDraw = std::function<void(World&)>;

    virtual ~Backend();

    // Feeds the devices into world.input(); false once the player has closed the window or a
    // quit signal came (see QuitSignals).
    virtual bool PumpEvents(World& world) = 0;
    // Draws the world as its last step left it.
    virtual void Present(World& world) = 0;
    // Pixels; also handed to Camera::SetScreenSize.
    virtual Vector2 screenSize() const = 0;
    // Writes the last presented frame as a PNG.
    virtual bool SaveScreenshot(const std::string& pngPath, std::string& error) = 0;

    // Dear ImGui calls for the UI layer, run inside every presented frame in the order added.
    // Only the window backend runs them: headless has no ImGui context.
    void AddImGuiDraw(ImGuiDraw draw) { imguiDraws_.push_back(std::move(draw)); }

protected:
    const std::vector<ImGuiDraw>& imguiDraws() const { return imguiDraws_; }

private:
    std::vector<ImGuiDraw> imguiDraws_;
};

// No window, no sound device, no pictures; input comes only from what tests set.
std::unique_ptr<Backend> MakeHeadlessBackend(Vector2 screenSize = {1920, 1080});
// An SDL window with an OpenGL 3.3 core context; null, with the reason in `error`, when there
// is no display or no such context.
std::unique_ptr<Backend> MakeWindowBackend(std::string& error, Vector2 windowSize = {1280, 720});

} // namespace platform
