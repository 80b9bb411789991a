/*
 * Checks where UI rectangles land on the screen for given anchors, pivots, offsets and scales. A
 * shared fixture builds an 800 x 600 canvas with a corner badge and a stretched panel that holds a
 * label; the tests then change the screen, a scale or a size and read the rectangles back. The y
 * axis points up, so a rectangle's x and y are its bottom-left corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

// A failure is reported at a line of this helper, so the text in what has to tell which element
// was wrong.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

struct RectTransformTest : ::testing::Test {
    RectTransformTest() {
        canvas.referenceResolution = {800, 600};
        canvas.matchWidthOrHeight = 0;
        // Anchors and pivot share the corner, so the offset runs from the canvas's top right to
        // the badge's: 800 - 10 - 100 gives x 690.
        badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
        badge.anchoredPosition = {-10, -10};
        badge.sizeDelta = {100, 50};
        panel.anchorMin = {0, 0};
        panel.anchorMax = {1, 1};
        // With anchors spread over the parent, sizeDelta is added to the parent's size: 800 - 20 =
        // 780, 600 - 40 = 560.
        panel.sizeDelta = {-20, -40};
        label.anchorMin = label.anchorMax = label.pivot = {0.5f, 0};
        label.anchoredPosition = {0, 5};
        label.sizeDelta = {200, 30};
    }
    RectTransform& Add(const std::string& name, Transform& parent) {
        return *world.world().CreateObject(name, &parent)->AddComponent<RectTransform>();
    }

    // The order of these members matters: the references point into the world, and the label needs
    // the panel as its parent.
    testing::HeadlessWorld world;
    testing::ScreenSizeScope screen{{800, 600}};
    Canvas& canvas = *world.world().CreateObject("Canvas")->AddComponent<Canvas>();
    RectTransform& badge = Add("Badge", canvas.transform());
    RectTransform& panel = Add("Panel", canvas.transform());
    RectTransform& label = Add("Label", panel.transform());
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceElementsAtTwoScreenSizes) {
    ExpectRect(badge.screenRect(), {690, 540, 100, 50}, "top-right badge at the reference size");
    ExpectRect(panel.screenRect(), {10, 20, 780, 560}, "stretched panel");
    ExpectRect(label.screenRect(), {300, 25, 200, 30}, "label on the panel's bottom edge");

    // Twice as wide, following the width: two pixels a unit, 800 x 450 units.
    testing::ScreenSizeScope wide{{1600, 900}};
    EXPECT_FLOAT_EQ(canvas.scale(), 2);
    ExpectRect(badge.screenRect(), {1380, 780, 200, 100}, "badge keeps to the corner");
    ExpectRect(panel.screenRect(), {20, 40, 1560, 820}, "panel stretches with the screen");
    ExpectRect(label.screenRect(), {600, 50, 400, 60}, "label follows the panel");
    EXPECT_EQ(label.size(), Vector2(200, 30)) << "sizes stay in canvas units";

    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas.scale(), std::sqrt(3.0f), 1e-5) << "halfway between 2 (width) and 1.5 (height) in log space";
}

TEST_F(RectTransformTest, ScaleTurnsAboutThePivotAndReachesTheChildren) {
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel.screenRect(), {205, 160, 390, 280}, "panel halved about its centre (400, 300)");
    // The label's offset from the panel's centre halves too: x is 400 - 100 / 2, y is 300 - 275 /
    // 2.
    ExpectRect(label.screenRect(), {350, 162.5f, 100, 15}, "child scaled with it");

    std::array<Vector2, 4> corners;
    label.GetWorldCorners(corners);
    // Corners run clockwise from the bottom left.
    EXPECT_EQ(corners[0], Vector2(350, 162.5f));
    EXPECT_EQ(corners[1], Vector2(350, 177.5f));
    EXPECT_EQ(corners[2], Vector2(450, 177.5f));
    EXPECT_EQ(corners[3], Vector2(450, 162.5f));
    EXPECT_TRUE(label.ContainsScreenPoint({400, 170}));
    EXPECT_FALSE(label.ContainsScreenPoint({400, 180}));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheStretch) {
    panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    // The anchors already span 800 units, so a width of 500 is stored as 500 - 800.
    EXPECT_EQ(panel.sizeDelta.x, -300);
    ExpectRect(panel.rect(), {-250, -280, 500, 560}, "local rect about the pivot");
    label.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 44);
    // The label's vertical anchors coincide, so here the size is stored as given.
    EXPECT_EQ(label.sizeDelta.y, 44);
}

} // namespace
} // namespace platform
