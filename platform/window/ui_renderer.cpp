/*
 * Turns the UI's draw commands into Dear ImGui draw list calls and measures text with the font
 * that draws it. AttachUiDrawing installs the measure and hooks a callback into the backend, which
 * builds the command list each frame and passes it to Draw. DrawOne turns each command's rectangle
 * from pixels with y up into points with y down, clips it, and draws by kind. Pictures are loaded
 * at first use and kept by file name, and a sprite without one falls back to its shape.
 */
#include "platform/window/ui_renderer.h"

#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/backend/backend.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/render/sprite.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text_measure.h"
#include "platform/window/gl.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
// For a full turn; Pie uses a share of them for a smaller fill.
constexpr int kPieSegments = 64;

ImU32 ToImGui(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The window's font, for laying text out as it will be drawn.
class ImGuiTextMeasure : public TextMeasure {
public:
    // Before a font is loaded the width is an estimate, so layout also works without one. Bold
    // adds 1 for the second, shifted copy that DrawOne draws. The huge limit keeps the text from
    // wrapping.
    float Width(std::string_view text, float size, bool bold) const override {
        ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
        if (!font) return EstimatedTextMeasure().Width(text, size, bold);
        const float width = font->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size()).x;
        return bold ? width + 1 : width;
    }
    float LineHeight(float size) const override { return size * 1.2f; }
};

// A pie of `fill` of a full turn, swept from one of the four sides.
void Pie(ImDrawList& out, ImVec2 center, float radius, const DrawCommand& c, ImU32 color) {
    // Screen angles with y down: 0 points right and angles grow clockwise.
    static constexpr float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
    // Origins 0 to 3 are bottom, right, top and left; others are clamped to the nearest.
    const float start = kStart[std::clamp(c.fillOrigin, 0, 3)];
    // A quarter clockwise from the top runs from -kPi / 2 to 0, which is from the top to the
    // right.
    const float sweep = 2 * kPi * std::clamp(c.fillAmount, 0.0f, 1.0f) * (c.fillClockwise ? 1.0f : -1.0f);
    // Scaled with the sweep so that the edge is equally smooth at each fill: a quarter takes 16
    // triangles. An empty fill still takes one, with no area.
    const int segments = std::max(1, static_cast<int>(std::ceil(kPieSegments * std::abs(sweep) / (2 * kPi))));
    for (int i = 0; i < segments; ++i) {
        // Worked out from i rather than added up, so a triangle ends at exactly the angle where
        // the next begins and no gap opens.
        const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        out.AddTriangleFilled(center, ImVec2(center.x + std::cos(a0) * radius, center.y + std::sin(a0) * radius),
                              ImVec2(center.x + std::cos(a1) * radius, center.y + std::sin(a1) * radius), color);
    }
}

// Round shapes are sized by the shorter side and centred, while the others stretch with the
// rectangle. Corners are listed clockwise on the screen, the winding ImGui expects for smooth
// edges.
void Icon(ImDrawList& out, ImVec2 lo, ImVec2 hi, SpriteShape shape, ImU32 color) {
    const ImVec2 center((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    const float radius = std::min(hi.x - lo.x, hi.y - lo.y) / 2;
    switch (shape) {
    case SpriteShape::Square: out.AddRectFilled(lo, hi, color); break;
    case SpriteShape::RoundedSquare: out.AddRectFilled(lo, hi, color, radius * 0.4f); break;
    case SpriteShape::Circle: out.AddCircleFilled(center, radius, color, 48); break;
    // The stroke is centred on its radius, so the ring covers roughly 0.7 to 1 of the full radius
    // and stays inside the rectangle.
    case SpriteShape::Ring: out.AddCircle(center, radius * 0.85f, color, 48, radius * 0.3f); break;
    case SpriteShape::Triangle: out.AddTriangleFilled({center.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}, color); break;
    case SpriteShape::Diamond: out.AddQuadFilled({center.x, lo.y}, {hi.x, center.y}, {center.x, hi.y}, {lo.x, center.y}, color); break;
    case SpriteShape::ArrowLeft: out.AddTriangleFilled({hi.x, lo.y}, {hi.x, hi.y}, {lo.x, center.y}, color); break;
    case SpriteShape::ArrowRight: out.AddTriangleFilled({lo.x, lo.y}, {hi.x, center.y}, {lo.x, hi.y}, color); break;
    }
}

} // namespace

UiRenderer::UiRenderer(std::filesystem::path dataFolder, bool textures)
    : dataFolder_(std::move(dataFolder)), textures_(textures) {}

UiRenderer::~UiRenderer() {
    for (const auto& [path, texture] : loaded_) {
        // Zero marks a picture that could not be read, so there is no texture to delete.
        if (texture) glDeleteTextures(1, &texture);
    }
}

// Gives the GL texture of the sprite's picture, loading it at the first request. Sprites that name
// the same file share one texture.
unsigned UiRenderer::Texture(const Sprite& sprite) {
    if (!textures_ || !sprite.HasSafeFile()) return 0;
    if (const auto it = loaded_.find(sprite.file); it != loaded_.end()) return it->second;
    unsigned texture = 0;
    int width = 0, height = 0;
    const std::string path = (dataFolder_ / sprite.file).string();
    // Four channels are asked for whatever the file has, to match the GL_RGBA upload below.
    if (unsigned char* pixels = stbi_load(path.c_str(), &width, &height, nullptr, 4)) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // GL's default filter wants mipmaps, and a texture without them would not be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
    } else {
        Debug::LogWarning("Sprite picture " + path + " cannot be read: " + stbi_failure_reason());
    }
    // A failure is stored as zero too, so a bad file is read and warned about once rather than
    // every frame.
    loaded_[sprite.file] = texture;
    return texture;
}

// Commands are drawn in list order, later ones over earlier ones.
void UiRenderer::Draw(const DrawList& list, ImDrawList& out, float pixelsPerPoint) {
    for (const DrawCommand& command : list.commands) DrawOne(command, out, list.screenSize.y, pixelsPerPoint);
}

void UiRenderer::DrawOne(const DrawCommand& c, ImDrawList& out, float screenHeight, float pixelsPerPoint) {
    // Our pixels from the bottom left to ImGui's points from the top left.
    const auto corner = [&](float x, float y) { return ImVec2(x / pixelsPerPoint, (screenHeight - y) / pixelsPerPoint); };
    // The y axis flips, so the upper left corner comes from the rectangle's top edge, y + height.
    // On a screen 720 high with 2 pixels a point, y = 700 becomes 10.
    const ImVec2 lo = corner(c.rect.x, c.rect.y + c.rect.height);
    const ImVec2 hi = corner(c.rect.x + c.rect.width, c.rect.y);
    // Narrows the clip already in force. The pop at the end must match it, so no case may return
    // early.
    out.PushClipRect(corner(c.clip.x, c.clip.y + c.clip.height), corner(c.clip.x + c.clip.width, c.clip.y), true);
    const ImU32 color = ToImGui(c.color);
    switch (c.kind) {
    case DrawKind::Rect:
        if (c.radial) Pie(out, {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, std::min(hi.x - lo.x, hi.y - lo.y) / 2, c, color);
        else out.AddRectFilled(lo, hi, color);
        break;
    case DrawKind::Image: {
        // The sprite's own colour tints the picture, the pie and the fallback shape alike.
        const ImU32 tinted = ToImGui(c.sprite ? Times(c.color, c.sprite->color) : c.color);
        const unsigned texture = c.sprite ? Texture(*c.sprite) : 0;
        // A radial fill comes before the picture: it is drawn as a pie in the tint alone.
        if (c.radial) {
            Pie(out, {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, std::min(hi.x - lo.x, hi.y - lo.y) / 2, c, tinted);
        } else if (texture) {
            // Our texture coordinates start at the bottom; the picture's rows at the top.
            out.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), lo, hi,
                         ImVec2(c.uv.x, 1 - (c.uv.y + c.uv.height)), ImVec2(c.uv.x + c.uv.width, 1 - c.uv.y), tinted);
        } else if (c.sprite) {
            Icon(out, lo, hi, c.sprite->shape, tinted);
        } else {
            out.AddRectFilled(lo, hi, tinted);
        }
        break;
    }
    case DrawKind::Text: {
        const float size = c.fontSize / pixelsPerPoint;
        ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
        const char* begin = c.text.data();
        const char* end = begin + c.text.size();
        // The font has one weight: bold is the text drawn twice, a pixel apart.
        for (const float shift : {0.0f, 1.0f}) {
            if (shift > 0 && !c.bold) break;
            // Without a font there is nothing to measure single glyphs with, so the text is drawn
            // in one piece.
            if (c.monospace <= 0 || !font) {
                out.AddText(font, size, {lo.x + shift, lo.y}, color, begin, end);
                continue;
            }
            // Laid out at a fixed advance: each glyph centred in its own cell, as measured.
            const float cell = c.monospace / pixelsPerPoint;
            float x = lo.x + shift;
            for (std::size_t i = 0; i < c.text.size();) {
                const std::size_t length = CodePointLength(c.text, i);
                const char* glyph = begin + i;
                const float width = font->CalcTextSizeA(size, FLT_MAX, 0, glyph, glyph + length).x;
                out.AddText(font, size, {x + (cell - width) / 2, lo.y}, color, glyph, glyph + length);
                x += cell;
                // Steps in bytes while x steps in cells: a two-byte character moves i by 2 but
                // takes one cell.
                i += length;
            }
        }
        if (c.underline) out.AddLine({lo.x, hi.y - 1}, {hi.x, hi.y - 1}, color);
        if (c.strikethrough) out.AddLine({lo.x, (lo.y + hi.y) / 2}, {hi.x, (lo.y + hi.y) / 2}, color);
        break;
    }
    }
    out.PopClipRect();
}

void UseImGuiFontForLayout(World& world) { TextMeasure::Install(world, std::make_shared<ImGuiTextMeasure>()); }

void AttachUiDrawing(Backend& backend, World& world) {
    UseImGuiFontForLayout(world);
    const DataLibrary* library = DataLibrary::Of(world);
    // Without a data library, pictures are looked up from the working directory.
    auto renderer = std::make_shared<UiRenderer>(library ? library->root() : std::filesystem::path("."));
    auto list = std::make_shared<DrawList>();
    // The callback shares ownership of the renderer and the list, so both live on after this
    // function and loaded textures last from frame to frame.
    backend.AddImGuiDraw([renderer, list](World& w) {
        BuildDrawList(w, *list);
        const ImGuiIO& io = ImGui::GetIO();
        // The background list puts the UI beneath ImGui's own windows. The lower limit keeps
        // DrawOne from dividing by zero when the scale is zero.
        renderer->Draw(*list, *ImGui::GetBackgroundDrawList(), std::max(io.DisplayFramebufferScale.x, 1e-3f));
    });
}

} // namespace platform
