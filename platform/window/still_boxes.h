#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/view_frustum.h"
#include "platform/window/gl.h"

namespace platform {

class Material;

// Opaque boxes that have stood still for a few frames, their corners worked out into world
// space once and kept on the GPU, a buffer for each look and each coarse cell of the world,
// so that a frame draws each with one plain call. A software GL pays much for each instance;
// most boxes of a store (goods on shelves, stacked stock) never move. A buffer is built again
// only when a box in its cell comes, goes, moves or changes colour.
class StillBoxes {
public:
    StillBoxes();
    ~StillBoxes();
    StillBoxes(const StillBoxes&) = delete;
    StillBoxes& operator=(const StillBoxes&) = delete;

    // Before the frame's shapes are offered, with the transforms' change stamp now.
    void Begin(unsigned long changeStampNow);
    // Whether a shape drawn in `color` is of the kind kept here once still: an opaque box
    // without an outline.
    static bool Fits(const MeshRenderer& renderer, const Color& color);
    // Whether it has stood still long enough, by the stamps given to Begin.
    bool Still(const MeshRenderer& renderer) const;
    // Takes the box into its cell's buffer if it has stood still long enough, giving the cell's
    // place; otherwise it is drawn with the moving shapes.
    std::optional<std::size_t> Take(const MeshRenderer& renderer, const MeshRenderer::Placement& placed,
                                    const Color& color);
    // The place of the cell a still box of this material and placement goes in. Cells are
    // never removed, so a place stays good.
    std::size_t CellFor(const Material* material, const MeshRenderer::Placement& placed);
    std::size_t cellCount() const { return cells_.size(); }
    // Right after Begin, for a frame that offers again only the boxes of marked cells (by
    // place): the others keep what they hold, unbuilt.
    void KeepUnmarked(const std::vector<char>& marked);
    // After the last shape: the buffers whose boxes changed are built again.
    void Finish();
    // Whether both hold the same boxes in the same order in each cell, empty cells aside.
    bool SameCells(const StillBoxes& other) const;

    // The boxes the camera sees, a call for each cell, its look set by `setLook` first: of
    // each box only the sides that face `eye`, as the moving ones are drawn.
    template <class SetLook>
    void Draw(const ViewFrustum& seen, const Vector3& eye, SetLook&& setLook) {
        for (const std::unique_ptr<Cell>& cell : cells_) {
            if (cell->boxes.empty() || !seen.Overlaps(cell->bounds)) continue;
            if (!Gather(seen, eye, *cell)) continue;
            setLook(cell->key.material);
            DrawCell(*cell);
        }
    }

private:
    struct Key {
        const Material* material;
        std::array<int, 3> cell;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Baked {
        const MeshRenderer* renderer;
        Matrix4 model;
        Color color;
        bool operator==(const Baked&) const = default;
    };
    // What is needed to choose the sides of a built box that a frame draws.
    struct Facing {
        Vector3 at;
        glm::mat3 toBox;  // a world offset into the box's own space
        Bounds bounds;
    };
    struct Cell {
        Key key;
        std::size_t place = 0;  // in cells_
        std::vector<Baked> boxes;  // as built into the buffers
        std::vector<Facing> facings;
        std::size_t matched = 0;   // this frame's boxes that match `boxes` so far
        bool changed = false;
        Bounds bounds;
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    };

    // The indices of the sides the camera sees into `indices_`; whether there are any.
    bool Gather(const ViewFrustum& seen, const Vector3& eye, const Cell& cell);
    void DrawCell(const Cell& cell);
    static Key KeyOf(const Material* material, const MeshRenderer::Placement& placed);
    Cell& CellOf(const Key& key);
    void Build(Cell& cell);

    // The change stamps of the last frames, oldest first: a box unchanged since the oldest is still.
    std::array<unsigned long, 8> recentStamps_{};
    std::size_t nextStamp_ = 0;
    unsigned long stillSince_ = 0;
    std::vector<std::unique_ptr<Cell>> cells_;
    std::unordered_map<Key, std::size_t, KeyHash> cellIndex_;
    Cell* lastCell_ = nullptr;
    std::vector<std::uint32_t> indices_;
};

} // namespace platform
