#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/mesh_detail.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/window/gl_mesh.h"
#include "platform/window/gl_program.h"
#include "platform/window/gl_texture_cache.h"
#include "platform/window/shape_changes.h"
#include "platform/window/shown_shapes.h"
#include "platform/window/still_boxes.h"

namespace platform {

class World;

// Draws the world's mesh renderers with their materials (or their own colours) under the sun,
// the world's ambient light, the lamps nearest the camera and fog, with the outline highlight
// around those that ask for it. Only what the camera can see is drawn: opaque boxes standing
// still from buffers kept in world space, other shapes of one mesh and one material together,
// as instances.
class SceneRenderer {
public:
    // One that does not `followChanges` looks at every shape every frame: the plain way, which
    // the other must always agree with.
    static std::unique_ptr<SceneRenderer> Create(std::string& error, bool followChanges = true);

    // Into the bound framebuffer, already cleared, whose size is `pixels`.
    void Draw(World& world, const Camera& camera, Vector2 pixels);
    // Whether the last frames of both filled the same batches and still cells.
    bool FilledAlike(const SceneRenderer& other) const;
    // How many shapes the last frame looked at.
    std::size_t lookedAt() const { return lookedAt_; }

private:
    SceneRenderer(std::unique_ptr<GlProgram> program, bool followChanges);
    // Shapes of one mesh and one material, drawn in one call: round ones cut as finely as
    // their size on screen needs, opaque boxes only the sides that face the camera. Opaque
    // mirrored shapes (turned inside out by a negative scale) wind the other way, so they go
    // apart; see-through ones are never culled, so their winding does not matter.
    struct Batch {
        PrimitiveShape shape;
        MeshDetail detail;
        BoxSides sides;
        const Material* material;
        bool outline;
        bool opaque;
        bool mirrored;
        // Opaque round shapes seen only from outside, whose far sides can be left out.
        bool cullBacks;
        std::vector<MeshInstance> instances;
    };

    // What the camera can see, in the order it is drawn; the outlined shapes go to `outlined`.
    const std::vector<Batch>& Batches(World& world, const Camera& camera, float pixelsHigh,
                                      std::vector<const MeshRenderer*>& outlined);
    // A batch of `kind` at the end of `into`, with an instance list kept from an earlier frame.
    Batch& NewBatch(std::vector<Batch>& into, const Batch& kind);
    void SetLook(const Material* material);
    // The material's main texture, or none.
    void SetTexture(const Material* material);
    const GlMesh& Mesh(PrimitiveShape shape, MeshDetail detail = MeshDetail::Fine) const;
    const GlMesh& Mesh(const Batch& batch);
    void DrawSprites(World& world);

    std::unique_ptr<GlProgram> program_;
    std::array<std::array<std::unique_ptr<GlMesh>, kMeshDetails>, EnumNames<PrimitiveShape>::names.size()> meshes_;
    // Made as the camera first meets each set, by its index.
    std::array<std::unique_ptr<GlMesh>, kBoxSideSets> boxSides_;
    GlTextureCache textures_;
    ShownShapes shown_;
    StillBoxes still_;
    bool followChanges_;
    ShapeChanges changes_;
    std::size_t lookedAt_ = 0;
    // Kept between frames with their room: this frame's batches, its see-through ones while
    // they are gathered, emptied instance lists, and the outlined shapes.
    std::vector<Batch> batches_;
    std::vector<Batch> clear_;
    std::vector<std::vector<MeshInstance>> spare_;
    std::vector<const MeshRenderer*> outlined_;
};

} // namespace platform
