#pragma once

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/window/gl_program.h"

namespace platform {

// Fills the background from a sky material: its colour overhead, fading to a lighter
// horizon and staying at the horizon's colour below it.
class SkyRenderer {
public:
    static std::unique_ptr<SkyRenderer> Create(std::string& error);
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    // Into the bound framebuffer, behind everything drawn after it.
    void Draw(const Material& sky, const Camera& camera) const;

private:
    explicit SkyRenderer(std::unique_ptr<GlProgram> program);

    std::unique_ptr<GlProgram> program_;
    GLuint vertexArray_ = 0;
};

} // namespace platform
