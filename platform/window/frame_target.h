#pragma once

#include <vector>

#include "platform/window/gl.h"

namespace platform {

// The offscreen framebuffer each frame is drawn into and then copied to the window. It keeps
// the last frame after the swap, which leaves the window's back buffer undefined, so that a
// screenshot can be taken at any time.
class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds it for drawing, resized first when the size changed; false when the driver cannot
    // make a framebuffer of that size.
    bool Bind(int width, int height);
    void CopyToWindow() const;
    // RGB rows of the last frame, top row first.
    std::vector<unsigned char> ReadRgb() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
};

} // namespace platform
