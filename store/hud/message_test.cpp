/*
 * Checks the message line's text, colour tag and fade timing against a world stepped by hand.
 * AlphaAt moves the clock to a given moment and reads the group's alpha, so the tests read as
 * timelines measured from the start. With the default time a line is full at 0.5 seconds, begins
 * to fade at 2.5 and is gone at 3.0.
 */
#include "store/hud/message.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"

namespace Velmora::Brimstall {
namespace {

struct MessageTest : ::testing::Test {
    MessageTest() {
        platform::Canvas& canvas = platform::testing::MakeCanvas(world.world());
        platform::GameObject* line = world.Create("Message", &canvas.transform());
        group = line->AddComponent<platform::CanvasGroup>();
        label = world.Create("Label", &line->transform())->AddComponent<platform::Text>();
        label->text = "left over from the scene";
        // Added after the group and the label, because Awake looks both up once. The leftover text
        // set above lets the first test see that Awake clears it.
        message = line->AddComponent<Message>();
    }
    // Alpha after stepping to `seconds` since the test began.
    float AlphaAt(double seconds) {
        // Steps by the difference to the current time, so moments must be asked for in rising
        // order. Asking for the same one twice steps by zero.
        world.StepSeconds(seconds - world.world().time().time);
        return group->alpha;
    }

    platform::testing::HeadlessWorld world;
    platform::CanvasGroup* group = nullptr;
    platform::Text* label = nullptr;
    Message* message = nullptr;
};

TEST_F(MessageTest, StartsTransparentAndEmpty) {
    EXPECT_EQ(message->canvasGroup.get(), group);
    EXPECT_EQ(message->messageText.get(), label);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(label->text, "");
}

TEST_F(MessageTest, TheTagCarriesTheColourAsEightUpperCaseDigits) {
    struct Case {
        platform::Color color;
        const char* tag;
    };
    // Some of the sums: 0.92156863 * 255 is 235, or EB, and 0.015686275 * 255 is 4, or 04, with
    // its leading zero. The last case goes out of range on both sides, and 2 and -1 are clamped to
    // FF and 00.
    const Case cases[] = {
        {platform::Color::White(), "<color=#FFFFFFFF>"},
        {{1, 0, 0, 1}, "<color=#FF0000FF>"},
        {{1, 0, 0, 0.5f}, "<color=#FF000080>"},
        {{0, 1, 0, 1}, "<color=#00FF00FF>"},
        {{1, 0.92156863f, 0.015686275f, 1}, "<color=#FFEB04FF>"},
        {{2, -1, 0, 1}, "<color=#FF0000FF>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Message::ColorTag(c.color), c.tag);

    message->Log("Level Up!", {1, 0.92156863f, 0.015686275f, 1}, 2);
    EXPECT_EQ(label->text, "<color=#FFEB04FF>Level Up!") << "no closing tag";
    message->Log("Shelf is full!");
    EXPECT_EQ(label->text, "<color=#FFFFFFFF>Shelf is full!") << "white when no colour is given";
}

TEST_F(MessageTest, ALineFadesInForHalfASecondStaysTwoAndFadesOutForHalf) {
    message->Log("Level Up!");
    EXPECT_GT(AlphaAt(0.26), 0.0f);
    EXPECT_LT(AlphaAt(0.26), 1.0f);
    EXPECT_EQ(AlphaAt(0.5), 1.0f);
    EXPECT_EQ(AlphaAt(1.5), 1.0f);
    EXPECT_EQ(AlphaAt(2.5), 1.0f);
    EXPECT_LT(AlphaAt(2.76), 1.0f);
    EXPECT_EQ(AlphaAt(3.0), 0.0f);
    EXPECT_EQ(label->text, "<color=#FFFFFFFF>Level Up!") << "the text stays, only invisible";
}

TEST_F(MessageTest, ASecondLineReplacesTheFirstAndItsFadeOutNeverRuns) {
    message->Log("A");
    // At 2.2 the first line is still fully visible, with its fade-out due at 2.5. The second line
    // therefore has to cancel a fade that is already waiting.
    AlphaAt(2.2);
    message->Log("B", platform::Color::Red(), 2);
    EXPECT_EQ(label->text, "<color=#FF0000FF>B");
    EXPECT_EQ(AlphaAt(3.0), 1.0f) << "A would be gone by now";
    EXPECT_EQ(AlphaAt(4.6), 1.0f) << "B holds until 2.2 + 0.5 + 2";
    // B's fade-out runs from 4.7 to 5.2.
    EXPECT_EQ(AlphaAt(5.3), 0.0f);
}

TEST_F(MessageTest, ANewLineFadesInFromWhereTheOldOneHadGot) {
    message->Log("A");
    // The fade-out runs from 2.5 to 3.0, so 2.8 falls in the middle of it.
    const float fading = AlphaAt(2.8);
    ASSERT_GT(fading, 0.0f);
    ASSERT_LT(fading, 1.0f);
    message->Log("B");
    world.Step();
    EXPECT_GT(group->alpha, fading) << "rising again, not from 0";
}

TEST_F(MessageTest, ALineWithNoTimeFadesStraightOut) {
    // With no holding time the fade-out follows the fade-in directly, from 0.5 to 1.0.
    message->Log("x", platform::Color::White(), 0);
    EXPECT_EQ(AlphaAt(0.5), 1.0f);
    EXPECT_LT(AlphaAt(0.6), 1.0f);
    EXPECT_EQ(AlphaAt(1.0), 0.0f);
}

} // namespace
} // namespace Velmora::Brimstall
