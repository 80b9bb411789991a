/*
 * Checks the row, column and grid groups, and a fitted scroll content, mainly by the screen
 * rectangles their children end up with. Each test builds elements on an 800 by 600 screen,
 * changes settings and lays the world out again, so later expectations within a test build on the
 * sizes and settings left by earlier ones. Rectangles are written as x, y, width, height, with y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/linear_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

struct LayoutTest : ::testing::Test {
    // Children of these sizes under a container at `rect`.
    std::vector<RectTransform*> Fill(RectTransform& container, const std::vector<Vector2>& sizes) {
        std::vector<RectTransform*> children;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            RectTransform& child = testing::MakeElement(world, "Child" + std::to_string(i), container.transform(), {0, 0, sizes[i].x, sizes[i].y});
            child.pivot = {0.5f, 0.5f};
            children.push_back(&child);
        }
        return children;
    }
    std::vector<Rect> Rects(const std::vector<RectTransform*>& children) {
        UiLayout::Update(world);
        std::vector<Rect> rects;
        for (const RectTransform* child : children) rects.push_back(child->screenRect());
        return rects;
    }

    // Declaration order matters: world refers into headless, and the canvas is made in that world
    // once the screen size is set.
    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
    Canvas& canvas = testing::MakeCanvas(world);
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenDownwards) {
    RectTransform& column = testing::MakeElement(world, "Column", canvas.transform(), {0, 0, 300, 400});
    auto& group = *column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 5};
    group.spacing = 5;
    const auto children = Fill(column, {{100, 50}, {120, 30}, {80, 40}});

    // The padding leaves an area from y 5 to 380. The first child's bottom is 380 - 50 = 330, the
    // next 330 - 5 - 30 = 295, the last 295 - 5 - 40 = 250.
    EXPECT_EQ(Rects(children), (std::vector<Rect>{{10, 330, 100, 50}, {10, 295, 120, 30}, {10, 250, 80, 40}}))
        << "from the top left, children keep their sizes";

    group.childAlignment = TextAnchor::MiddleCenter;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    // The block is 50 + 30 + 40 plus two gaps of 5, 130 in all; half of the 245 left over puts its
    // top at 380 - 122.5 = 257.5. Widths fill 300 less 20 of padding.
    EXPECT_EQ(Rects(children), (std::vector<Rect>{{10, 207.5f, 280, 50}, {10, 172.5f, 280, 30}, {10, 127.5f, 280, 40}}))
        << "centred as a block, widths stretched across";

    group.childAlignment = TextAnchor::UpperLeft;
    group.childControlHeight = true;
    group.childForceExpandHeight = true;
    auto* wish = children[1]->gameObject().AddComponent<LayoutElement>();
    wish->preferredHeight = 60;
    children[2]->gameObject().SetActive(false);
    // Room 375, taken 50 + 60 + 5: 260 spare, 130 more for each.
    EXPECT_EQ(Rects({children[0], children[1]}), (std::vector<Rect>{{10, 200, 280, 180}, {10, 5, 280, 190}}))
        << "controlled heights take the preferred size and share the spare room; inactive children are left out";
}

TEST_F(LayoutTest, HorizontalGroupLinesChildrenUpRightwards) {
    RectTransform& row = testing::MakeElement(world, "Row", canvas.transform(), {0, 0, 400, 100});
    auto& group = *row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = TextAnchor::LowerRight;
    const auto children = Fill(row, {{100, 50}, {50, 20}});
    children[0]->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    // Only the 50 wide child counts: 400 - 50 = 350 from the left, and lower alignment puts its
    // bottom at 0.
    EXPECT_EQ(Rects({children[1]}), (std::vector<Rect>{{350, 0, 50, 20}})) << "ignored children take no place";
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
    RectTransform& box = testing::MakeElement(world, "Grid", canvas.transform(), {0, 0, 330, 400});
    auto& grid = *box.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    const auto children = Fill(box, std::vector<Vector2>(5, {1, 1}));

    // Three cells need 3 * 100 + 2 * 10 = 320 of the 330; a fourth would need 430. Index 4
    // therefore falls in the second row, second column.
    const auto flexible = Rects(children);  // three columns fit
    EXPECT_EQ(flexible[0], (Rect{0, 350, 100, 50}));
    EXPECT_EQ(flexible[2], (Rect{220, 350, 100, 50}));
    EXPECT_EQ(flexible[4], (Rect{110, 290, 100, 50}));

    grid.startCorner = GridCorner::LowerRight;
    // Index 0 takes the right column of the lower row, but the two-row block itself stays at the
    // top because childAlignment is still UpperLeft: 400 - 50 - 10 - 50 = 290.
    EXPECT_EQ(Rects(children)[0], (Rect{220, 290, 100, 50})) << "two rows used, counted from the bottom right";

    grid.startCorner = GridCorner::UpperLeft;
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = TextAnchor::UpperCenter;
    EXPECT_EQ(Rects(children)[3], (Rect{170, 290, 100, 50})) << "two columns centred, 60 from the left; the second";
}

TEST_F(LayoutTest, FittedContentScrollsInsideItsViewport) {
    RectTransform& view = testing::MakeElement(world, "View", canvas.transform(), {0, 0, 200, 100});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask2D>();
    auto& scroll = *view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    RectTransform& content = testing::MakeElement(world, "Content", view.transform(), {0, 0, 0, 0});
    // Anchored along the view's top edge with a top pivot, the content keeps its top in place and
    // grows downwards.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.gameObject().AddComponent<VerticalLayoutGroup>();
    content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    scroll.content = &content;
    const auto rows = Fill(content, std::vector<Vector2>(5, {200, 40}));

    EXPECT_EQ(Rects({&content, rows[4]}), (std::vector<Rect>{{0, -100, 200, 200}, {0, -100, 200, 40}})) << "content grew to its rows";
    EXPECT_EQ(scroll.normalizedPosition().y, 1) << "starts at the top";

    testing::MovePointer(world, {100, 50}, true);
    testing::MovePointer(world, {100, 80}, true);
    // Dragging 30 up moves the content 30 of the 200 - 100 = 100 it can travel, so the normalized
    // position falls from 1 to 0.7.
    EXPECT_EQ(content.anchoredPosition.y, 30);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.7f, 1e-5);
    testing::MovePointer(world, {100, 500}, true);
    testing::MovePointer(world, {100, 500}, false);
    EXPECT_EQ(content.anchoredPosition.y, 100) << "clamped at the bottom of the content";

    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_EQ(content.anchoredPosition.y, 0);
    rows[4]->gameObject().SetActive(false);
    rows[3]->gameObject().SetActive(false);
    rows[2]->gameObject().SetActive(false);
    scroll.SetVerticalNormalizedPosition(0);
    // Two rows of 40 are shorter than the 100 high view, leaving nothing to scroll, so asking for
    // the bottom has no effect.
    UiLayout::Update(world);
    EXPECT_EQ(content.anchoredPosition.y, 0) << "content shorter than the view stays at the top";
}

} // namespace
} // namespace platform
