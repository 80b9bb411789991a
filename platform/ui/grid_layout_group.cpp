/*
 * Places children in a grid of equal cells. CellCounts decides the columns and rows from the
 * constraint or the room available; PreferredSize turns them into a size, and Arrange into one
 * rect per child. Both go through CellCounts, so measuring and placing agree when given the same
 * inner size.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_builder.h"

namespace platform {

namespace {
// How many cells of `cell` with `gap` between them fit in `room`; at least one.
int Fitting(float room, float cell, float gap) {
    // Avoids dividing by zero or less when a negative gap cancels out the cell.
    if (cell + gap <= 0) return 1;
    // n cells have only n - 1 gaps, so one gap is added to the room: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small addition keeps an exact fit from being rounded
    // down.
    return std::max(1, static_cast<int>(std::floor((room + gap + 1e-3f) / (cell + gap))));
}
// Division rounded up, for a count of at least 1 and a positive divisor: 7 children in threes need
// 3 lines.
int Ceil(int a, int b) { return (a + b - 1) / b; }
} // namespace

std::array<int, 2> GridLayoutGroup::CellCounts(int count, Vector2 inner) const {
    if (count <= 0) return {0, 0};
    // At least 1, because it is used as a divisor below.
    const int fixed = std::max(1, constraintCount);
    int columns;
    int rows;
    if (constraint == GridConstraint::FixedColumnCount) {
        // Fewer children than the fixed count do not leave empty columns: 2 children with a count
        // of 5 give 2 columns and 1 row.
        columns = std::min(fixed, count);
        rows = Ceil(count, fixed);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::min(fixed, count);
        columns = Ceil(count, fixed);
    } else if (startAxis == GridAxis::Horizontal) {
        columns = std::min(Fitting(inner.x, cellSize.x, spacing.x), count);
        rows = Ceil(count, columns);
    } else {
        rows = std::min(Fitting(inner.y, cellSize.y, spacing.y), count);
        columns = Ceil(count, rows);
    }
    return {columns, rows};
}

Vector2 GridLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children, Vector2 size) const {
    const auto [columns, rows] = CellCounts(static_cast<int>(children.size()), size - paddingSize());
    // Zero cells must give 0; the formula alone would give minus one gap.
    const auto span = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
    return paddingSize() + Vector2(span(columns, cellSize.x, spacing.x), span(rows, cellSize.y, spacing.y));
}

void GridLayoutGroup::Arrange(const std::vector<LayoutChild>& children, const Rect& area, const Rect& rect) {
    const int count = static_cast<int>(children.size());
    const auto [columns, rows] = CellCounts(count, area.size());
    // Has to come before the loop's divisions, as both counts are 0 for no children.
    if (count == 0) return;
    const Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 alignment = AnchorFraction(childAlignment);
    const float left = area.x + (area.width - block.x) * alignment.x;
    // The upper edge of the block, as y grows upwards: a fraction of 1 puts it at the area's top,
    // 0 rests the block on the bottom. A block larger than the area sticks out.
    const float top = area.y + area.height - (area.height - block.y) * (1 - alignment.y);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 columns and 3 rows, child 5 lands in column 2, row 1 when filling across, and in
        // column 1, row 2 when filling down.
        int column = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        // Mirrors the index and not the block, so an incomplete last row keeps to the right side.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const float x = left + column * (cellSize.x + spacing.x);
        // A rect starts at its lower edge, hence the extra cell height: top 300, cells of 50 and
        // gaps of 10 put row 1 at 300 - 60 - 50 = 190.
        const float y = top - row * (cellSize.y + spacing.y) - cellSize.y;
        Place(*children[static_cast<std::size_t>(i)].rect, rect, {x, y, cellSize.x, cellSize.y});
    }
}

template <class T>
void GridLayoutGroup::Describe(T& type) {
    type.template Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

BRIM_REGISTER_TYPE(GridLayoutGroup);

} // namespace platform
