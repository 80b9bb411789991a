/*
 * Builds small canvases in a headless world, runs BuildDrawList over them and compares the
 * commands with numbers worked out by hand. The fixture supplies the world, an 800 by 600 screen
 * and one canvas; a case adds elements, sets their components directly and then reads the
 * commands, mostly by index, so the order in which elements are created decides which command is
 * looked at. Rects are x, y, width and height with y growing upwards, and until a case changes
 * scaleFactor one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

struct DrawListTest : ::testing::Test {
    GameObject& Element(const std::string& name, GameObject& parent, const Rect& rect) {
        return testing::MakeElement(world, name, parent.transform(), rect).gameObject();
    }
    // Names the element behind each command, so a single comparison covers what draws, in which
    // order, and what is left out.
    std::vector<std::string> Sources(const DrawList& list) {
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands) names.push_back(c.source->name());
        return names;
    }

    // Members initialise in this order: world is taken from headless, and the canvas is made in
    // that world with the screen size already in force.
    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
    Canvas& canvas = testing::MakeCanvas(world);
};

TEST_F(DrawListTest, ElementsDrawInTreeOrderInsideTheirMasks) {
    Element("Back", canvas.gameObject(), {0, 0, 800, 600}).AddComponent<Image>()->color = Color::Black();
    GameObject& panel = Element("Panel", canvas.gameObject(), {100, 100, 200, 100});
    panel.AddComponent<Image>()->color = Color::Red();
    panel.AddComponent<RectMask2D>();
    // Wider than its panel and shifted left, so it sticks out on both sides: x 50 to 450 against
    // the panel's 100 to 300.
    Element("Bar", panel, {-50, 10, 400, 20}).AddComponent<Image>();
    Element("Hidden", panel, {0, 0, 10, 10}).AddComponent<Image>();
    // Three ways of not drawing follow one another: an inactive object, a disabled component and a
    // canvas group at alpha 0. None of them may leave a command.
    testing::FindPath(world, "Canvas/Panel/Hidden")->SetActive(false);
    Element("Off", panel, {0, 0, 10, 10}).AddComponent<Image>()->SetEnabled(false);
    GameObject& faded = Element("Faded", canvas.gameObject(), {0, 0, 10, 10});
    faded.AddComponent<Image>();
    faded.AddComponent<CanvasGroup>()->alpha = 0;
    Canvas& under = testing::MakeCanvas(world, "Under");
    // Made last but sorted below the first canvas, so its Floor has to come out ahead of Back.
    under.sortingOrder = -1;
    Element("Floor", under.gameObject(), {0, 0, 800, 600}).AddComponent<Image>();

    const DrawList list = BuildDrawList(world);
    EXPECT_EQ(list.screenSize, Vector2(800, 600));
    EXPECT_EQ(Sources(list), (std::vector<std::string>{"Floor", "Back", "Panel", "Bar"}));
    const DrawCommand& bar = list.commands[3];
    EXPECT_EQ(bar.kind, DrawKind::Rect);
    // The rect stays whole, at 100 - 50 = 50 and 100 + 10 = 110. The mask shows only in clip,
    // which is the panel's own rect.
    EXPECT_EQ(bar.rect, (Rect{50, 110, 400, 20}));
    EXPECT_EQ(bar.clip, (Rect{100, 100, 200, 100}));
    EXPECT_EQ(list.commands[1].clip, (Rect{0, 0, 800, 600}));
}

TEST_F(DrawListTest, FilledImagesCutLinearFillsAndPassRadialOnes) {
    Sprite sprite;
    sprite.uv = {0, 0, 0.5f, 1};
    auto* left = Element("Left", canvas.gameObject(), {0, 0, 200, 20}).AddComponent<Image>();
    left->type = ImageType::Filled;
    left->fillAmount = 0.25f;
    left->sprite = &sprite;
    auto* top = Element("Top", canvas.gameObject(), {0, 100, 20, 200}).AddComponent<Image>();
    top->type = ImageType::Filled;
    top->fillMethod = FillMethod::Vertical;
    top->fillOrigin = 1;
    top->fillAmount = 0.5f;
    auto* ring = Element("Ring", canvas.gameObject(), {300, 300, 64, 64}).AddComponent<Image>();
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 1.5f;
    auto* empty = Element("Empty", canvas.gameObject(), {0, 0, 10, 10}).AddComponent<Image>();
    empty->type = ImageType::Filled;
    empty->fillAmount = 0;

    const DrawList list = BuildDrawList(world);
    // An assertion rather than an expectation, because the lines below index into the list. A fill
    // of 0 gives no command at all, so Empty is missing.
    ASSERT_EQ(Sources(list), (std::vector<std::string>{"Left", "Top", "Ring"}));
    EXPECT_EQ(list.commands[0].kind, DrawKind::Image);
    // 200 * 0.25 leaves 50 pixels from the left. The uv shrinks by the same share, 0.5 * 0.25 =
    // 0.125, so the picture is cut and not squeezed.
    EXPECT_EQ(list.commands[0].rect, (Rect{0, 0, 50, 20}));
    EXPECT_EQ(list.commands[0].uv, (Rect{0, 0, 0.125f, 1})) << "a quarter of the sprite's half";
    // The element spans y 100 to 300, so its upper half starts at 200. It has no sprite, and the
    // uv is cut from the full 0 to 1 range.
    EXPECT_EQ(list.commands[1].rect, (Rect{0, 200, 20, 100})) << "the top half";
    EXPECT_EQ(list.commands[1].uv, (Rect{0, 0.5f, 1, 0.5f}));
    // A smaller rect cannot express a radial fill, so the rect stays whole and the amount and
    // origin travel with the command.
    EXPECT_TRUE(list.commands[2].radial);
    EXPECT_EQ(list.commands[2].fillAmount, 1) << "clamped";
    EXPECT_EQ(list.commands[2].fillOrigin, 2);
    EXPECT_EQ(list.commands[2].rect, (Rect{300, 300, 64, 64}));
}

TEST_F(DrawListTest, TextRunsCarryTheirStyleAndPlace) {
    auto* label = Element("Total", canvas.gameObject(), {10, 250, 300, 40}).AddComponent<Text>();
    label->text = "Total: <b>$4.35</b>";
    label->fontSize = 20;
    Sprite box;
    box.setName("box");
    auto* quantity = Element("Quantity", canvas.gameObject(), {10, 100, 300, 40}).AddComponent<Text>();
    quantity->text = "<sprite name=\"box\"> 9 pcs<sprite=3>";
    quantity->fontSize = 20;
    quantity->sprites = {&box};
    quantity->alignment = TextAnchor::LowerRight;

    DrawList list = BuildDrawList(world);
    ASSERT_EQ(list.commands.size(), 4u);
    // Estimated metrics: half an em a character (bold 0.55), lines 1.2 em.
    EXPECT_EQ(list.commands[0].text, "Total: ");
    // Seven characters at 10 make 70. The line hangs from the top of the element: 250 + 40 - 24 =
    // 266.
    EXPECT_EQ(list.commands[0].rect, (Rect{10, 266, 70, 24}));
    EXPECT_FALSE(list.commands[0].bold);
    EXPECT_EQ(list.commands[1].text, "$4.35");
    // Starts where the first run ends, 10 + 70 = 80; five bold characters at 11 make 55.
    EXPECT_EQ(list.commands[1].rect, (Rect{80, 266, 55, 24}));
    EXPECT_TRUE(list.commands[1].bold);
    EXPECT_EQ(list.commands[1].fontSize, 20);
    // Right-aligned: 20 (sprite) + 60 (" 9 pcs") + 20 (missing sprite keeps its room).
    EXPECT_EQ(list.commands[2].kind, DrawKind::Image);
    EXPECT_EQ(list.commands[2].sprite, &box);
    // The line is 100 wide and ends at 310, so it starts at 210. The missing sprite counts in that
    // width but adds no command, which keeps the total at four.
    EXPECT_EQ(list.commands[2].rect, (Rect{210, 100, 20, 20}));
    EXPECT_EQ(list.commands[3].text, " 9 pcs");
    EXPECT_EQ(list.commands[3].rect.x, 230);

    canvas.scaleFactor = 2;
    // Refilling must replace the old commands: were the new ones appended, index 1 would still
    // hold the unscaled run.
    BuildDrawList(world, list);
    EXPECT_EQ(list.commands[1].fontSize, 40);
    EXPECT_EQ(list.commands[1].rect, (Rect{160, 532, 110, 48}));
}

TEST_F(DrawListTest, AFixedAdvanceReachesTheDrawingAsLaidOut) {
    auto* clock = Element("Clock", canvas.gameObject(), {0, 0, 400, 40}).AddComponent<Text>();
    clock->text = "<mspace=0.7em>Day 1, 08:07 AM";
    clock->fontSize = 20;
    clock->alignment = TextAnchor::MiddleCenter;
    canvas.scaleFactor = 2;

    DrawList list = BuildDrawList(world);
    ASSERT_EQ(list.commands.size(), 1u);
    // Fifteen characters at 14 units each, centred, twice the pixels: the renderer draws one
    // glyph in each 28-pixel cell, so what shows is centred as measured.
    EXPECT_FLOAT_EQ(list.commands[0].monospace, 28);
    EXPECT_FLOAT_EQ(list.commands[0].rect.width, 15 * 28);
    EXPECT_FLOAT_EQ(list.commands[0].rect.center().x, 400);
}

TEST_F(DrawListTest, WrappedTextBreaksAtSpacesAndInsideLongWords) {
    auto* label = Element("Note", canvas.gameObject(), {0, 0, 100, 100}).AddComponent<Text>();
    label->fontSize = 10;  // five px a character: twenty fit on a line
    label->text = "Requires Level 12 to unlock\nABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const DrawList list = BuildDrawList(world);
    std::vector<std::string> lines;
    for (const DrawCommand& c : list.commands) lines.push_back(c.text);
    // The first line is exactly 20 characters, so a line may fill the width completely, and the
    // space at the break is dropped. The 26 letters offer no space and are cut after 20.
    EXPECT_EQ(lines, (std::vector<std::string>{"Requires Level 12 to", "unlock", "ABCDEFGHIJKLMNOPQRST", "UVWXYZ"}));
    // The first paragraph has 27 characters, 27 * 5 = 135, so the width passed in does not cap the
    // result. It does decide the wrapping: 4 lines * 12 = 48.
    EXPECT_EQ(label->PreferredSize(100), Vector2(135, 48)) << "widest line unwrapped, height of four lines";
}

} // namespace
} // namespace platform
