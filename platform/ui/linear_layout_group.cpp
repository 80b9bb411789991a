/*
 * Sizes and positions children along one main axis, the same code serving rows and columns through
 * axis indices, 0 for x and 1 for y. PreferredSize and Arrange both take a child's length along
 * the line from SizeOf, so the size a group reports agrees with the line it lays out. Arrange
 * measures offsets from the left or the top and turns them into bottom-left rectangles only when
 * it calls Place.
 */
#include "platform/ui/linear_layout_group.h"

#include <algorithm>

#include "platform/core/type_builder.h"

namespace platform {

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children, Vector2) const {
    const int main = mainAxis();
    const int cross = 1 - main;
    Vector2 size = paddingSize();
    float along = 0;
    float across = 0;
    for (const LayoutChild& child : children) {
        along += SizeOf(child, main);
        across = std::max(across, SizeOf(child, cross));
    }
    // Without the check, size() - 1 would wrap round to a huge unsigned number for no children.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    size[main] += along;
    size[cross] += across;
    return size;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<LayoutChild>& children, const Rect& area, const Rect& rect) {
    if (children.empty()) return;
    const int main = mainAxis();
    const int cross = 1 - main;
    const Vector2 alignment = AnchorFraction(childAlignment);
    // Along a column the line runs from the top: measure positions from there.
    const float mainAlignment = main == 1 ? 1 - alignment.y : alignment.x;
    const float crossAlignment = cross == 1 ? 1 - alignment.y : alignment.x;

    float total = spacing * static_cast<float>(children.size() - 1);
    for (const LayoutChild& child : children) total += SizeOf(child, main);
    const float room = area.size()[main];
    // Spare room is shared equally, not in proportion to size: lengths 50 and 60 with spacing 10
    // in a room of 300 total 120, so each slot grows by 90, to 140 and 150.
    const float extra = expands(main) && total < room ? (room - total) / static_cast<float>(children.size()) : 0;
    if (extra > 0) total = room;
    // An overfull line gives a negative offset: room 100, total 140 and centred alignment start at
    // -20, overhanging both ends equally.
    float position = (room - total) * mainAlignment;

    for (const LayoutChild& child : children) {
        const float slot = SizeOf(child, main) + extra;
        const float length = controls(main) ? slot : child.current[main];
        // A child that isn't controlled keeps its length and is aligned within its enlarged slot:
        // 50 in a slot of 140, centred, starts 45 in.
        const float start = position + (slot - length) * mainAlignment;
        float width = child.current[cross];
        if (controls(cross)) width = expands(cross) ? area.size()[cross] : child.preferred[cross];
        const float side = (area.size()[cross] - width) * crossAlignment;

        Vector2 low{0, 0};
        Vector2 size{0, 0};
        size[main] = length;
        size[cross] = width;
        // Offsets are measured from the left and from the top.
        low.x = area.x + (main == 0 ? start : side);
        low.y = area.y + area.height - (main == 1 ? start : side) - size.y;
        Place(*child.rect, rect, {low.x, low.y, size.x, size.y});
        position += slot + spacing;
    }
}

template <class T>
void HorizontalOrVerticalLayoutGroup::Describe(T& type) {
    type.template Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

template <class T>
void VerticalLayoutGroup::Describe(T& type) {
    type.template Base<HorizontalOrVerticalLayoutGroup>();
}

template <class T>
void HorizontalLayoutGroup::Describe(T& type) {
    type.template Base<HorizontalOrVerticalLayoutGroup>();
}

BRIM_REGISTER_TYPE(HorizontalOrVerticalLayoutGroup);
BRIM_REGISTER_TYPE(VerticalLayoutGroup);
BRIM_REGISTER_TYPE(HorizontalLayoutGroup);

} // namespace platform
