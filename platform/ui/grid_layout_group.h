#pragma once

#include <array>
#include <string_view>

#include "platform/ui/layout_group.h"

namespace platform {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <class E>
struct EnumNames;
template <>
struct EnumNames<GridCorner> {
    static constexpr std::array<std::string_view, 4> names{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
template <>
struct EnumNames<GridAxis> {
    static constexpr std::array<std::string_view, 2> names{"Horizontal", "Vertical"};
};
template <>
struct EnumNames<GridConstraint> {
    static constexpr std::array<std::string_view, 3> names{"Flexible", "FixedColumnCount", "FixedRowCount"};
};

// Places the children in cells of one size, filling rows (or columns) from the start corner.
// The number of columns (or rows) is fixed, or as many as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize(const std::vector<LayoutChild>& children, Vector2 size) const override;

    template <class T>
    static void Describe(T& type);

protected:
    void Arrange(const std::vector<LayoutChild>& children, const Rect& area, const Rect& rect) override;

private:
    // Columns and rows used by `count` children in a group of this inner size.
    std::array<int, 2> CellCounts(int count, Vector2 inner) const;
};

} // namespace platform
