/*
 * Draws coloured line segments over whatever the bound framebuffer holds, with one shader program
 * and one vertex buffer. Create builds the program and passes it to the constructor, which records
 * the vertex layout once in a vertex array. Draw refills the buffer each time and sends all the
 * lines in a single call. A current GL context is needed throughout, for destruction too.
 */
#include "platform/window/debug_line_renderer.h"

#include <cstddef>

#include "platform/window/draw_calls.h"

namespace platform {

namespace {

// There is no model matrix, so the ends of a line must already be in world space.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 lineColor;
void main() {
    lineColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 lineColor;
out vec4 fragColor;
void main() { fragColor = lineColor; }
)";

// The attribute pointers read this as three floats, then four, at shader locations 0 and 1; a
// change here must be matched there.
struct LineVertex {
    Vector3 position;
    Color color;
};

} // namespace

std::unique_ptr<DebugLineRenderer> DebugLineRenderer::Create(std::string& error) {
    auto program = GlProgram::Build(kVertexShader, kFragmentShader, error);
    if (!program) return nullptr;
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<DebugLineRenderer>(new DebugLineRenderer(std::move(program)));
}

DebugLineRenderer::DebugLineRenderer(std::unique_ptr<GlProgram> program) : program_(std::move(program)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // Must be bound before the attribute pointers are set, as each of them records the buffer
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
}

DebugLineRenderer::~DebugLineRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void DebugLineRenderer::Draw(const std::vector<DebugLine>& lines, const Matrix4& viewProjection) const {
    if (lines.empty()) return;
    std::vector<LineVertex> vertices;
    vertices.reserve(lines.size() * 2);
    for (const DebugLine& line : lines) {
        // GL_LINES takes vertices in pairs: three lines make six vertices, both ends in the line's
        // colour.
        vertices.push_back({line.from, line.color});
        vertices.push_back({line.to, line.color});
    }
    program_->Use();
    program_->Set("viewProjection", viewProjection);
    // Colliders sit inside the shapes they belong to: draw the lines over everything.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    // The vertex array does not bring this binding back, and glBufferData fills whichever buffer
    // is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    DrawCalls::Count();
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

} // namespace platform
