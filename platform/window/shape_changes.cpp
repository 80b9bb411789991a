/*
 * Works out which shown shapes a frame must offer to the still boxes again, and which still cells
 * can stay as they are. Begin compares each shape with the record of its last look, follows logged
 * transform moves down to the shapes beneath them, and widens the result to whole cells. Looked
 * then renews the record of a shape, which the next Begin compares against.
 */
#include "platform/window/shape_changes.h"

#include "platform/core/transform.h"
#include "platform/core/transform_moves.h"
#include "platform/window/drawn_color.h"
#include "platform/window/still_boxes.h"

namespace platform {

ShapeChanges::Seen ShapeChanges::SeenNow(const MeshRenderer& renderer, std::optional<std::size_t> cell) {
    return {renderer.material, DrawnColor(renderer), renderer.center, renderer.shape, renderer.outline, cell};
}

void ShapeChanges::Index(const std::vector<const MeshRenderer*>& shown) {
    under_.clear();
    for (std::size_t place = 0; place < shown.size(); ++place) {
        // A shape under a shelf in a room is listed three times, under itself, the shelf and the
        // room, so a move of any of them finds it.
        for (const Transform* holder = &shown[place]->transform(); holder; holder = holder->parent())
            under_[holder].push_back(static_cast<std::uint32_t>(place));
    }
}

void ShapeChanges::Mark(std::size_t cell) {
    // A cell numbered past the table grows it, with the gap left unmarked.
    if (cell >= markedCells_.size()) markedCells_.resize(cell + 1, 0);
    markedCells_[cell] = 1;
}

void ShapeChanges::Begin(const std::vector<const MeshRenderer*>& shown, std::uint64_t gathered, StillBoxes& still) {
    const bool sameList = known_ && gathered == gathered_ && seen_.size() == shown.size();
    const Transform* const* moved = nullptr;
    std::size_t moves = 0;
    const bool logged = TransformMoves::Since(movesFrom_, moved, moves);
    // Moved on even when every shape will be looked at, so that the next frame reads only later
    // moves.
    movesFrom_ = TransformMoves::end();
    if (!sameList) {
        known_ = true;
        gathered_ = gathered;
        // Places may now stand for other shapes, so the old records would be compared with the
        // wrong ones.
        seen_.assign(shown.size(), Seen{});
        Index(shown);
    }
    const bool follow = sameList && logged;
    look_.assign(shown.size(), follow ? 0 : 1);
    if (!follow) return;

    markedCells_.assign(still.cellCount(), 0);
    // Shapes not kept still are looked at every frame; kept ones when their looks changed.
    for (std::size_t place = 0; place < shown.size(); ++place) {
        const Seen& seen = seen_[place];
        if (!seen.cell) {
            look_[place] = 1;
        } else if (SeenNow(*shown[place], seen.cell) != seen) {
            look_[place] = 1;
            Mark(*seen.cell);
        }
    }
    for (std::size_t move = 0; move < moves; ++move) {
        const auto found = under_.find(moved[move]);
        if (found == under_.end()) continue;
        for (std::uint32_t place : found->second) {
            look_[place] = 1;
            if (seen_[place].cell) Mark(*seen_[place].cell);
        }
    }
    // A box that comes into a cell comes in among its boxes, in the list's order.
    for (std::size_t place = 0; place < shown.size(); ++place) {
        if (!look_[place]) continue;
        const MeshRenderer& renderer = *shown[place];
        const MeshRenderer::Placement& placed = renderer.placement();
        if (!placed.flat && StillBoxes::Fits(renderer, DrawnColor(renderer)) && still.Still(renderer))
            Mark(still.CellFor(renderer.material, placed));
    }
    // Waits until all marking is done: a marked cell is not kept, so its unchanged boxes must be
    // offered again too.
    for (std::size_t place = 0; place < shown.size(); ++place) {
        const std::optional<std::size_t>& cell = seen_[place].cell;
        if (cell && *cell < markedCells_.size() && markedCells_[*cell]) look_[place] = 1;
    }
    still.KeepUnmarked(markedCells_);
}

void ShapeChanges::Looked(std::size_t place, const MeshRenderer& renderer, std::optional<std::size_t> cell) {
    seen_[place] = SeenNow(renderer, cell);
}

} // namespace platform
