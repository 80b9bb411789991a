/*
 * Checks the intro from two sides. StoreIntroTest loads the shipped store scene with or without
 * the completed key and follows the greeting, the message box and the handover over several
 * seconds. CutSceneEnd builds a bare eight-second cut-scene in code, so that the step length, the
 * wrap mode and the moment of the end signal can be varied. The saved key is shared between the
 * tests and read in Awake, so it is set or cleared before a cut-scene comes to life.
 */
#include "tutorial/intro/tutorial_cut_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/animation/timeline_player.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "store/seams/tutorial.h"
#include "tutorial/intro/type_writer_effect.h"

namespace {

using platform::testing::FindPath;
using Velmora::Brimstall::kTutorialCompletedKey;

// The shipped store scene, on a first game or after the tutorial.
struct StoreIntroTest : ::testing::Test {
    // Sets the key but does not clear it for a first game; the caller does that beforehand. The
    // loading sits in a void function because the fatal ASSERT macros need one, which rules out
    // the constructor.
    void Load(bool tutorialDone) {
        if (tutorialDone) platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        intro = FindPath(world.world(), "Intro Cut-Scene");
        box = FindPath(world.world(), "Intro Cut-Scene/Message Box");
        manager = FindPath(world.world(), "Tutorial");
        ASSERT_NE(intro, nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(manager, nullptr);
        timeline = intro->GetComponent<platform::TimelinePlayer>();
        ASSERT_NE(timeline, nullptr);
        greeting = platform::testing::FindAt<platform::Text>(world.world(), "Intro Cut-Scene/Message Box/Panel/Text");
        ASSERT_NE(greeting, nullptr);
    }
    // Clears the key so that a finished tutorial does not carry over into the next test.
    ~StoreIntroTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    platform::testing::HeadlessWorld world;
    platform::testing::ScreenSizeScope screen{{1280, 720}};
    platform::GameObject* intro = nullptr;
    platform::GameObject* box = nullptr;
    platform::GameObject* manager = nullptr;
    platform::TimelinePlayer* timeline = nullptr;
    platform::Text* greeting = nullptr;
};

TEST_F(StoreIntroTest, AFirstGameGreetsAfterSixTenthsAndHandsOverToTheTutorialAtTheEnd) {
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    Load(false);
    for (const auto& entry : world.log().entries())
        EXPECT_NE(entry.level, platform::LogLevel::Error) << entry.text;
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Info, "TimeLine ON"));
    EXPECT_TRUE(intro->activeSelf());
    EXPECT_FALSE(manager->activeSelf()) << "held off while the cut-scene plays";

    while (timeline->time() <= 0.6) {
        EXPECT_FALSE(box->activeInHierarchy()) << "at " << timeline->time();
        world.Step();
    }
    world.Step();
    EXPECT_TRUE(box->activeInHierarchy());
    EXPECT_EQ(greeting->text.substr(0, 1), "H");
    EXPECT_LT(greeting->text.size(), 10u) << "typed letter by letter";

    // The greeting has 94 units, so it is whole by now if the scene's delay is below about 0.07 s
    // (6.5 / 94); at the class default of 0.1 s it would need more than 9 s.
    world.StepSeconds(6.5);
    ASSERT_TRUE(intro->activeSelf());
    EXPECT_FALSE(manager->activeSelf()) << "off until the end";
    EXPECT_EQ(greeting->text, TutorialCutScene::kGreeting) << "typed whole before the end, time to read it";

    ASSERT_TRUE(world.StepUntil([&] { return !intro->activeSelf(); }, 100));
    EXPECT_FALSE(box->activeInHierarchy());
    EXPECT_TRUE(manager->activeSelf()) << "the tutorial starts";
}

TEST_F(StoreIntroTest, AfterTheTutorialNothingOfTheIntroRuns) {
    Load(true);
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_TRUE(manager->activeSelf());
    EXPECT_FALSE(world.log().Contains(platform::LogLevel::Info, "TimeLine ON"));
    world.StepSeconds(9);
    EXPECT_FALSE(box->activeInHierarchy());
    EXPECT_EQ(greeting->text, "");
    EXPECT_EQ(timeline->time(), 0);
    EXPECT_TRUE(manager->activeSelf());
}

// A cut-scene built in code, its end signal at `signalAt`.
struct CutSceneEnd {
    explicit CutSceneEnd(platform::testing::HeadlessWorld& world, float signalAt, platform::TimelineWrapMode wrap) {
        manager = world.Create("Tutorial");
        platform::GameObject* root = world.Create("Cut-Scene");
        // Built switched off, so that Awake runs after the timeline and the task manager are
        // assigned; otherwise it would find no timeline and leave the manager on.
        root->SetActive(false);
        timeline = root->AddComponent<platform::TimelinePlayer>();
        timeline->duration = 8;
        timeline->wrapMode = wrap;
        cutScene = root->AddComponent<TutorialCutScene>();
        cutScene->TimeLine = timeline;
        cutScene->taskManager = manager;
        platform::TimelineEvent end;
        end.time = signalAt;
        end.call.target = root;
        // Found by name: these strings have to match the registered type and the operation in its
        // Describe.
        end.call.component = "TutorialCutScene";
        end.call.operation = "CheckEnd";
        timeline->events.push_back(end);
        root->SetActive(true);
    }
    platform::GameObject* manager;
    platform::TimelinePlayer* timeline;
    TutorialCutScene* cutScene;
};

TEST(CutSceneEndTest, TheEndSignalEndsTheCutSceneAtAnyFrameRate) {
    // At 0.3 s the frames fall on 7.8 and 8.1, so a signal at 7.9 fires in the frame that passes
    // the end. If CheckEnd then read a looped time of 0.1, the gap of 7.9 s would make it ignore
    // the signal.
    const std::array<float, 6> steps{0.02f, 1.0f / 60, 0.033f, 0.07f, 0.19f, 0.3f};
    for (const auto wrap : {platform::TimelineWrapMode::Hold, platform::TimelineWrapMode::Loop}) {
        for (const float signalAt : {7.9f, 8.0f}) {
            for (const float step : steps) {
                platform::testing::HeadlessWorld world(step);
                platform::Preferences::DeleteKey(kTutorialCompletedKey);
                CutSceneEnd scene(world, signalAt, wrap);
                EXPECT_FALSE(scene.manager->activeSelf());
                const bool ended = world.StepUntil([&] { return !scene.timeline->gameObject().activeSelf(); }, 2000);
                EXPECT_TRUE(ended) << "step " << step << ", signal at " << signalAt << ", wrap " << static_cast<int>(wrap);
                EXPECT_TRUE(scene.manager->activeSelf());
                // The frame that reaches the end overshoots 8 s by at most one step; 1e-4 allows
                // for rounding in the summed time.
                EXPECT_LE(world.world().time().time, 8.0 + step + 1e-4) << "in the frame that reaches the end";
            }
        }
    }
}

TEST(CutSceneEndTest, CheckEndEarlierThanAFifthOfASecondBeforeTheEndDoesNothing) {
    platform::testing::HeadlessWorld world(0.02f);
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    CutSceneEnd scene(world, 7.9f, platform::TimelineWrapMode::Hold);
    // 8 - 7.7 = 0.3 s is outside the window of 0.2 s, and 8 - 7.81 = 0.19 s is inside it. The
    // world is not stepped here, so the direct calls alone decide.
    scene.timeline->SetTime(7.7);
    scene.cutScene->CheckEnd();
    EXPECT_TRUE(scene.timeline->gameObject().activeSelf());
    EXPECT_FALSE(scene.manager->activeSelf());
    scene.timeline->SetTime(7.81);
    scene.cutScene->CheckEnd();
    EXPECT_FALSE(scene.timeline->gameObject().activeSelf());
    EXPECT_TRUE(scene.manager->activeSelf());
}

} // namespace
