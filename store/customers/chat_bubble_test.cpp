#include "store/customers/chat_bubble.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "store/hud/ui_manager.h"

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
    ChatBubble* Say(const std::string& line) { return UIManager::Instance->ShowChatBubble(line, speaker->transform()); }

    platform::testing::HeadlessWorld world;
    platform::GameObject* speaker = nullptr;
};

TEST_F(ChatBubbleTest, ABubbleSitsBehindTheHudShowsItsLineAndGoesAfterItsTime) {
    platform::Handle<ChatBubble> bubble = Say("Too dear!");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(bubble->gameObject().GetComponentInChildren<platform::Text>()->text, "Too dear!");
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

} // namespace
} // namespace Velmora::Brimstall
