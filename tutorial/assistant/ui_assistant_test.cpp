/*
 * Taps the assistant in the shipped store scene and follows its label, its sound and its writer.
 * The fixture clears the tutorial's completed key, loads the scene and steps until the intro has
 * opened the message box, because the assistant sits inside that box. One test goes through clicks
 * and frames; the other calls Talk directly and does not step the world between picks.
 */
#include "tutorial/assistant/ui_assistant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/seams/tutorial.h"

namespace {

using platform::testing::FindPath;
constexpr const char* kAssistant = "Intro Cut-Scene/Message Box/Panel/Assistant";

bool IsALine(const std::string& text) {
    return std::find(UI_Assistant::kLines.begin(), UI_Assistant::kLines.end(), text) != UI_Assistant::kLines.end();
}

// The assistant bubble on the intro's message box of the shipped store scene, on a first game.
struct AssistantTest : ::testing::Test {
    AssistantTest() {
        // The key has to go before the scene loads: TutorialCutScene reads it in Awake and would
        // otherwise switch the intro off.
        platform::Preferences::DeleteKey(Velmora::Brimstall::kTutorialCompletedKey);
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        EXPECT_TRUE(world.StepUntil([&] { return FindPath(world.world(), kAssistant)->activeInHierarchy(); }, 200));
        assistant = platform::testing::FindAt<UI_Assistant>(world.world(), kAssistant);
    }

    platform::testing::HeadlessWorld world;
    platform::testing::ScreenSizeScope screen{{1280, 720}};
    UI_Assistant* assistant = nullptr;
};

TEST_F(AssistantTest, ATapTypesALineWhileTalkingAndASecondTapFinishesItAtOnce) {
    ASSERT_NE(assistant, nullptr);
    platform::Text* text = assistant->messageText.get();
    platform::AudioSource* sound = assistant->talkingAudioSource.get();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(sound, nullptr);
    auto* bubble = platform::testing::FindAt<platform::Button>(world.world(), "Intro Cut-Scene/Message Box/Panel/Assistant/message");
    ASSERT_NE(bubble, nullptr);

    ASSERT_TRUE(platform::testing::Click(*bubble)) << "the bubble takes the tap";
    ASSERT_NE(assistant->textWriterSingle, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    // The shortest line, "Hey there!", takes 10 * 0.02 = 0.2 s, so one short frame leaves the line
    // unfinished whichever was picked.
    world.Step();
    ASSERT_TRUE(assistant->textWriterSingle->IsActive());
    EXPECT_TRUE(IsALine(platform::VisibleText(text->text))) << "the whole line holds its place: " << text->text;
    EXPECT_NE(text->text.find("<color=#00000000>"), std::string::npos);

    ASSERT_TRUE(platform::testing::Click(*bubble));
    EXPECT_TRUE(IsALine(text->text)) << "shown whole at once: " << text->text;
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(assistant->textWriterSingle->IsActive());

    ASSERT_TRUE(platform::testing::Click(*bubble)) << "the next tap starts a new line";
    EXPECT_TRUE(assistant->textWriterSingle->IsActive());
    EXPECT_TRUE(sound->isPlaying());
    // The longest line has 69 units and needs about 1.4 s, which the limit of 200 frames has to
    // cover.
    ASSERT_TRUE(world.StepUntil([&] { return !assistant->textWriterSingle->IsActive(); }, 200));
    EXPECT_TRUE(IsALine(platform::VisibleText(text->text)));
    EXPECT_FALSE(sound->isPlaying()) << "the talking stops with the line";
}

TEST_F(AssistantTest, EveryLineComesUp) {
    ASSERT_NE(assistant, nullptr);
    std::vector<std::string> seen;
    // With five equally likely lines, 60 picks miss a given one with a chance of 0.8 to the power
    // of 60, roughly 1 in 650,000.
    for (int tap = 0; tap < 60; ++tap) {
        assistant->Talk();
        // Finishing the line here makes the next Talk pick a new one instead of completing this
        // one.
        assistant->textWriterSingle->WriteAllAndDestroy();
        seen.push_back(assistant->messageText->text);
    }
    for (std::string_view line : UI_Assistant::kLines)
        EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << line;
}

} // namespace
