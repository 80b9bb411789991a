/*
 * Checks the fade's geometry and its effect on clicks. The first test calls Cover directly and
 * compares areas; the second builds a canvas with two buttons under a fade, clicks both, and then
 * measures what the fade drew.
 */
#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/spotlight.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

float Area(const std::vector<Rect>& cells) {
    float sum = 0;
    for (const Rect& r : cells) sum += r.width * r.height;
    return sum;
}

TEST(Spotlight, TheFadeCoversAllButItsCutOuts) {
    const Rect screen{0, 0, 100, 50};
    // Each case pairs holes with the area left of 100 * 50 = 5000. In the third, the holes share x
    // 20 to 30 and y 15 to 20, so 50 is added back; in the fourth, only 10 by 10 of the hole is on
    // screen.
    const std::vector<std::pair<std::vector<Rect>, float>> cases{
        {{}, 5000},
        {{{10, 10, 20, 10}}, 5000 - 200},
        {{{10, 10, 20, 10}, {20, 15, 20, 10}}, 5000 - 200 - 200 + 50},  // overlapping cut-outs
        {{{90, 40, 30, 30}}, 5000 - 100},                                 // reaching off screen
    };
    for (const auto& [holes, area] : cases) {
        const auto cells = SpotlightFade::Cover(screen, holes);
        EXPECT_FLOAT_EQ(Area(cells), area) << holes.size();
        // The sum alone would not notice a cell in the wrong place, so each cell must also miss
        // each hole.
        for (const Rect& cell : cells) {
            for (const Rect& hole : holes) EXPECT_TRUE(cell.Intersect(hole).empty());
        }
    }
}

TEST(Spotlight, TapsGoThroughTheCutOutOnlyToTheHighlightedButton) {
    testing::HeadlessWorld world;
    testing::ScreenSizeScope screen({400, 300});
    Canvas& canvas = testing::MakeCanvas(world.world());
    RectTransform& highlighted = testing::MakeElement(world.world(), "Highlighted", canvas.transform(), {20, 20, 60, 30});
    RectTransform& other = testing::MakeElement(world.world(), "Other", canvas.transform(), {200, 20, 60, 30});
    // Both buttons share the counter, so a final count of 1 shows that the second one stayed
    // silent.
    int clicks = 0;
    for (RectTransform* r : {&highlighted, &other}) {
        r->gameObject().AddComponent<Image>();
        r->gameObject().AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    }
    highlighted.gameObject().AddComponent<SpotlightHighlight>()->padding = 4;
    // The fade is made after the buttons and spans the whole screen; the refused click below
    // depends on it lying over them.
    RectTransform& fade = testing::MakeElement(world.world(), "Fade", canvas.transform(), {0, 0, 400, 300});
    fade.gameObject().AddComponent<SpotlightFade>()->color = {0, 0, 0, 0.7f};
    world.Step();

    EXPECT_TRUE(testing::Click(*highlighted.gameObject().GetComponent<Button>()));
    EXPECT_FALSE(testing::Click(*other.gameObject().GetComponent<Button>())) << "the fade takes it";
    EXPECT_EQ(clicks, 1);

    const DrawList list = BuildDrawList(world.world());
    float fadeArea = 0;
    for (const DrawCommand& c : list.commands) {
        if (c.source == &fade.gameObject()) fadeArea += c.rect.width * c.rect.height;
    }
    // Padding 4 grows the 60 by 30 button to a 68 by 38 hole, which leaves 120000 - 2584 = 117416.
    // Filtering by source keeps the button images out of the sum.
    EXPECT_FLOAT_EQ(fadeArea, 400 * 300 - 68 * 38);
}

} // namespace
} // namespace platform
