/*
 * Drives the store's HUD in a headless world and checks what it shows, what its buttons run and
 * what it asks of the ad layer and scene loader. The fixture registers a recorder for those two
 * seams first; each test then loads the Store scene, acts on the HUD and compares visibility,
 * texts and the recorder's list of calls. The recorder survives scene loads, so one list spans
 * several store visits. Preferences that a test sets before loading decide whether the timed ad
 * break may run, and the world's simulated clock measures its waits.
 */
#include "store/hud/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "platform/data/data_library.h"
#include "store/catalog/product.h"
#include "store/hub/store_manager.h"
#include "store/player/hold_button.h"
#include "store/player/player_controller.h"
#include "store/seams/ad_requests.h"
#include "store/seams/scene_requests.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

// Stands where the launch subsystem's ad layer and scene loader will register, and writes down
// what the HUD asks of them.
class LaunchRecorder : public platform::Component, public IAdRequests, public ISceneRequests {
public:
    void ShowRewarded() override { calls.push_back("rewarded"); }
    // The entry carries the world's clock, and std::to_string adds decimals to it, so the tests
    // compare only its first characters, such as "interstitial at 85".
    void ShowInterstitial() override { calls.push_back("interstitial at " + std::to_string(world().time().time)); }
    bool InterstitialReady() const override { return interstitialReady; }
    // The anchor is written as its enum number, which is why the tests expect "banner 2" as the
    // first entry after a store load.
    void ShowBannerWithNewPosition(BannerAnchor anchor) override {
        calls.push_back("banner " + std::to_string(static_cast<int>(anchor)));
    }
    void LoadSceneNo(int buildIndex) override { calls.push_back("load " + std::to_string(buildIndex)); }
    void LoadSceneNoWithContinue(int buildIndex) override {
        calls.push_back("load with continue " + std::to_string(buildIndex));
    }

    // One list for both seams, in call order, so a test can check that a request came and also
    // that nothing else did.
    std::vector<std::string> calls;
    // Read afresh at each query, so a test can turn ads off before the store loads by clearing it.
    bool interstitialReady = true;
};

namespace {

using platform::Decimal;

// Dereferences the parse result unchecked, so `text` must be a valid decimal literal.
Decimal Money(const char* text) { return *Decimal::Parse(text); }

// Shared set-up for the HUD tests. The constructor registers the recorder before any scene is
// loaded, so requests made while the HUD starts up are written down too.
struct UIManagerTest : ::testing::Test {
    UIManagerTest() {
        // The wait is a static that rises to 100 after the first ad break; without this reset a
        // test's result would depend on which tests ran before it in the same process.
        UIManager::DelyTimer = 80;
        world.UseData();
        platform::GameObject* launch = world.Create("Launch");
        // LoadScene would otherwise take the launch object away, and the recorder and its two
        // registrations with it.
        world.world().DontDestroyOnLoad(*launch);
        recorder = launch->AddComponent<LaunchRecorder>();
        IAdRequests::Register(*recorder);
        ISceneRequests::Register(*recorder);
    }

    // Loads the scene and runs one step before handing out the HUD, so callers see it after its
    // start-up. A second call in the same test gives the new scene's HUD; references to the
    // earlier one must not be used after that.
    UIManager& LoadStore() {
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
        EXPECT_TRUE(UIManager::Instance);
        return *UIManager::Instance;
    }
    std::string Text(const std::string& path) { return platform::testing::TextOf(world.world(), "HUD/" + path); }
    // Asks for activity in the whole hierarchy, so a button under an inactive parent counts as
    // hidden; a null component counts as hidden as well.
    bool Shown(const platform::Component* c) const { return c && c->gameObject().activeInHierarchy(); }

    platform::testing::HeadlessWorld world;
    // Owned by the world through the launch object, not by the fixture; it is valid only as long
    // as that object lives.
    LaunchRecorder* recorder = nullptr;
};

TEST_F(UIManagerTest, TheStoreSceneStartsWithContextButtonsHiddenAndTheJoystickShown) {
    UIManager& hud = LoadStore();
    // The scene must load without a single error line in the log.
    EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 0u);
    for (const platform::Component* c : std::vector<const platform::Component*>{
             hud.interactButton.get(), hud.throwButton.get(), hud.openButton.get(), hud.closeButton.get(),
             hud.placeButton.get(), hud.takeButton.get(), hud.setPriceButton.get(), hud.LeftRotateButton.get(),
             hud.RightRotateButton.get(), hud.holdProgressImage.get(), hud.holdProgressImage2.get()}) {
        ASSERT_TRUE(c);
        EXPECT_FALSE(Shown(c)) << c->gameObject().name();
    }
    EXPECT_TRUE(hud.joystick && hud.joystick->activeInHierarchy());
    // The timer text's own object is not the one switched: the panel is its parent, and activeSelf
    // reads the panel's own flag.
    EXPECT_FALSE(hud.deliveryTimerText->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(hud.canvas.get(), hud.GetComponent<platform::Canvas>());
    EXPECT_EQ(platform::testing::TextOf(world.world(), "Shop/Hire Manager/Price"), "Price:  $1000");
    // Comparing the whole list also proves that starting the store asks for no ad and no scene
    // load.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"banner 2"}));
}

TEST_F(UIManagerTest, AToggleReplacesTheCodeHandlersAndKeepsTheSceneBoundOnes) {
    UIManager& hud = LoadStore();
    // An inactive object whose only job is to be switched on by the listener bound as scene data,
    // which makes that listener's run visible.
    platform::GameObject* marker = world.Create("Marker");
    marker->SetActive(false);

    using Toggle = void (UIManager::*)(bool, UIManager::Action);
    struct Case {
        const char* name;
        Toggle toggle;
        platform::Button* button;
    };
    const Case cases[] = {
        {"throw", &UIManager::ToggleThrowButton, hud.throwButton.get()},
        {"open", &UIManager::ToggleOpenButton, hud.openButton.get()},
        {"close", &UIManager::ToggleCloseButton, hud.closeButton.get()},
        {"place", &UIManager::TogglePlaceButton, hud.placeButton.get()},
        {"take", &UIManager::ToggleTakeButton, hud.takeButton.get()},
        {"set price", &UIManager::ToggleSetPriceButton, hud.setPriceButton.get()},
        {"return", &UIManager::ToggleReturnButton, hud.returnButton.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PersistentListener bound;
        bound.target = marker;
        bound.operation = "SetActive";
        bound.kind = platform::OperationArgKind::Bool;
        bound.argument = true;
        // Assigning the list drops whatever the scene had bound to this button, so pressing it
        // runs just the marker's listener and the toggled action.
        c.button->onClick.persistent = {bound};
        marker->SetActive(false);

        std::string ran;
        (hud.*c.toggle)(true, [&] { ran += "A"; });
        (hud.*c.toggle)(true, [&] { ran += "B"; });
        EXPECT_TRUE(Shown(c.button));
        c.button->onClick.Invoke();
        // Both actions were given in turn; "AB" here would mean that the second toggle had added a
        // handler instead of replacing the first.
        EXPECT_EQ(ran, "B");
        EXPECT_TRUE(marker->activeSelf()) << "the listener bound in scene data still runs";

        (hud.*c.toggle)(false, [&] { ran += "C"; });
        EXPECT_FALSE(Shown(c.button));
        c.button->onClick.Invoke();
        EXPECT_EQ(ran, "BC") << "a hidden button is bound all the same";

        (hud.*c.toggle)(false, {});
        c.button->onClick.Invoke();
        EXPECT_EQ(ran, "BC");
        // An empty action still takes up the one runtime handler, so repeated toggles never pile
        // up listeners.
        EXPECT_EQ(c.button->onClick.runtimeListenerCount(), 1u);
        c.button->onClick.persistent.clear();
    }
}

TEST_F(UIManagerTest, TheHoldButtonsRunTheirActionWhileHeldAndTheRotateButtonsOneEach) {
    UIManager& hud = LoadStore();
    int placed = 0;
    hud.TogglePlaceButton(true, [&] { placed += 10; });
    hud.TogglePlaceButton(true, [&] { ++placed; });
    hud.placeButton->onHold.Invoke();
    hud.placeButton->onHold.Invoke();
    hud.placeButton->onClick.Invoke();
    // Two holds and one click add 1 each. Had the first action stayed bound, each run would add 11
    // and the total would be 33.
    EXPECT_EQ(placed, 3);
    hud.ToggleTakeButton(false);
    // Bound with no action: holding must do nothing, although calling an empty std::function
    // directly would throw.
    hud.takeButton->onHold.Invoke();

    std::string turns;
    hud.ToggleRotateButton(true, [&] { turns += "L"; }, [&] { turns += "R"; });
    hud.LeftRotateButton->onClick.Invoke();
    hud.RightRotateButton->onClick.Invoke();
    hud.RightRotateButton->onClick.Invoke();
    EXPECT_EQ(turns, "LRR");
    EXPECT_TRUE(Shown(hud.LeftRotateButton.get()) && Shown(hud.RightRotateButton.get()));

    // These four calls put each element in the state opposite to its usual one, so the checks
    // after RemoveAllTheButtons can tell what it changes from what it leaves alone.
    hud.ToggleCrosshair(false);
    hud.ToggleFurniture_InteractButton(true);
    hud.ToggleInteractButton(true);
    hud.ToggleJoystick(false);
    hud.RemoveAllTheButtons();
    EXPECT_FALSE(Shown(hud.placeButton.get()));
    EXPECT_FALSE(Shown(hud.LeftRotateButton.get()));
    EXPECT_FALSE(Shown(hud.interactButton.get()));
    EXPECT_TRUE(hud.joystick->activeSelf());
    EXPECT_FALSE(Shown(hud.crosshair.get())) << "the crosshair is left alone";
    EXPECT_TRUE(Shown(hud.Furniture_interactButton.get())) << "so is the furniture interact button";
    // The buttons are hidden, yet invoking their events directly shows that they were unbound too:
    // the count stays 3 and the turns stay "LRR".
    hud.placeButton->onClick.Invoke();
    hud.LeftRotateButton->onClick.Invoke();
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(turns, "LRR");
}

TEST_F(UIManagerTest, TheHoldRingsShowAboveOneFifthFilledToTheProgress) {
    UIManager& hud = LoadStore();
    struct Case {
        float progress;
        bool shown;
        float fill;
    };
    // 0.2 itself is not enough, 1.5 is filled as 1, and a negative value hides the rings. The last
    // case follows a hidden one, so it also shows that the rings come back.
    const Case cases[] = {{0.2f, false, 0}, {0.21f, true, 0.21f}, {1.5f, true, 1}, {-1, false, 0}, {0.5f, true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        hud.UpdateHoldProgress(c.progress);
        EXPECT_EQ(Shown(hud.holdProgressImage.get()), c.shown);
        EXPECT_EQ(Shown(hud.holdProgressImage2.get()), c.shown);
        // The fill is compared only while the rings show; what it holds while they are hidden is
        // left open.
        if (c.shown) {
            EXPECT_FLOAT_EQ(hud.holdProgressImage->fillAmount, c.fill);
            EXPECT_FLOAT_EQ(hud.holdProgressImage2->fillAmount, c.fill);
        }
    }
}

TEST_F(UIManagerTest, TheDeliveryTimerCountsDownInMinutesAndSecondsAndHidesBelowOne) {
    UIManager& hud = LoadStore();
    const platform::GameObject& panel = hud.deliveryTimerText->transform().parent()->gameObject();
    struct Case {
        int seconds;
        bool shown;
        const char* text;
    };
    // 75 is 1 minute 15, and 3661 is 1 hour, 1 minute and 1 second, with the hour added only when
    // there is one. Zero and below hide the panel but still write 00:00, so no negative time
    // appears.
    const Case cases[] = {{75, true, "Next Delivery:\n01:15"},
                          {5, true, "Next Delivery:\n00:05"},
                          {3661, true, "Next Delivery:\n1:01:01"},
                          {0, false, "Next Delivery:\n00:00"},
                          {-1, false, "Next Delivery:\n00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        hud.UpdateDeliveryTimer(c.seconds);
        EXPECT_EQ(panel.activeSelf(), c.shown);
        EXPECT_EQ(hud.deliveryTimerText->text, c.text);
    }
}

// The delivery-timer panel serves as the sign of a skip: each case closes it first, and it opens
// only if the skip went through.
TEST_F(UIManagerTest, APaidSkipNeedsMorePremiumMoneyThanTheSkipValueAndTakesNone) {
    UIManager& hud = LoadStore();
    DataManager& data = *DataManager::Instance;
    platform::GameObject& panel = hud.deliveryTimerText->transform().parent()->gameObject();
    Product order;
    order.SkipAmount = 5;

    hud.SkipDelivery_Timer(true);
    EXPECT_FALSE(panel.activeSelf()) << "no order has started yet";

    hud.UpdateSkipAmount(order);
    EXPECT_EQ(hud.CurrentObj, &order);
    EXPECT_EQ(Text("Delivery Timer/Skip Paid/Label"), "Skip:5");

    struct Case {
        const char* premium;
        int skipValue;
        bool skips;
    };
    // The balance must be strictly greater: 5 against 5 is refused and 5.01 passes, and even a
    // skip value of 0 needs a balance above 0.
    const Case cases[] = {{"5", 5, false}, {"5.01", 5, true}, {"0", 0, false}, {"0.01", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.premium);
        // Changed after UpdateSkipAmount, without calling it again: the HUD keeps a pointer to the
        // order and reads the value at the press, so the order must stay alive.
        order.SkipAmount = c.skipValue;
        data.SetPlayerPaidMoney(Money(c.premium));
        panel.SetActive(false);
        hud.Skip_PaidDeliveryTimer->onClick.Invoke();
        EXPECT_EQ(panel.activeSelf(), c.skips);
        EXPECT_EQ(data.PlayerPaidMoney(), Money(c.premium));
    }
}

TEST_F(UIManagerTest, AdSkipPressesWaitForOneRewardWhileTheHudLives) {
    UIManager& hud = LoadStore();
    platform::GameObject& panel = hud.deliveryTimerText->transform().parent()->gameObject();
    Product order;
    hud.UpdateSkipAmount(order);
    for (int i = 0; i < 3; ++i) hud.Skip_AdDeliveryButton->onClick.Invoke();
    // Each press asks for its own ad, but the presses share one pending reward, as the two raises
    // below show.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"banner 2", "rewarded", "rewarded", "rewarded"}));
    EXPECT_FALSE(panel.activeSelf());
    IAdRequests::rewardReceiverBroadcast.Raise();
    EXPECT_TRUE(panel.activeSelf());
    // The ad layer's own relay listens too: what is left after the payment is not the HUD's.
    const std::size_t others = IAdRequests::rewardReceiverBroadcast.listenerCount();
    panel.SetActive(false);
    IAdRequests::rewardReceiverBroadcast.Raise();
    EXPECT_FALSE(panel.activeSelf()) << "paid once";

    hud.Skip_AdDeliveryButton->onClick.Invoke();
    // With no reward pending, a press adds exactly one listener; the count after the HUD is
    // destroyed must be back at `others`.
    EXPECT_EQ(IAdRequests::rewardReceiverBroadcast.listenerCount(), others + 1);
    world.world().Destroy(&hud.gameObject());
    world.Step();
    IAdRequests::rewardReceiverBroadcast.Raise();
    EXPECT_EQ(IAdRequests::rewardReceiverBroadcast.listenerCount(), others);
}

TEST_F(UIManagerTest, TheBoostComparesThePremiumBalanceAndLowersTheSpawnWaitEachTime) {
    UIManager& hud = LoadStore();
    DataManager& data = *DataManager::Instance;
    GameConfig& config = *GameConfig::Instance();
    // Taken before the first press, since the boost changes the shared config and the later checks
    // are relative to this value.
    const float max = config.CustomerMaximum_Value();
    platform::Text& line = *platform::testing::FindAt<platform::Text>(world.world(), "HUD/Message/Text");

    hud.IncressCustomer_Rate();
    EXPECT_EQ(line.text, "<color=#FF0000FF>Don't Have Enough Money!");
    EXPECT_FLOAT_EQ(config.CustomerMaximum_Value(), max);

    data.SetPlayerPaidMoney(1);
    hud.IncressCustomer_Rate();
    EXPECT_EQ(line.text, "<color=#00FF00FF>Successfully Increased Customers.");
    hud.IncressCustomer_Rate();
    EXPECT_FLOAT_EQ(config.CustomerMinimum_Value(), 1);
    // Two presses went through, lowering the maximum by 4 in all; the refused first press counted
    // for nothing.
    EXPECT_FLOAT_EQ(config.CustomerMaximum_Value(), max - 4);
    EXPECT_EQ(data.PlayerPaidMoney(), 1);
}

TEST_F(UIManagerTest, TheRateButtonOpensTheListingOfThisAppThroughTheLinkService) {
    LoadStore();
    EXPECT_EQ(UIManager::AppStoreLink(), "https://apps.velmora.games/store/apps/details?id=com.velmora.brimstall");
    platform::Button& rate = *platform::testing::FindAt<platform::Button>(world.world(), "HUD/Rate");
    ASSERT_TRUE(platform::testing::Click(rate));
    ASSERT_EQ(world.launched().size(), 1u);
    // A launch is recorded as an argument list, the program first and then the link.
    EXPECT_EQ(world.launched()[0], (std::vector<std::string>{"xdg-open", UIManager::AppStoreLink()}));
}

TEST_F(UIManagerTest, TheHomeButtonAsksTheSceneLoaderForTheHomeScene) {
    LoadStore();
    ASSERT_TRUE(platform::testing::Click(*platform::testing::FindAt<platform::Button>(world.world(), "HUD/Home")));
    // Only the last entry matters, because the banner request from loading the store comes before
    // it.
    EXPECT_EQ(recorder->calls.back(), "load 1");
}

TEST_F(UIManagerTest, TheThrowButtonIsForTheBoxInThePlayersHandsOnly) {
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    UIManager& hud = LoadStore();
    ASSERT_TRUE(PlayerController::Instance && PlayerController::Instance->HoldPoint());
    platform::GameObject& boxTemplate = *world.world().service<platform::DataLibrary>()->Template("Boxes/Box_Small");
    platform::GameObject* lying = world.world().Instantiate(boxTemplate);
    world.Step();
    // A precondition of the next check: the store's current box is the one lying about, so a HUD
    // that went by CurrentBox alone would wrongly show the button.
    ASSERT_EQ(StoreManager::Instance->CurrentBox.get(), lying->GetComponent<Box>()) << "the last box to start";
    hud.OnThrowButton();
    EXPECT_FALSE(Shown(hud.throwButton.get())) << "a box lying about is not the player's to throw";

    // Same template as the lying box; being parented to the hold point is what makes this one the
    // player's.
    platform::GameObject* held = world.world().Instantiate(boxTemplate, PlayerController::Instance->HoldPoint());
    hud.OnThrowButton();
    EXPECT_TRUE(Shown(hud.throwButton.get()));
    ASSERT_TRUE(platform::testing::Click(*hud.throwButton));
    // A thrown box leaves the hold point and has no parent, and the button hides itself again.
    EXPECT_EQ(held->transform().parent(), nullptr) << "the button throws the box in the hands";
    EXPECT_EQ(lying->transform().parent(), nullptr);
    EXPECT_FALSE(Shown(hud.throwButton.get()));
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
}

struct InterstitialLoopTest : UIManagerTest {
    // Steps to the next ad break and returns the countdown texts in order, ending once the panel
    // closes. The 400 is a reading of the world's clock, not a length of wait; past it, with no
    // panel open, the result is empty.
    std::vector<std::string> Countdown(UIManager& hud) {
        std::vector<std::string> texts;
        while (!hud.AdPanel->activeSelf() && world.world().time().time < 400) world.Step();
        while (hud.AdPanel->activeSelf()) {
            // The panel stays up for many steps per second, so a text is kept only when it differs
            // from the last one.
            if (texts.empty() || texts.back() != hud.AdLoadingText->text) texts.push_back(hud.AdLoadingText->text);
            world.Step();
        }
        return texts;
    }
};

TEST_F(InterstitialLoopTest, NeverStartsBeforeTheTutorialIsCompleted) {
    // Deleted before the load, so the test does not depend on a value stored earlier.
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    UIManager& hud = LoadStore();
    // Far longer than the 80 seconds of wait and 5 of countdown that a first break takes.
    world.StepSeconds(300);
    EXPECT_FALSE(hud.AdPanel->activeSelf());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"banner 2"}));
    EXPECT_EQ(UIManager::DelyTimer, 80);
}

TEST_F(InterstitialLoopTest, CountsFiveSecondsDownAfterEightyThenEveryHundredAcrossStoreVisits) {
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    world.SetStep(0.05f);
    UIManager& hud = LoadStore();
    const std::vector<std::string> expected{"Serving AD..<color=green>00:04</color>", "Serving AD..<color=green>00:03</color>",
                                            "Serving AD..<color=green>00:02</color>", "Serving AD..<color=green>00:01</color>",
                                            "Serving AD..<color=green>00:00</color>"};
    EXPECT_EQ(Countdown(hud), expected);
    ASSERT_EQ(recorder->calls.size(), 2u);
    // 80 seconds of wait plus 5 of countdown give 85; the next break comes at 85 + 100 + 5 = 190.
    // Cutting the entry after the whole seconds leaves the step's fraction out.
    EXPECT_EQ(recorder->calls[1].substr(0, 18), "interstitial at 85");
    EXPECT_EQ(UIManager::DelyTimer, 100);
    EXPECT_EQ(Countdown(hud), expected);
    EXPECT_EQ(recorder->calls[2].substr(0, 19), "interstitial at 190");

    UIManager& again = LoadStore();
    const double start = world.world().time().time;
    EXPECT_EQ(Countdown(again), expected);
    // The wait is static, so the new HUD starts with 100 and not 80: 100 + 5 = 105 seconds, with
    // 0.2 allowed for the 0.05-second steps.
    EXPECT_NEAR(world.world().time().time - start, 105, 0.2) << "a later visit waits 100 s first";
}

TEST_F(InterstitialLoopTest, NoBreakHoldsThePlayerUpWhileNoAdCanBeShown) {
    platform::Preferences::SetInt("TutorialCompleted", 1);
    world.SetStep(0.1f);
    recorder->interstitialReady = false;
    UIManager& hud = LoadStore();
    // Turns seconds into a number of steps, so the divisor must match the step set above. True
    // means the panel opened within them.
    const auto breakWithin = [&](float seconds) {
        return world.StepUntil([&] { return hud.AdPanel->activeSelf(); }, static_cast<int>(seconds / 0.1f));
    };
    EXPECT_FALSE(breakWithin(300)) << "an ad layer with nothing to show";
    // Takes the registered ad layer away in mid-visit; `recorder` must not be used from here on.
    world.world().Destroy(&recorder->gameObject());
    EXPECT_FALSE(breakWithin(300)) << "no ad layer at all";
    // Rounds passed over without an ad do not count as the first break, so the wait stays at 80.
    EXPECT_EQ(UIManager::DelyTimer, 80);

    platform::GameObject* launch = world.Create("Launch");
    IAdRequests::Register(*launch->AddComponent<LaunchRecorder>());
    // The loop is somewhere inside an 80-second round, so 81 seconds are sure to reach its end.
    EXPECT_TRUE(breakWithin(81)) << "an ad to show: the break comes at the next round";
}

TEST_F(InterstitialLoopTest, StartsOnceTheTutorialIsCompletedDuringTheVisit) {
    platform::Preferences::DeleteKey(kTutorialCompletedKey);
    UIManager& hud = LoadStore();
    world.StepSeconds(30);
    platform::Preferences::SetInt(kTutorialCompletedKey, 1);
    const double completed = world.world().time().time;
    world.StepUntil([&] { return hud.AdPanel->activeSelf(); }, 10000);
    // The wait counts from completion: had the first 30 seconds counted, the break would come
    // after 50.
    EXPECT_NEAR(world.world().time().time - completed, 80, 0.1);
}

} // namespace
} // namespace Velmora::Brimstall
