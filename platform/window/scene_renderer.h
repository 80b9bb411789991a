#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/window/gl_mesh.h"
#include "platform/window/gl_program.h"
#include "platform/window/gl_texture_cache.h"

namespace platform {

class World;

// Draws the world's mesh renderers with their materials (or their own colours) under the sun,
// the world's ambient light, the lamps nearest the camera and fog, with the outline highlight
// around those that ask for it.
class SceneRenderer {
public:
    static std::unique_ptr<SceneRenderer> Create(std::string& error);

    // Into the bound framebuffer, already cleared, whose size is `pixels`.
    void Draw(World& world, const Camera& camera, Vector2 pixels);

private:
    explicit SceneRenderer(std::unique_ptr<GlProgram> program);
    void SetLook(const MeshRenderer& renderer);
    // The material's main texture, or none.
    void SetTexture(const Material* material);
    void DrawShape(const MeshRenderer& renderer, const Matrix4& model) const;
    void DrawSprites(World& world);

    std::unique_ptr<GlProgram> program_;
    std::array<std::unique_ptr<GlMesh>, EnumNames<PrimitiveShape>::names.size()> meshes_;
    GlTextureCache textures_;
};

} // namespace platform
