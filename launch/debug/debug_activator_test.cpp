/*
 * Drives the switch with taps at screen positions and checks three results: the console's
 * visibility, the stored key and the preference file on disk. The fixture builds a canvas with one
 * label in a headless world, and each test places its own switch there before pressing. A later
 * run is played by a second world that is given the first one's file.
 */
#include "launch/debug/debug_activator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/console/log_console.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"

namespace Velmora::Brimstall {
namespace {

namespace ui = platform::testing;

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A version label carrying the switch, pressed through the real pointer path.
struct DebugActivatorTest : ::testing::Test {
    // Console visibility belongs to the process and not to the world, so it is cleared before and
    // after each test.
    DebugActivatorTest() { platform::LogConsole::SetVisible(false); }
    ~DebugActivatorTest() override { platform::LogConsole::SetVisible(false); }

    Debug_Activator& MakeSwitch(platform::testing::HeadlessWorld& in) {
        platform::Canvas& canvas = ui::MakeCanvas(in.world(), "Menu");
        platform::GameObject& label = ui::MakeElement(in.world(), "Version", canvas.transform(), {700, 10, 90, 30}).gameObject();
        label.AddComponent<platform::Image>();
        return *label.AddComponent<Debug_Activator>();
    }
    void Press(int times) {
        // The tap lands in the middle of the label: 700 + 90 / 2 = 745 across and 10 + 30 / 2 = 25
        // down.
        for (int i = 0; i < times; ++i) ui::TapAt(world.world(), {745, 25});
    }
    bool Stored() { return platform::Preferences::HasKey(Debug_Activator::kActiveKey); }

    platform::testing::HeadlessWorld world;
    ui::ScreenSizeScope screen{{800, 600}};
};

TEST_F(DebugActivatorTest, OnePressShortOfTheCountChangesNothing) {
    Debug_Activator& button = MakeSwitch(world);
    Press(button.pressesToSwitch - 1);
    EXPECT_EQ(button.pressCount(), button.pressesToSwitch - 1);
    EXPECT_FALSE(platform::LogConsole::visible());
    EXPECT_FALSE(Stored());
    // Short of the count the switch only reads preferences, so nothing may have created the file.
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / platform::Preferences::kFileName));
}

TEST_F(DebugActivatorTest, TheLastPressSwitchesTheConsoleOnAndWritesTheKeyToTheFileAtOnce) {
    Debug_Activator& button = MakeSwitch(world);
    EXPECT_EQ(button.pressesToSwitch, 7);
    Press(7);
    EXPECT_TRUE(platform::LogConsole::visible());
    EXPECT_EQ(platform::Preferences::GetInt(Debug_Activator::kActiveKey), 1);
    EXPECT_NE(FileText(world.dataFolder() / platform::Preferences::kFileName).find("ActiveDebuger"), std::string::npos)
        << "on disk before any quit";
    Press(3);
    EXPECT_TRUE(platform::LogConsole::visible()) << "later presses never switch it off";
}

TEST_F(DebugActivatorTest, TheCountStartsAgainWithEachNewSwitch) {
    Debug_Activator& first = MakeSwitch(world);
    Press(6);
    world.world().Destroy(&first.gameObject());
    world.Step();
    Debug_Activator& again = MakeSwitch(world);
    EXPECT_EQ(again.pressCount(), 0);
    // Six presses went to the first switch; if the count carried over, this one would be the
    // seventh and show the console.
    Press(1);
    EXPECT_FALSE(platform::LogConsole::visible());
}

// The next run: a new world reads the preference file the first one wrote.
TEST_F(DebugActivatorTest, OnceStoredTheConsoleIsOnFromTheCreationOfASwitchInALaterRun) {
    MakeSwitch(world);
    Press(7);
    const std::string written = FileText(world.dataFolder() / platform::Preferences::kFileName);
    // Without this the console would still be on from the first run and the last check would prove
    // nothing.
    platform::LogConsole::SetVisible(false);

    platform::testing::HeadlessWorld later;
    // The file has to be in place before the switch is made, because Awake is where the key is
    // read.
    std::ofstream(later.dataFolder() / platform::Preferences::kFileName) << written;
    MakeSwitch(later);
    EXPECT_TRUE(platform::LogConsole::visible()) << "without a press";
}

} // namespace
} // namespace Velmora::Brimstall
