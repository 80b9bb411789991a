#pragma once

#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/render/primitive_meshes.h"
#include "platform/window/gl.h"

namespace platform {

// One copy of a mesh in a batch: where it stands, how its normals turn, and its colour.
struct MeshInstance {
    Matrix4 model;
    glm::mat3 normalMatrix;
    Color color;
};

// Triangles on the GPU, drawn by index: position at attribute 0, normal at 1, texture coordinates at 2,
// and per copy the instance's model matrix at 3 to 6, its normal matrix at 7 to 9 and its
// colour at 10.
class GlMesh {
public:
    explicit GlMesh(const std::vector<MeshVertex>& triangles);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Every copy in one draw call.
    void Draw(std::span<const MeshInstance> instances) const;

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei count_ = 0;  // corners drawn, three a triangle
};

} // namespace platform
