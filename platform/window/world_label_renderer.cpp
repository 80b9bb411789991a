#include "platform/window/world_label_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/text_measure.h"
#include "platform/window/draw_calls.h"

namespace platform {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
out vec2 atlasUv;
out vec4 textColor;
out float viewDistance;
void main() {
    atlasUv = uv;
    textColor = color;
    viewDistance = distance(position, cameraPosition);
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// The atlas is white with the glyphs' coverage in alpha. Printed text, so not shaded, but
// fogged like the surface it is printed on.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 atlasUv;
in vec4 textColor;
in float viewDistance;
uniform sampler2D atlas;
uniform int fogOn;
uniform vec3 fogColor;
uniform float fogStart;
uniform float fogEnd;
out vec4 fragColor;
void main() {
    float coverage = texture(atlas, atlasUv).a * textColor.a;
    if (coverage <= 0.0) discard;
    vec3 shade = textColor.rgb;
    if (fogOn != 0) {
        float clearness = fogEnd > fogStart ? clamp((fogEnd - viewDistance) / (fogEnd - fogStart), 0.0, 1.0)
                                            : step(viewDistance, fogStart);
        shade = mix(fogColor, shade, clearness);
    }
    fragColor = vec4(shade, coverage);
}
)";

using Vertex = WorldLabelRenderer::Vertex;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The code point that starts at `at`; stray bytes and those beyond the font's range read as
// the replacement character.
ImWchar CodePointAt(std::string_view text, std::size_t at, std::size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 1 && byte(0) >= 0x80) return 0xFFFD;
    unsigned value = byte(0) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3Fu);
    return value <= 0xFFFF ? static_cast<ImWchar>(value) : ImWchar(0xFFFD);
}

// Appends the glyphs of one label to `out` as triangles in world space.
class LabelMesh {
public:
    LabelMesh(const ImFont& font, const WorldLabel& label, std::vector<Vertex>& out)
        : font_(font), label_(label), out_(out) {}

    void Add(const TextRun& run) {
        const float scale = run.style.size / font_.FontSize;
        // Drawn as on screen: the glyphs hang from the top of the line box.
        const float top = run.box.y + run.box.height;
        const std::string_view text = run.text;
        // The font has one weight: bold is the text twice, one font unit apart, as the layout
        // measures it.
        for (const float shift : {0.0f, 1.0f}) {
            if (shift > 0 && !run.style.bold) break;
            float pen = run.box.x + shift;
            for (std::size_t i = 0; i < text.size();) {
                const std::size_t length = CodePointLength(text, i);
                const ImFontGlyph* glyph = font_.FindGlyph(CodePointAt(text, i, length));
                i += length;
                if (!glyph) continue;
                // A fixed advance centres each glyph in its cell, as the layout measured it.
                const float advance = run.style.monospace > 0 ? run.style.monospace : glyph->AdvanceX * scale;
                const float left = pen + (advance - glyph->AdvanceX * scale) / 2;
                if (glyph->Visible) {
                    Quad({left + glyph->X0 * scale, top - glyph->Y1 * scale}, {left + glyph->X1 * scale, top - glyph->Y0 * scale},
                         {glyph->U0, glyph->V1}, {glyph->U1, glyph->V0}, run.style.color);
                }
                pen += advance;
            }
        }
        const float thickness = std::max(1.0f, run.style.size / 16);
        const float right = run.box.x + run.box.width;
        if (run.style.underline) Line(run.box.x, right, run.box.y + 1, thickness, run.style.color);
        if (run.style.strikethrough) Line(run.box.x, right, run.box.center().y, thickness, run.style.color);
    }

private:
    void Line(float left, float right, float y, float thickness, const Color& color) {
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        Quad({left, y - thickness / 2}, {right, y + thickness / 2}, {white.x, white.y}, {white.x, white.y}, color);
    }

    // A rectangle of the label's plane, its lower-left and upper-right corners with their
    // atlas coordinates.
    void Quad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, const Color& color) {
        const auto at = [&](float x, float y) { return Vector3(label_.planeToWorld * Vector4(x, y, 0, 1)); };
        const Vertex a{at(lo.x, lo.y), uvLo, color}, b{at(hi.x, lo.y), {uvHi.x, uvLo.y}, color};
        const Vertex c{at(hi.x, hi.y), uvHi, color}, d{at(lo.x, hi.y), {uvLo.x, uvHi.y}, color};
        out_.insert(out_.end(), {a, b, c, a, c, d});
    }

    const ImFont& font_;
    const WorldLabel& label_;
    std::vector<Vertex>& out_;
};

} // namespace

std::unique_ptr<WorldLabelRenderer> WorldLabelRenderer::Create(std::string& error) {
    auto program = GlProgram::Build(kVertexShader, kFragmentShader, error);
    if (!program) return nullptr;
    return std::unique_ptr<WorldLabelRenderer>(new WorldLabelRenderer(std::move(program)));
}

WorldLabelRenderer::WorldLabelRenderer(std::unique_ptr<GlProgram> program) : program_(std::move(program)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
}

WorldLabelRenderer::~WorldLabelRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void WorldLabelRenderer::Draw(World& world, const Camera& camera) {
    const ImGuiIO& io = ImGui::GetIO();
    // The last font is the largest, loaded for labels.
    const ImFont* font = io.Fonts->Fonts.empty() ? nullptr : io.Fonts->Fonts.back();
    const auto atlas = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(io.Fonts->TexID));
    if (!font || !atlas) return;
    if (atlas != mipmapped_) {
        // Far labels shrink the glyphs many times over: without smaller levels they shimmer
        // and break up. Text drawn at the atlas's own size still reads its first level.
        glBindTexture(GL_TEXTURE_2D, atlas);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        mipmapped_ = atlas;
    }
    BuildWorldLabelList(world, camera, list_);
    vertices_.clear();
    for (const WorldLabel& label : list_.labels) {
        LabelMesh mesh(*font, label, vertices_);
        for (const TextRun& run : label.runs) mesh.Add(run);
    }
    if (vertices_.empty()) return;

    const RenderSettings& look = RenderSettings::Of(world);
    program_->Use();
    program_->Set("viewProjection", camera.projectionMatrix() * camera.viewMatrix());
    program_->Set("cameraPosition", camera.transform().position());
    program_->Set("atlas", 0);
    program_->Set("fogOn", look.fog ? 1 : 0);
    program_->Set("fogColor", Rgb(look.fogColor));
    program_->Set("fogStart", look.fogStartDistance);
    program_->Set("fogEnd", look.fogEndDistance);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);

    // Tested against the scene's depth, not written: labels lie on surfaces, so pull them a
    // little towards the camera to win against the face they are printed on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    DrawCalls::Count();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace platform
