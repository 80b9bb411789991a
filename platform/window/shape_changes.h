#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

class Material;
class StillBoxes;
class Transform;

// Which of the shown shapes a frame must look at again. Most of a store is boxes that have
// been put into the still buffers and stay there; a frame in which a few things moved needs
// to offer again only the shapes that moved or changed their looks, those not kept still, and
// every box of a cell that one of them leaves or joins. When the record cannot tell (the
// first frame, the shown list worked out again, more moves than the transforms' log keeps),
// every shape is looked at.
class ShapeChanges {
public:
    // Right after the still boxes' Begin, with the frame's shown list and its `gathered` count:
    // marks what is to be looked at, and lets the still boxes keep the cells no shape looked at
    // can reach.
    void Begin(const std::vector<const MeshRenderer*>& shown, std::uint64_t gathered, StillBoxes& still);
    bool Look(std::size_t place) const { return look_[place] != 0; }
    // The shape at `place` in the shown list was looked at and went into the still cell
    // `cell`, if any.
    void Looked(std::size_t place, const MeshRenderer& renderer, std::optional<std::size_t> cell);

private:
    // What a shape looked like when it was last looked at.
    struct Seen {
        const Material* material = nullptr;
        Color color;
        Vector3 center{0};
        PrimitiveShape shape = PrimitiveShape::Box;
        bool outline = false;
        std::optional<std::size_t> cell;
        bool operator==(const Seen&) const = default;
    };
    static Seen SeenNow(const MeshRenderer& renderer, std::optional<std::size_t> cell);
    void Index(const std::vector<const MeshRenderer*>& shown);
    void Mark(std::size_t cell);

    std::uint64_t gathered_ = 0;
    bool known_ = false;
    unsigned long movesFrom_ = 0;
    std::vector<Seen> seen_;
    std::vector<char> look_;
    std::vector<char> markedCells_;
    // The shown shapes by each transform they hang from, themselves included: a move of a
    // transform moves everything under it.
    std::unordered_map<const Transform*, std::vector<std::uint32_t>> under_;
};

} // namespace platform
