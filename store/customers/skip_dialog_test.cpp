/*
 * Drives the store scene's own skip dialog through its button and raises ad rewards by hand.
 * Pressing the button only requests an ad; the skip, the click sound and the closing of the panel
 * all follow from the reward.
 */
#include "store/customers/skip_dialog.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "store/seams/ad_requests.h"
#include "store/hud/ui_manager.h"
#include "store/storefront/testing/store_scene.h"

namespace Velmora::Brimstall {
namespace {

struct SkipDialogTest : testing::StoreScene {
    SkipDialog& dialog = *UIManager::Instance->skipDialog;
    int skips = 0;
    // Raises the shared reward broadcast, which names no requester, so the test can see whose
    // request is answered.
    void Reward() { IAdRequests::rewardReceiverBroadcast.Raise(); }
    bool Shown() { return dialog.gameObject().activeSelf(); }
};

TEST_F(SkipDialogTest, PressesWaitForOneRewardOfTheDialogsOwnAd) {
    dialog.Show([this] { ++skips; });
    for (int i = 0; i < 3; ++i) dialog.skipButton->onClick.Invoke();
    // The delivery skip asks for an ad of its own: that reward is not the night's.
    UIManager::Instance->Skip_AdDeliveryButton->onClick.Invoke();
    // The delivery button made the latest request, so this reward leaves the dialog open and
    // uncounted.
    Reward();
    EXPECT_EQ(skips, 0);
    EXPECT_TRUE(Shown());

    dialog.skipButton->onClick.Invoke();
    Reward();
    // The first reward already hid the dialog, which withdrew its request, so this second one
    // finds nothing to run.
    Reward();
    EXPECT_EQ(skips, 1) << "one skip, however often it was pressed or paid";
    EXPECT_EQ(Played("Click"), 1);
    EXPECT_FALSE(Shown());
}

TEST_F(SkipDialogTest, ARewardAfterTheNightRanOutSkipsNothing) {
    dialog.Show([this] { ++skips; });
    dialog.skipButton->onClick.Invoke();
    dialog.Hide();
    Reward();
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(Played("Click"), 0);
}

} // namespace
} // namespace Velmora::Brimstall
