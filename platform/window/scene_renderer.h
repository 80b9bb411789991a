#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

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
// around those that ask for it. Only what the camera can see is drawn, and shapes of one mesh
// and one material go to GL together, as instances.
class SceneRenderer {
public:
    static std::unique_ptr<SceneRenderer> Create(std::string& error);

    // Into the bound framebuffer, already cleared, whose size is `pixels`.
    void Draw(World& world, const Camera& camera, Vector2 pixels);

private:
    explicit SceneRenderer(std::unique_ptr<GlProgram> program);
    // Shapes of one mesh and one material, drawn in one call.
    struct Batch {
        PrimitiveShape shape;
        const Material* material;
        bool outline;
        bool opaque;
        std::vector<MeshInstance> instances;
    };

    // What the camera can see, in the order it is drawn; the outlined shapes go to `outlined`.
    static std::vector<Batch> Batches(World& world, const Camera& camera, std::vector<const MeshRenderer*>& outlined);
    void SetLook(const Material* material);
    // The material's main texture, or none.
    void SetTexture(const Material* material);
    const GlMesh& Mesh(PrimitiveShape shape) const;
    void DrawSprites(World& world);

    std::unique_ptr<GlProgram> program_;
    std::array<std::unique_ptr<GlMesh>, EnumNames<PrimitiveShape>::names.size()> meshes_;
    GlTextureCache textures_;
};

} // namespace platform
