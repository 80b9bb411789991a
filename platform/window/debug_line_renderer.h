/*
 * A debug line renderer that owns its shader program and GL objects and is obtained through
 * Create.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/debug_view.h"
#include "platform/window/gl_program.h"

namespace platform {

// Draws the debug view's lines on top of the scene.
class DebugLineRenderer {
public:
    // Returns null when the shader program cannot be built; error is passed on to that build.
    static std::unique_ptr<DebugLineRenderer> Create(std::string& error);
    ~DebugLineRenderer();
    // A copy would delete the same GL objects twice.
    DebugLineRenderer(const DebugLineRenderer&) = delete;
    DebugLineRenderer& operator=(const DebugLineRenderer&) = delete;

    void Draw(const std::vector<DebugLine>& lines, const Matrix4& viewProjection) const;

private:
    explicit DebugLineRenderer(std::unique_ptr<GlProgram> program);

    std::unique_ptr<GlProgram> program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

} // namespace platform
