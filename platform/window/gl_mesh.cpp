/*
 * Turns a triangle list into an indexed mesh on the GPU and draws many copies of it with one
 * instanced call. The constructor records the whole vertex layout in a vertex array, so a draw
 * only has to bind that array and refill the instance buffer with the copies' matrices and
 * colours. A current OpenGL context is needed from construction to destruction, because the
 * destructor deletes GL objects too.
 */
#include "platform/window/gl_mesh.h"

#include <cstddef>
#include <cstdint>

#include "platform/render/indexed_mesh.h"
#include "platform/window/draw_calls.h"

namespace platform {

namespace {

// The offset counts bytes into the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// caller must bind the right buffer first.
void VertexAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// Divisor 1 moves the attribute on once per copy instead of once per corner.
void InstanceAttribute(GLuint index, GLint size, std::size_t offset) {
    VertexAttribute(index, size, sizeof(MeshInstance), offset);
    glVertexAttribDivisor(index, 1);
}

} // namespace

GlMesh::GlMesh(const std::vector<MeshVertex>& triangles) {
    // Shared corners once each: the software GL works a corner out once for all its triangles.
    const IndexedMesh mesh = Indexed(triangles);
    count_ = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    VertexAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    VertexAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    VertexAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix attribute takes one slot per column: column 2 of the model matrix goes to slot 5,
    // two Vector4 past the matrix's start.
    for (GLuint column = 0; column < 4; ++column)
        InstanceAttribute(3 + column, 4, offsetof(MeshInstance, model) + column * sizeof(Vector4));
    for (GLuint column = 0; column < 3; ++column)
        InstanceAttribute(7 + column, 3, offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3));
    InstanceAttribute(10, 4, offsetof(MeshInstance, color));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::Draw(std::span<const MeshInstance> instances) const {
    if (instances.empty()) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each time, so that the driver need not wait for the draw before it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
    DrawCalls::Count();
    // With an index buffer bound, the null pointer means byte offset 0 in that buffer.
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
}

} // namespace platform
