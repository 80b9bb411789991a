/*
 * Draws the pass screen in a real window and checks single pixels of saved screenshots against the
 * colours each look should have. The test first puts the tiers into a fixed mix of states, renders
 * a few frames and samples the list, then scrolls, opens the popup and samples a second picture.
 * The states have to be set after the world's first step and before the frames are presented,
 * because each picture shows only what was drawn by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/backend/backend.h"
#include "platform/core/game_object.h"
#include "platform/data/data_library.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/window/screenshot_xtest.h"
#include "platform/window/ui_renderer.h"
#include "seasonpass/views/after_pass_reward.h"
#include "seasonpass/views/paginated_tiers_scroll_view.h"
#include "seasonpass/views/pass_reward.h"
#include "seasonpass/views/pass_tier_progress_bar.h"
#include "seasonpass/views/reward_pop_up.h"

namespace Orrindale {
namespace {

// Turns 0xRRGGBB into an opaque colour with channels from 0 to 1: 0x2F7D4A has the bytes 47, 125
// and 74, giving about 0.18, 0.49 and 0.29.
platform::Color Hex(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1};
}

// A pixel just inside the element's left edge, half way up: clear of its rounded corners and
// of its centred label.
platform::xtest::Rgb InsideLeftEdge(const platform::xtest::Picture& shot, const platform::GameObject& element) {
    // Screen positions are scaled to the picture's own size, and y is flipped because it counts up
    // from the bottom while picture rows count down from the top. With both 720 high, a centre at
    // y 180 is read from row 720 - 1 - 180 = 539.
    const platform::Vector2 screen = platform::Camera::screenSize();
    const platform::Rect rect = platform::Locate(element).screenRect();
    const float x = rect.x + 6, y = rect.center().y;
    return shot.at(static_cast<int>(x * static_cast<float>(shot.width()) / screen.x),
                   shot.height() - 1 - static_cast<int>(y * static_cast<float>(shot.height()) / screen.y));
}

// Slots are named by track and tier ("Free Reward 1"), which their claim keys need.
PassReward& SlotOf(PaginatedTiersScrollView& scroller, int tier, const char* track) {
    // Tier is an index from 0, so tier 0 with "Free" finds "Free Reward 1". The index and the
    // track must exist in the screen.
    const std::string name = std::string(track) + " Reward " + std::to_string(tier + 1);
    return *scroller.sections[static_cast<std::size_t>(tier)]->transform().Find(name)->gameObject().GetComponent<PassReward>();
}

// The shipped pass screen's views in a window, set as the pass manager sets them at level 3
// of the free track with one reward claimed. The shots stay in the test's temporary folder.
TEST(PassScreenInTheWindow, TheTierListShowsEachLookAndThePopupShowsAClaim) {
    std::string error;
    auto backend = platform::MakeWindowBackend(error, {1280, 720});
    ASSERT_TRUE(backend) << error;
    platform::testing::HeadlessWorld world;
    platform::World& w = world.world();
    platform::DataLibrary& library = world.UseData();
    // No scene is loaded here, so the test supplies the main camera itself, with plain black
    // behind the screen.
    platform::GameObject* camera = w.CreateObject("Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<platform::Camera>()->backgroundColor = {0, 0, 0, 1};
    platform::AttachUiDrawing(*backend, w);
    platform::GameObject* pass = library.Template("SeasonPass/PassScreen");
    ASSERT_NE(pass, nullptr);
    platform::GameObject* screen = w.Instantiate(*pass);
    world.Step();

    auto& scroller = *screen->GetComponentInChildren<PaginatedTiersScrollView>();
    // An index from 0, so 2 means level 3. Free slots 0 to 2 end up unlocked and the later ones
    // locked, bars 0 and 1 are full, and every paid slot is locked.
    const int level = 2;
    for (int i = 0; i < static_cast<int>(scroller.sections.size()); ++i) {
        platform::RectTransform& tier = *scroller.sections[i];
        auto& bar = *tier.transform().Find("Bar")->gameObject().GetComponent<PassTierProgressBar>();
        if (i < level) bar.UnlockedTier();
        else bar.LockedTier();
        SlotOf(scroller, i, "Paid").Locked();
        PassReward& free = SlotOf(scroller, i, "Free");
        if (i > level) free.Locked();
        else free.Unlocked();
        // Has to follow Unlocked: Claimed does not hide the lock parts, so on its own it could
        // leave the lock showing over the claimed look.
        if (i == 0) free.Claimed();
        // LockedTier has just emptied this bar, shown its locked colour and hidden its skip
        // button, so the current tier's look is laid over that and must come after it.
        if (i == level) {
            bar.payProgressButton->SetActive(true);
            bar.lockedColor->SetActive(false);
            bar.tierSliderBar->SetValue(0.4f);
        }
    }
    screen->GetComponentInChildren<AfterPassReward>()->LockedAfterPassReward();

    // Events, step and present run in that order for three frames, so the states set above are
    // drawn before the screenshot is taken.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(backend->PumpEvents(w));
        w.Step(0.02f);
        backend->Present(w);
    }
    const std::filesystem::path folder = ::testing::TempDir();
    ASSERT_TRUE(backend->SaveScreenshot((folder / "pass_screen_tiers.png").string(), error)) << error;
    platform::xtest::Picture tiers((folder / "pass_screen_tiers.png").string());
    ASSERT_TRUE(tiers.loaded());
    PassReward& tier0 = SlotOf(scroller, 0, "Free");
    PassReward& tier1 = SlotOf(scroller, 1, "Free");
    PassReward& tier5 = SlotOf(scroller, 5, "Free");
    auto& currentBar = *scroller.sections[level]->transform().Find("Bar")->gameObject().GetComponent<PassTierProgressBar>();
    EXPECT_TRUE(platform::xtest::Near(InsideLeftEdge(tiers, *tier0.claimedIcon), Hex(0x2F7D4A), 6)) << "claimed";
    EXPECT_TRUE(platform::xtest::Near(InsideLeftEdge(tiers, *tier1.claimButton), Hex(0xE0A030), 6)) << "claimable";
    EXPECT_TRUE(platform::xtest::Near(InsideLeftEdge(tiers, *currentBar.payProgressButton), Hex(0x8FD0F0), 6)) << "skip";
    const platform::xtest::Rgb open = InsideLeftEdge(tiers, tier1.gameObject());
    const platform::xtest::Rgb locked = InsideLeftEdge(tiers, tier5.gameObject());
    // Compares brightness as the sum of the three channels, with a margin of 40: an open slot
    // summing to 300 needs a locked one of 259 or less.
    EXPECT_LT(locked.r + locked.g + locked.b + 40, open.r + open.g + open.b) << "a locked slot is dimmed";

    scroller.ScrollToSection(3);
    ASSERT_TRUE(world.StepUntil([&] { return !scroller.isScrolling; }, 200));
    auto& popup = *screen->GetComponentInChildren<RewardPopUp>();
    // This slot is still locked from the setup above. The popup needs only its picture and amount,
    // so nothing is claimed here.
    PassReward& claimed = SlotOf(scroller, 4, "Free");
    popup.ShowPopup(claimed.Icon, std::to_string(claimed.itemAmount));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(backend->PumpEvents(w));
        w.Step(0.02f);
        backend->Present(w);
    }
    ASSERT_TRUE(backend->SaveScreenshot((folder / "pass_screen_popup.png").string(), error)) << error;
    platform::xtest::Picture shown((folder / "pass_screen_popup.png").string());
    ASSERT_TRUE(shown.loaded());
    EXPECT_TRUE(platform::xtest::Near(InsideLeftEdge(shown, popup.popupWindow->transform().Find("Box")->gameObject()), Hex(0x2B3A52), 6));
    // Section index 3 times the size of 200, negative for a move to the left. Checked last, it
    // also shows that opening the popup did not shift the list.
    EXPECT_EQ(scroller.content->anchoredPosition.x, -600.0f);
}

} // namespace
} // namespace Orrindale
