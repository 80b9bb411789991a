#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/math/math.h"

namespace platform {

// What the main loop drives each frame: devices in, a picture out.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds world.input(); false once the user has closed the window.
    virtual bool PumpEvents(World& world) = 0;
    virtual void Present(World& world) = 0;
    virtual Vector2 screenSize() const = 0;
    // Writes the last presented frame as a PNG.
    virtual bool SaveScreenshot(const std::string& pngPath, std::string& error) = 0;
};

std::unique_ptr<Backend> MakeHeadlessBackend(Vector2 screenSize = {1920, 1080});
// Null, with the reason in `error`, when no window with an OpenGL 3.3 context can be opened.
std::unique_ptr<Backend> MakeWindowBackend(std::string& error);

} // namespace platform
