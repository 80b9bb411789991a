/*
 * Checks, in the headless "Store" scene, a chat bubble raised through UIManager for a bare speaker
 * object: its place among the HUD's children, its text, its lifetime and where it lands on screen.
 * The tests hold the bubble by Handle, which turns false once the object is destroyed, so a false
 * handle is how they see it go.
 */
#include "store/customers/chat_bubble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/placement.h"
#include "platform/ui/ui_testing.h"
#include "platform/ui/text.h"
#include "store/hud/ui_manager.h"
#include "store/seams/testing/tutorial_done.h"

namespace Velmora::Brimstall {
namespace {

struct ChatBubbleTest : ::testing::Test {
    void SetUp() override {
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        world.Step();
        speaker = world.Create("Speaker");
        speaker->transform().SetPosition({0, 0, 0});
    }
    // UIManager::Instance comes from the loaded scene, so this works only after SetUp.
    ChatBubble* Say(const std::string& line) { return UIManager::Instance->ShowChatBubble(line, speaker->transform()); }

    platform::testing::HeadlessWorld world;
    ::Velmora::Brimstall::testing::TutorialDone tutorialDone;
    platform::GameObject* speaker = nullptr;
};

TEST_F(ChatBubbleTest, ABubbleSitsBehindTheHudShowsItsLineAndGoesAfterItsTime) {
    platform::Handle<ChatBubble> bubble = Say("Too dear!");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(bubble->gameObject().GetComponentInChildren<platform::Text>()->text, "Too dear!");
    // With showTime at 3, the bubble is looked at after 2.9 seconds and again after 3.1.
    world.StepSeconds(bubble->showTime - 0.1);
    EXPECT_TRUE(bubble);
    world.StepSeconds(0.2);
    EXPECT_FALSE(bubble);
}

TEST_F(ChatBubbleTest, ABubbleGoesWithItsSpeaker) {
    platform::Handle<ChatBubble> bubble = Say("Hello");
    ASSERT_TRUE(bubble);
    world.world().Destroy(speaker);
    world.Step(2);
    EXPECT_FALSE(bubble);
}

TEST_F(ChatBubbleTest, ABubbleStaysWholeOnScreenAndOffTheClock) {
    const platform::testing::ScreenSizeScope screen{{1280, 720}};
    const platform::Rect whole{0, 0, 1280, 720};
    const platform::Rect clock = platform::Locate(*platform::testing::FindPath(world.world(), "HUD/Day Time")).screenRect();
    struct Case {
        const char* where;
        platform::Vector2 head;
    };
    for (const Case& c : std::vector<Case>{{"in the middle", {640, 360}},
                                          {"beyond the left edge", {-400, 300}},
                                          {"beyond the right edge", {1700, 300}},
                                          {"above the top", {900, 1000}},
                                          {"below the bottom", {100, -300}},
                                          {"on the clock", {640, 690}}}) {
        SCOPED_TRACE(c.where);
        const platform::Camera& camera = *platform::Camera::main();
        const platform::Ray ray = camera.ScreenPointToRay(platform::Vector3(c.head, 0));
        // The speaker goes 6 units along the ray through `head` and then 2 units down, so the
        // point 2 units above it projects to exactly that screen position.
        speaker->transform().SetPosition(ray.origin + ray.direction * 6.0f - platform::Vector3(0, 2, 0));
        platform::Handle<ChatBubble> bubble = Say("Where is the milk?");
        ASSERT_TRUE(bubble);
        world.Step();
        const platform::Rect shown = platform::Locate(bubble->gameObject()).screenRect();
        // Clipping to the screen leaves the rectangle unchanged only if it was wholly inside.
        EXPECT_EQ(shown.Intersect(whole), shown) << shown;
        EXPECT_TRUE(shown.Intersect(clock).empty()) << shown << " against the clock at " << clock;
        if (std::string(c.where) == "in the middle") {
            EXPECT_NEAR(shown.center().x, 640, 1) << "a bubble with room stays over its speaker";
            // The bubble is centred across on the point, but it is its y edge, not its centre,
            // that sits there.
            EXPECT_NEAR(shown.y, 360, 1);
        }
        // Clears this case's bubble before the next one is raised.
        world.world().Destroy(&bubble->gameObject());
        world.Step();
    }
}

} // namespace
} // namespace Velmora::Brimstall
