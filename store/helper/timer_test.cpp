/*
 * Steps a headless world in 0.05-second frames and reads the label: it stays "-" until the first
 * showTime, 0.1 seconds after the start, and then gains one each second.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"
#include "store/helper/timer.h"

namespace {

TEST(SecondsLabel, ShowsTheWholeSecondsCountedFirstAfterATenthThenEverySecond) {
    platform::testing::HeadlessWorld world(0.05f);
    platform::GameObject* label = world.Create("Seconds");
    auto* text = label->AddComponent<platform::Text>();
    text->text = "-";
    label->AddComponent<timer>();
    world.StepSeconds(0.05);
    EXPECT_EQ(text->text, "-");
    for (const char* shown : {"0", "1", "2"}) {
        world.StepSeconds(shown[0] == '0' ? 0.1 : 1.0);
        EXPECT_EQ(text->text, shown);
    }
}

} // namespace
