#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/world_label_list.h"
#include "platform/window/gl_program.h"

namespace platform {

class Camera;
class World;

// Draws the labels in the world that the camera may see as quads of the UI font's glyphs, in
// 3D against the scene's depth, so that whatever stands before a label hides it.
class WorldLabelRenderer {
public:
    static std::unique_ptr<WorldLabelRenderer> Create(std::string& error);
    ~WorldLabelRenderer();
    WorldLabelRenderer(const WorldLabelRenderer&) = delete;
    WorldLabelRenderer& operator=(const WorldLabelRenderer&) = delete;

    // After the scene, into its framebuffer, once ImGui's frame has begun (its font is then on
    // the GPU).
    void Draw(World& world, const Camera& camera);

    // A corner of a glyph's quad, in the world.
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };

private:
    explicit WorldLabelRenderer(std::unique_ptr<GlProgram> program);

    std::unique_ptr<GlProgram> program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    // The font atlas whose mipmaps have been made.
    GLuint mipmapped_ = 0;
    WorldLabelList list_;
    std::vector<Vertex> vertices_;
};

} // namespace platform
