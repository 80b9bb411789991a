/*
 * Drives the store in a window through one purchase from start to end: it photographs the floor,
 * opens the computer, buys and applies a floor colour by clicking, leaves, and photographs the
 * same spot again. Clicks depend on screens that earlier clicks opened, so the ASSERTs stop the
 * test at the step that failed. The pixels of the two shots are the final proof; the skin's flags
 * are checked on the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/money/decimal.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/window/screenshot_xtest.h"
#include "store/hud/ui_manager.h"
#include "store/ordering/pc.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_window_driver.h"
#include "store/skins/skin_apply.h"
#include "store/skins/store_skins_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

// Sums the differences of the channels, 0 for equal colours: (200, 180, 160) against (120, 130,
// 150) gives 80 + 50 + 10 = 140.
int Distance(const platform::xtest::Rgb& a, const platform::xtest::Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The shipped store in a window: a floor colour bought and applied at the computer shows on
// the floor the player walks on.
struct StoreSkinsWindowTest : testing::StoreWindowDriver {
    StoreSkinsWindowTest() : StoreWindowDriver({1280, 720}) {}
    void SetUp() override { OpenStore(60); }
};

TEST_F(StoreSkinsWindowTest, AFloorColourAppliedAtTheComputerShowsOnTheFloor) {
    // Off the crosshair, which sits where the player looks.
    const platform::Vector3 look{-1.5f, 0.01f, -4};
    const platform::Vector3 spot{-0.5f, 0.01f, -3.5f};
    LookFrom({-1.5f, 0, -7}, look);
    const platform::xtest::Rgb before = Seen(*Shoot(), spot);

    PC::Instance()->Interact(*PlayerController::Instance);
    PCMonitor& monitor = *UIManager::Instance->PCMonitor();
    ASSERT_TRUE(FramesUntil([&] { return monitor.gameObject().activeInHierarchy(); }, 600));
    Frames(2);
    ClickOn(monitor.tabs.at(5)->gameObject());
    ASSERT_TRUE(monitor.screens.at(5)->activeSelf()) << "the Skins tab";
    ClickOn(*monitor.SkinsButton.at(1).Button);
    ASSERT_TRUE(monitor.SkinsButton.at(1).Screen->activeSelf()) << "the Floor tab";

    StoreSkinsManager& skins = *StoreSkinsManager::Instace;
    Data& slate = skins.Store_Data.at(1).StoreMain_Data.at(4);
    // Set before the Buy click, so the purchase does not depend on the money a new game starts
    // with.
    DataManager::Instance->SetPlayerMoney(platform::Decimal(1000));
    Frames(2);
    ClickOn(slate.MainObj->GetComponent<UIObjData>()->BuyButton->gameObject());
    SkinApply& panel = *skins.SkinTestPanel;
    ASSERT_TRUE(panel.gameObject().activeSelf()) << "the preview";
    Frames(2);
    ClickOn(panel.BuyButton->gameObject());
    ASSERT_TRUE(slate.IsUnlocked);
    Frames(2);
    ClickOn(panel.ApplyButton->gameObject());
    ASSERT_TRUE(slate.IsSelected);
    Frames(2);
    ClickOn(monitor.gameObject().transform().Find("Leave")->gameObject());
    ASSERT_EQ(PlayerController::Instance->CurrentState, PlayerController::State::Free);

    LookFrom({-1.5f, 0, -7}, look);
    const platform::xtest::Rgb after = Seen(*Shoot(), spot);
    EXPECT_GT(Distance(before, after), 30) << "the floor took the slate colour";
    // The distance alone would also pass for a floor that only became darker; this ties the change
    // to the colour that was bought.
    EXPECT_GT(after.b, after.r) << "slate is bluish";
}

} // namespace
} // namespace Velmora::Brimstall
