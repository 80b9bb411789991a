/*
 * Paints a vertical gradient over the whole viewport with a single triangle. Draw hands the
 * shaders the inverse camera matrix and two colours, and each pixel works out its own view
 * direction, whose height picks the colour. A current OpenGL context is needed from creation to
 * destruction.
 */
#include "platform/window/sky_renderer.h"

#include "platform/window/draw_calls.h"

namespace platform {

namespace {

// One triangle over the whole screen, made from the vertex number alone.
constexpr const char* kVertexShader = R"(#version 330 core
out vec2 screen;
void main() {
    screen = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(screen, 0.0, 1.0);
}
)";

// The pixel is unprojected onto the near and far planes, and the line between the two points is
// its view direction. At direction.y 0.087 the two colours mix half and half.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 screen;
uniform mat4 inverseViewProjection;
uniform vec3 zenith;
uniform vec3 horizon;
out vec4 fragColor;
void main() {
    vec4 near = inverseViewProjection * vec4(screen, -1.0, 1.0);
    vec4 far = inverseViewProjection * vec4(screen, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    // Full colour from 10 degrees above the horizon up.
    fragColor = vec4(mix(horizon, zenith, smoothstep(0.0, 0.174, direction.y)), 1.0);
}
)";

// A zenith channel of 0.2 becomes 0.2 * 0.65 + 0.35 = 0.48 at the horizon.
constexpr float kHorizonWhiteness = 0.35f;

} // namespace

std::unique_ptr<SkyRenderer> SkyRenderer::Create(std::string& error) {
    auto program = GlProgram::Build(kVertexShader, kFragmentShader, error);
    if (!program) return nullptr;
    return std::unique_ptr<SkyRenderer>(new SkyRenderer(std::move(program)));
}

// The core profile draws nothing without a vertex array, even an empty one.
SkyRenderer::SkyRenderer(std::unique_ptr<GlProgram> program) : program_(std::move(program)) {
    glGenVertexArrays(1, &vertexArray_);
}

SkyRenderer::~SkyRenderer() { glDeleteVertexArrays(1, &vertexArray_); }

void SkyRenderer::Draw(const Material& sky, const Camera& camera) const {
    const Vector3 zenith{sky.color.r, sky.color.g, sky.color.b};
    program_->Use();
    program_->Set("inverseViewProjection", glm::inverse(camera.projectionMatrix() * camera.viewMatrix()));
    program_->Set("zenith", zenith);
    program_->Set("horizon", glm::mix(zenith, Vector3(1), kHorizonWhiteness));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(vertexArray_);
    DrawCalls::Count();
    // Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), which encloses the whole screen
    // square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth clears obey this mask too, so it is put back; the depth test, blending and stencil
    // test stay off afterwards.
    glDepthMask(GL_TRUE);
}

} // namespace platform
