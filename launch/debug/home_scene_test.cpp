// The shipped home scene, run headless. It lives with the launch library's tests because the
// scene holds launch parts (the console switch) beside the store's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/debug/debug_activator.h"
#include "platform/animation/timeline_player.h"
#include "platform/console/log_console.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_testing.h"
#include "store/menu/main_menu.h"
#include "store/seams/scene_requests.h"
#include "store/seams/tutorial.h"

namespace Velmora::Brimstall {
namespace {

namespace ui = platform::testing;

// Stands where the scene loader registers, and notes what it is asked.
class HomeLoaderNotes : public platform::Component, public ISceneRequests {
public:
    // Each request becomes a line of text, so one comparison checks the kind of call, the index
    // and the number of calls.
    void LoadSceneNo(int buildIndex) override { calls.push_back("load " + std::to_string(buildIndex)); }
    void LoadSceneNoWithContinue(int buildIndex) override {
        calls.push_back("load with continue " + std::to_string(buildIndex));
    }
    std::vector<std::string> calls;
};

struct HomeSceneTest : ::testing::Test {
    HomeSceneTest() { platform::LogConsole::SetVisible(false); }
    ~HomeSceneTest() override { platform::LogConsole::SetVisible(false); }

    // A test that depends on a stored preference sets it before calling this, so the scene finds
    // it from its first frame.
    void LoadHome() {
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Home"));
        EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
        // After the load: a loader that the scene brings along would take the seam first.
        platform::GameObject* launch = world.Create("Launch");
        world.world().DontDestroyOnLoad(*launch);
        loader = launch->AddComponent<HomeLoaderNotes>();
        ISceneRequests::Register(*loader);
        intro = ui::FindAt<platform::TimelinePlayer>(world.world(), "Intro");
        // Play is looked up even while the intro keeps it inactive, so the pointer can be held
        // from here on and its state watched.
        play = ui::FindPath(world.world(), "Main Menu/Play");
        ASSERT_TRUE(intro && play);
    }
    // Returns the position by value, so a test can keep one reading and compare it with a later
    // one.
    platform::Vector3 CameraAt() { return platform::Camera::main(world.world())->transform().position(); }

    platform::testing::HeadlessWorld world;
    ui::ScreenSizeScope screen{{1280, 720}};
    HomeLoaderNotes* loader = nullptr;
    platform::TimelinePlayer* intro = nullptr;
    platform::GameObject* play = nullptr;
};

TEST_F(HomeSceneTest, AFirstGameSeesTheIntroDownTheStreetThenPlayOpensTheStoreOnce) {
    LoadHome();
    world.Step();
    EXPECT_FALSE(play->activeInHierarchy());
    const platform::Vector3 start = CameraAt();
    ASSERT_TRUE(world.StepUntil([&] { return play->activeInHierarchy(); }, 2000));
    // The two bounds pin the moment Play appears: after the intro passes the menu's threshold, and
    // no more than 0.1 s late, which leaves room for the length of a frame.
    EXPECT_GT(intro->time(), MainMenu::kIntroBeforePlay);
    EXPECT_LT(intro->time(), MainMenu::kIntroBeforePlay + 0.1);
    EXPECT_GT(platform::Distance(start, CameraAt()), 10.0f) << "the camera travels along the street";

    auto* button = play->GetComponent<platform::Button>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(ui::Click(*button));
    // The button takes both clicks, yet only one request is noted, so it is the menu that drops
    // the second.
    EXPECT_TRUE(ui::Click(*button));
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"load with continue 2"}));
}

TEST_F(HomeSceneTest, WithTheTutorialDoneTheMenuIsReadyAtOnceOverTheStorefront) {
    // Stored before the load, because the menu has to find the tutorial done when it decides
    // whether to play the intro.
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    LoadHome();
    world.Step(2);
    EXPECT_TRUE(play->activeInHierarchy());
    EXPECT_FALSE(intro->gameObject().activeSelf());
    const platform::Vector3 rest = CameraAt();
    // A running intro would move the camera in these three seconds, as the first test shows, so an
    // equal position means it is not playing.
    world.StepSeconds(3);
    EXPECT_EQ(CameraAt(), rest) << "the camera rests where the intro would end";
}

TEST_F(HomeSceneTest, SevenTapsOnTheVersionLabelOpenTheLogConsole) {
    LoadHome();
    // The menu's fade catches taps for the first 2 s of the scene; the extra 0.1 s gets past it.
    world.StepSeconds(2.1);
    auto* version = ui::FindAt<Debug_Activator>(world.world(), "Main Menu/Version");
    ASSERT_TRUE(version);
    // Six clicks are one short of the default of seven, so this also fails if the shipped label
    // carries a smaller count.
    for (int i = 0; i < 6; ++i) ui::Click(*version);
    EXPECT_FALSE(platform::LogConsole::visible());
    ui::Click(*version);
    EXPECT_TRUE(platform::LogConsole::visible());
    EXPECT_EQ(platform::Preferences::GetInt(Debug_Activator::kActiveKey), 1);
}

} // namespace
} // namespace Velmora::Brimstall
