/*
 * Builds a tier list in a headless world and drives it frame by frame, checking where the content
 * lands, when the scroll view is on and what stops a move. MakeList assembles the list from a
 * ListShape and leaves its scroll view and content in the fixture for the tests to read.
 * FramesToEnd then steps the world until the move is over. Pointer tests press and drag at screen
 * positions, so they depend on the fixture's screen size and the list's rectangle.
 */
#include "seasonpass/views/paginated_tiers_scroll_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_testing.h"

namespace Orrindale {
namespace {

using platform::Vector2;

// The defaults make a list that can scroll sideways; a test overrides just the values it is about.
struct ListShape {
    int sections = 8;
    float spacing = 200;
    bool horizontal = true;
    bool vertical = false;
    float speed = 2;
};

// A tier list as the pass screen has it: a scroll view over a row (or column) of sections,
// the scroller on the scroll view's object.
struct TierListTest : ::testing::Test {
    TierListTest() : screen({800, 600}) {}

    PaginatedTiersScrollView& MakeList(const ListShape& shape) {
        platform::Canvas& canvas = platform::testing::MakeCanvas(world.world());
        platform::RectTransform& list =
            platform::testing::MakeElement(world.world(), "Tier List", canvas.transform(), {0, 100, 800, 300});
        // Kept inactive while it is put together, because Awake validates the list once and would
        // refuse it before the content, sections, axis and speed are set.
        list.gameObject().SetActive(false);
        list.gameObject().AddComponent<platform::Image>();
        scrollView = list.gameObject().AddComponent<platform::ScrollRect>();
        scrollView->horizontal = shape.horizontal;
        scrollView->vertical = shape.vertical;
        // Keeps the scroll view from pulling the content back to its edges. Content 1600 wide in a
        // list 800 wide ends at x = -800, yet section 5 is scrolled to -1000.
        scrollView->movementType = platform::ScrollMovement::Unrestricted;
        content = &platform::testing::MakeElement(world.world(), "Content", list.transform(), {0, 0, 1600, 300});
        scrollView->content = content;
        auto* scroller = list.gameObject().AddComponent<PaginatedTiersScrollView>();
        scroller->content = content;
        scroller->scrollRect = scrollView;
        scroller->isHorizontal = shape.horizontal;
        scroller->isVertical = shape.vertical;
        scroller->scrollSpeed = shape.speed;
        for (int i = 0; i < shape.sections; ++i) {
            const float along = shape.spacing * static_cast<float>(i);
            // Rows run downwards, so with a spacing of 90 row 1 sits at y = -90; Validate takes
            // the absolute difference.
            const platform::Rect at = shape.vertical ? platform::Rect{0, -along, 180, 80} : platform::Rect{along, 0, 180, 300};
            scroller->sections.push_back(
                &platform::testing::MakeElement(world.world(), "Tier " + std::to_string(i), content->transform(), at));
        }
        list.gameObject().SetActive(true);
        world.Step();
        return *scroller;
    }

    // Frames until the smooth scroll ends, or -1 when it has not ended after ten seconds.
    int FramesToEnd(const PaginatedTiersScrollView& scroller) {
        // Counts only the frames stepped here; a test that stepped the world beforehand has to add
        // its own.
        for (int frames = 0; frames < 500; ++frames) {
            if (!scroller.isScrolling) return frames;
            world.Step();
        }
        return -1;
    }

    // Declared before the world, so the screen size is set before the world is built and restored
    // after it is gone.
    platform::testing::ScreenSizeScope screen;
    platform::testing::HeadlessWorld world;
    platform::ScrollRect* scrollView = nullptr;
    platform::RectTransform* content = nullptr;
};

// Section 3 is 3 * 200 = 600 units away, which takes 600 / 200 / 2 = 1.5 seconds at most; coming
// within a tenth of a section ends it sooner.
TEST_F(TierListTest, ASideways3SectionScrollTakesAtMostOneAndAHalfSecondsAndLandsExactly) {
    PaginatedTiersScrollView& scroller = MakeList({});
    EXPECT_FLOAT_EQ(scroller.sectionSize, 200);
    scroller.ScrollToSection(3);
    EXPECT_TRUE(scroller.isScrolling);
    EXPECT_TRUE(scroller.currentScroll) << "the scroll is held, so that a touch can stop it";
    EXPECT_FALSE(scrollView->enabled()) << "the finger cannot drag the list while it moves";
    world.Step(10);
    // After ten frames the content must be strictly between start and target, which rules out both
    // a jump and a standstill.
    EXPECT_LT(content->anchoredPosition.x, 0);
    EXPECT_GT(content->anchoredPosition.x, -600);
    const int frames = FramesToEnd(scroller);
    ASSERT_GE(frames, 0);
    // Adds the ten frames stepped above to those FramesToEnd counted.
    EXPECT_LE((frames + 10) * world.step(), 1.5f + 1e-4f);
    // Exact equality holds because the scroll finishes by assigning the target.
    EXPECT_EQ(content->anchoredPosition.x, -600.0f);
    EXPECT_TRUE(scrollView->enabled());
    EXPECT_FALSE(scroller.currentScroll);
}

TEST_F(TierListTest, AnUpAndDownListLandsTheSectionSevenRowsBelowTheTop) {
    PaginatedTiersScrollView& scroller = MakeList({.sections = 12, .spacing = 90, .horizontal = false, .vertical = true});
    EXPECT_FLOAT_EQ(scroller.sectionSize, 90);
    // Ten less the seven rows of lead leaves 3 rows, so the content rises by 3 * 90 = 270 while x
    // stays put.
    scroller.ScrollToSection(10);
    ASSERT_GE(FramesToEnd(scroller), 0);
    EXPECT_EQ(content->anchoredPosition.y, 3 * 90.0f);
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(TierListTest, SectionsOutsideTheListOrAScrollAlreadyRunningAreIgnored) {
    PaginatedTiersScrollView& scroller = MakeList({});
    // With eight sections the valid indices are 0 to 7, so 8 is the first one past the end.
    for (int index : {8, -1, 100}) {
        scroller.ScrollToSection(index);
        EXPECT_FALSE(scroller.isScrolling) << index;
        EXPECT_TRUE(scrollView->enabled()) << index;
        EXPECT_EQ(content->anchoredPosition.x, 0.0f) << index;
    }
    scroller.ScrollToSection(2);
    world.Step(3);
    // Asked for mid-scroll, section 7 is dropped and not queued: the content ends at 2 * 200 = 400
    // to the left, not at 1400.
    scroller.ScrollToSection(7);
    ASSERT_GE(FramesToEnd(scroller), 0);
    EXPECT_EQ(content->anchoredPosition.x, -400.0f) << "the first scroll went on to its own section";
}

// Each case breaks one requirement of Validate and names a fragment of the message expected for
// it. The scroll view must stay on throughout, since a refused list can still be dragged by hand.
TEST_F(TierListTest, AListThatCannotScrollIsRefusedAtCreationAndKeepsItsScrollView) {
    struct Case {
        const char* what;
        ListShape shape;
        const char* error;
    };
    const Case cases[] = {
        {"one section", {.sections = 1}, "needs at least two sections"},
        {"no sections", {.sections = 0}, "needs at least two sections"},
        {"no axis", {.horizontal = false}, "scrolls along no axis"},
        {"sections on one spot", {.spacing = 0}, "at the same place along its axis"},
        {"no speed", {.speed = 0}, "scroll speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an error logged by an earlier case could satisfy the check below; the
        // first two cases share the same text.
        world.log().Clear();
        PaginatedTiersScrollView& scroller = MakeList(c.shape);
        EXPECT_TRUE(world.log().Contains(platform::LogLevel::Error, c.error));
        EXPECT_FALSE(scroller.usable());
        const Vector2 before = content->anchoredPosition;
        // In the first two cases index 1 is outside the list and the range check turns it away; in
        // the other three it is the failed validation that does.
        scroller.ScrollToSection(1);
        world.Step(5);
        EXPECT_FALSE(scroller.isScrolling);
        EXPECT_TRUE(scrollView->enabled()) << "the finger keeps the list";
        EXPECT_EQ(content->anchoredPosition, before);
        // The list's parent is its canvas. It is put away before the next case adds another canvas
        // to the same world.
        scroller.gameObject().transform().parent()->gameObject().SetActive(false);
    }
}

TEST_F(TierListTest, ATouchOnTheListStopsTheScrollWhereItIsAndTheFingerDragsItFromThere) {
    PaginatedTiersScrollView& scroller = MakeList({});
    scroller.ScrollToSection(5);
    // Section 5 is 1000 units away, a scroll of up to 2.5 seconds, so it is still under way after
    // these frames.
    world.Step(20);
    ASSERT_TRUE(scroller.isScrolling);
    // The list covers y 100 to 400, so this press lands on it and reaches OnPointerDown, which
    // stops the move.
    platform::testing::MovePointer(world.world(), {400, 250}, true);
    EXPECT_FALSE(scroller.isScrolling);
    EXPECT_FALSE(scroller.currentScroll);
    EXPECT_TRUE(scrollView->enabled()) << "the scroll view is given back";
    const float stoppedAt = content->anchoredPosition.x;
    EXPECT_LT(stoppedAt, 0);
    EXPECT_GT(stoppedAt, -1000);

    // Ten moves of 10 units take the pointer from 400 to 300, and the content must follow by the
    // full 100.
    for (float x = 390; x >= 300; x -= 10) platform::testing::MovePointer(world.world(), {x, 250}, true);
    platform::testing::MovePointer(world.world(), {300, 250}, false);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, stoppedAt - 100) << "the content followed the finger";
    // Long enough for a routine that was still running to show itself by moving the content.
    world.Step(60);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, stoppedAt - 100) << "and the smooth scroll did not come back";
}

// The button takes the press, so the list's OnPointerDown does not stop the scroll. The drag does
// reach the list, whose OnBeginDrag ends the scroll, switches the scroll view on and passes it the
// start of the drag.
TEST_F(TierListTest, ADragThatStartsOnAClaimButtonAlsoStopsTheScroll) {
    PaginatedTiersScrollView& scroller = MakeList({});
    platform::RectTransform& claim =
        platform::testing::MakeElement(world.world(), "Claim", scroller.sections[1]->transform(), {20, 20, 140, 60});
    claim.gameObject().AddComponent<platform::Image>();
    auto* button = claim.gameObject().AddComponent<platform::Button>();
    int claims = 0;
    button->onClick.AddListener([&] { ++claims; });
    scroller.ScrollToSection(4);
    world.Step(5);
    ASSERT_TRUE(scroller.isScrolling);
    // Located only now, because the button travels with the content and has moved during the five
    // frames.
    const Vector2 on = platform::Locate(claim.gameObject()).screenRect().center();
    platform::testing::MovePointer(world.world(), on, true);
    EXPECT_TRUE(scroller.isScrolling) << "a press on a button is the button's";
    const float pressedAt = content->anchoredPosition.x;
    // Five moves of 8 units to the left, 40 in all, make this a drag and not a click.
    for (int i = 1; i <= 5; ++i) platform::testing::MovePointer(world.world(), on + Vector2(-8.0f * i, 0), true);
    EXPECT_FALSE(scroller.isScrolling);
    EXPECT_TRUE(scrollView->enabled());
    platform::testing::MovePointer(world.world(), on + Vector2(-40, 0), false);
    EXPECT_EQ(claims, 0) << "a drag is no claim";
    EXPECT_LT(content->anchoredPosition.x, pressedAt);
}

TEST_F(TierListTest, ClosingTheListMidScrollGivesTheScrollViewBack) {
    PaginatedTiersScrollView& scroller = MakeList({});
    scroller.ScrollToSection(6);
    world.Step(5);
    platform::GameObject& list = scroller.gameObject();
    // Deactivating the list runs OnDisable, which stops the routine and goes through Finish.
    list.SetActive(false);
    EXPECT_FALSE(scroller.isScrolling);
    EXPECT_TRUE(scrollView->enabled());
    list.SetActive(true);
    // Starts from wherever the first scroll was cut off; the target is absolute, so it still lands
    // at -400.
    scroller.ScrollToSection(2);
    ASSERT_GE(FramesToEnd(scroller), 0);
    EXPECT_EQ(content->anchoredPosition.x, -400.0f) << "and the next scroll runs";
}

} // namespace
} // namespace Orrindale
