#pragma once

#include <vector>

#include "platform/render/primitive_meshes.h"
#include "platform/window/gl.h"

namespace platform {

// A triangle list on the GPU: position at attribute 0, normal at 1, texture coordinates at 2.
class GlMesh {
public:
    explicit GlMesh(const std::vector<MeshVertex>& vertices);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLsizei count_;
};

} // namespace platform
