/*
 * Checks the hint line on a small canvas: that it wakes up hidden, that it shows and hides, and
 * what the stored setting changes.
 */
#include "store/hud/interact_message.h"

#include <gtest/gtest.h>

#include "platform/services/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"

namespace Velmora::Brimstall {
namespace {

struct InteractMessageTest : ::testing::Test {
    InteractMessageTest() {
        // Stored settings could come from an earlier test. The first test relies on the key being
        // absent, so everything is cleared before and after.
        platform::Preferences::DeleteAll();
        platform::Canvas& canvas = platform::testing::MakeCanvas(world.world());
        line = world.Create("Hint", &canvas.transform());
        label = world.Create("Label", &line->transform())->AddComponent<platform::Text>();
        // Added last, because Awake looks for the label once and would not find one created later.
        hint = line->AddComponent<InteractMessage>();
    }
    ~InteractMessageTest() override { platform::Preferences::DeleteAll(); }

    platform::testing::HeadlessWorld world;
    platform::GameObject* line = nullptr;
    platform::Text* label = nullptr;
    InteractMessage* hint = nullptr;
};

TEST_F(InteractMessageTest, StartsHiddenAndShowsWhileHintsAreOn) {
    EXPECT_EQ(hint->messageText.get(), label);
    EXPECT_FALSE(line->activeSelf());
    hint->Display("Tap to pick up this box");
    EXPECT_TRUE(line->activeSelf()) << "hints are on while the setting is absent";
    EXPECT_EQ(label->text, "Tap to pick up this box");
    hint->Hide();
    EXPECT_FALSE(line->activeSelf());
    EXPECT_EQ(label->text, "Tap to pick up this box") << "hiding keeps the text";
}

TEST_F(InteractMessageTest, WithHintsOffNothingChanges) {
    hint->Display("y");
    platform::Preferences::SetInt(InteractMessage::kDisplayKey, 0);
    hint->Display("x");
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(label->text, "y") << "a line already shown keeps its old text";
    // Hide does not look at the setting, so a line shown earlier can still be removed with hints
    // off. The Display after it returns before activating the object.
    hint->Hide();
    hint->Display("x");
    EXPECT_FALSE(line->activeSelf()) << "a hidden one stays hidden";
}

} // namespace
} // namespace Velmora::Brimstall
