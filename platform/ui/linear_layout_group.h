#pragma once

#include "platform/ui/layout_group.h"

namespace platform {

// Lines the children up one after another, `spacing` apart: downwards for a vertical group,
// rightwards for a horizontal one. Children keep their own sizes unless the group controls
// them (then they take their preferred sizes); force-expand shares out the spare room along
// the line (growing controlled children, spacing out the others) and, across the line,
// stretches controlled children to the group's width (or height).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vector2 PreferredSize(const std::vector<LayoutChild>& children, Vector2 size) const override;

    template <class T>
    static void Describe(T& type);

protected:
    // 0: a row, 1: a column.
    virtual int mainAxis() const = 0;
    void Arrange(const std::vector<LayoutChild>& children, const Rect& area, const Rect& rect) override;

private:
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float SizeOf(const LayoutChild& child, int axis) const {
        return controls(axis) ? child.preferred[axis] : child.current[axis];
    }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    template <class T>
    static void Describe(T& type);

protected:
    int mainAxis() const override { return 1; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    template <class T>
    static void Describe(T& type);

protected:
    int mainAxis() const override { return 0; }
};

} // namespace platform
