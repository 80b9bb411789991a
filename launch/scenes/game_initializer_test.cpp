/*
 * Steps the launch scene headlessly at 1/60 s and checks how consent, ad start-up, the privacy
 * choice, the loading bar and the change to the home scene follow on one another. LaunchTest
 * drives the shipped scene through preferences, ad settings and button clicks, then reads back the
 * ad service's request list, the log and the active scene. LoadingScreenTest builds only the bar
 * and the button in code, and plays the part of the load by setting GameInitializer::isLoaded
 * itself. The flags on GameInitializer are static and outlive a world, so a test has to clear the
 * one it depends on before its first step.
 */
#include "launch/scenes/game_initializer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "launch/ads/app_open_ads.h"
#include "launch/scenes/loading_screen_for_splash.h"
#include "platform/ads/ad_service.h"
#include "platform/core/game_object.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_testing.h"

namespace Velmora::Brimstall {
namespace {

using platform::testing::FindAt;
using platform::testing::FindPath;

// Counts what the launch asks of the app-open ad; the loader itself comes with the ad formats.
struct AppOpenRecorder : platform::Component, IAppOpenAds {
    int loads = 0;
    int shows = 0;
    void LoadAppOpenAd() override { ++loads; }
    void ShowAppOpenAd() override { ++shows; }
};

// The shipped launch scene against the local ad service.
struct LaunchTest : ::testing::Test {
    platform::testing::HeadlessWorld world{1.0f / 60.0f};
    // Bound from `world`, so it has to stay declared after it: members are initialised in
    // declaration order.
    platform::ads::AdService& ads = platform::ads::AdService::Of(world.world());

    LaunchTest() {
        world.UseData();
        // A static flag: a true left by an earlier test would make the ads look started before
        // this launch has begun.
        GameInitializer::mobileAdsInitialized = false;
        // The shipped launch shows an app-open ad; here it closes itself at once, so that
        // these tests can press what lies beneath it.
        ads.behaviour(platform::ads::AdKind::AppOpen).closeAfterSeconds = 0.1f;
    }

    // A failed ASSERT here leaves only this helper; the calling test runs on with the failure
    // recorded.
    void Launch() {
        ASSERT_TRUE(world.LoadScene("Launch"));
        world.Step();
    }
    // Usable only while the launch scene is open, since its canvas is gone once Home is active.
    GameInitializer& Initializer() { return *FindAt<GameInitializer>(world.world(), "Launch Canvas/Privacy Panel"); }
    platform::GameObject* Object(std::string_view path) { return FindPath(world.world(), path); }
    // A path that finds nothing counts as not shown, so an EXPECT_FALSE on it passes for a missing
    // object as well as for a hidden one.
    bool Shown(std::string_view path) {
        platform::GameObject* go = Object(path);
        return go && go->activeInHierarchy();
    }
    // False when the press does not reach the button; the tests use that to show that the button
    // is covered or hidden.
    bool Click(std::string_view buttonPath) {
        return platform::testing::Click(*FindAt<platform::Button>(world.world(), buttonPath), world.step());
    }
    std::string ActiveScene() { return world.world().activeScene()->name(); }
    // Counts whole entries only, so `what` has to match the service's wording exactly.
    long Requests(std::string_view what) { return std::count(ads.requests().begin(), ads.requests().end(), what); }
    AppOpenRecorder& RecordAppOpen() {
        AppOpenRecorder* recorder = world.Create("App Open")->AddComponent<AppOpenRecorder>();
        // The tests register the recorder before Launch() loads its scene, and one reads the
        // counters after the change to Home, so it must survive both scene loads.
        world.world().DontDestroyOnLoad(recorder->gameObject());
        IAppOpenAds::Register(*recorder);
        return *recorder;
    }
    // From a later run's start to the home scene.
    void ContinueHome() {
        // 600 steps of 1/60 s are 10 s, well beyond the 4.5 s of the bar.
        ASSERT_TRUE(world.StepUntil([&] { return Shown("Launch Canvas/Loading Screen/Continue"); }, 600));
        ASSERT_TRUE(Click("Launch Canvas/Loading Screen/Continue"));
        world.Step();
        EXPECT_EQ(ActiveScene(), "Home");
    }
};

TEST_F(LaunchTest, TheShippedLaunchSceneReadsCleanly) {
    Launch();
    const platform::DataLibrary& library = *platform::DataLibrary::Of(world.world());
    EXPECT_EQ(library.errorCount(), 0);
    EXPECT_EQ(library.warningCount(), 0);
    // The entry's text is attached so that a failure names the message that broke the rule.
    for (const auto& entry : world.log().entries()) EXPECT_EQ(entry.level, platform::LogLevel::Info) << entry.text;
}

TEST_F(LaunchTest, AFirstRunAsksForConsentStartsTheAdsAndWaitsOnThePrivacyPanel) {
    Launch();
    // Compares the whole list, so an extra request or a changed order fails just as a missing one
    // does.
    EXPECT_EQ(ads.requests(), (std::vector<std::string>{"main-thread events on",
                                                        "consent update (under age of consent: false)", "start-up"}));
    world.StepSeconds(3);
    EXPECT_TRUE(GameInitializer::mobileAdsInitialized);
    EXPECT_TRUE(Shown("Launch Canvas/Privacy Panel"));
    EXPECT_FALSE(Shown("Launch Canvas/Loading Screen"));
    EXPECT_FALSE(Initializer().operation) << "no load until the player has chosen";
    EXPECT_EQ(ActiveScene(), "Launch");

    ASSERT_TRUE(Click("Launch Canvas/Privacy Panel/Accept"));
    EXPECT_EQ(platform::Preferences::GetInt(GameInitializer::kPrivacyKey), 1);
    EXPECT_TRUE(Shown("Launch Canvas/Loading Screen"));
    ASSERT_TRUE(Initializer().operation);
    // With activation held, the loaded home scene cannot replace the launch scene before the
    // player continues.
    EXPECT_FALSE(Initializer().operation->allowSceneActivation);
    EXPECT_FALSE(Click("Launch Canvas/Privacy Panel/Decline")) << "the loading screen covers the panel";

    // The home scene is ready at once; the bar still takes its 4.5 s.
    world.StepSeconds(4.4);
    EXPECT_TRUE(GameInitializer::isLoaded);
    EXPECT_FALSE(Shown("Launch Canvas/Loading Screen/Continue"));
    EXPECT_TRUE(Shown("Launch Canvas/Loading Screen/Bar"));
    EXPECT_EQ(ActiveScene(), "Launch") << "held until continue";
    // 4.4 s fill the bar to about 0.98; another 0.15 s make 4.55 s and take it past 1.
    world.StepSeconds(0.15);
    EXPECT_TRUE(Shown("Launch Canvas/Loading Screen/Continue"));
    EXPECT_FALSE(Shown("Launch Canvas/Loading Screen/Bar"));
    ASSERT_TRUE(Click("Launch Canvas/Loading Screen/Continue"));
    world.Step();
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_FALSE(Object("Launch Canvas"));
}

TEST_F(LaunchTest, ALaterRunLoadsTheHomeSceneAtOnceWithoutThePanel) {
    // Stored before the scene loads, so that the launch finds the choice already made.
    platform::Preferences::SetInt(GameInitializer::kPrivacyKey, 1);
    Launch();
    EXPECT_TRUE(Shown("Launch Canvas/Loading Screen"));
    ASSERT_TRUE(Initializer().operation);
    EXPECT_FALSE(Click("Launch Canvas/Privacy Panel/Accept")) << "the player never meets the panel";
    // Kept to compare identity later: a second load would put another operation in its place.
    const auto load = Initializer().operation;
    world.StepSeconds(1);
    EXPECT_EQ(Initializer().operation, load) << "the ad service's start-up starts no second load";
    ContinueHome();
}

TEST_F(LaunchTest, AcceptThenDeclineOrASecondAcceptStartsOneLoadAndOneAppOpenSequence) {
    AppOpenRecorder& appOpen = RecordAppOpen();
    // Start-up outlasts the 3 s stepped below, so only the player's choice can begin an app-open
    // sequence here.
    ads.settings.startUpSeconds = 20;
    Launch();
    Initializer().useAppOpenAd = true;
    // Called directly, since after the first Accept the loading screen covers the panel and
    // further clicks would not land.
    Initializer().Accept();
    const auto load = Initializer().operation;
    Initializer().Decline();
    Initializer().Accept();
    EXPECT_EQ(Initializer().operation, load);
    world.StepSeconds(3);
    EXPECT_EQ(appOpen.loads, 1);
    EXPECT_EQ(appOpen.shows, 1);
}

TEST_F(LaunchTest, AcceptBeforeTheAdsAreReadyLoadsOnceWhileTheReadyAdsStartASecondAppOpenSequence) {
    AppOpenRecorder& appOpen = RecordAppOpen();
    // Unlike the test before, start-up ends within the steps below, so the choice and the ready
    // ads each begin a sequence.
    ads.settings.startUpSeconds = 2;
    Launch();
    Initializer().useAppOpenAd = true;
    ASSERT_TRUE(Click("Launch Canvas/Privacy Panel/Accept"));
    const auto load = Initializer().operation;
    // Start-up ends at 2 s and the ad is asked for 0.1 s later, so 2.2 s take in both.
    world.StepSeconds(2.2);
    EXPECT_TRUE(GameInitializer::mobileAdsInitialized);
    EXPECT_EQ(Initializer().operation, load);
    EXPECT_EQ(appOpen.loads, 2);
    world.StepSeconds(2.5);
    EXPECT_EQ(appOpen.shows, 2);
    ContinueHome();
}

TEST_F(LaunchTest, ContinueBeforeTheAppOpenShowLeavesTheAdUnshown) {
    AppOpenRecorder& appOpen = RecordAppOpen();
    platform::Preferences::SetInt(GameInitializer::kPrivacyKey, 1);
    Launch();
    Initializer().useAppOpenAd = true;
    world.StepSeconds(1);  // ready at 0.5 s, the ad asked for 0.1 s later
    EXPECT_EQ(appOpen.loads, 1);
    // After 1 s the bar is far from full and the button still hidden, so the handler is called in
    // place of a click.
    Initializer().ClickToContinue();
    world.Step();
    EXPECT_EQ(ActiveScene(), "Home");
    // The Accept test sees its ad loaded and shown within 3 s, so a show that survived the scene
    // change would turn up in this wait.
    world.StepSeconds(3);
    EXPECT_EQ(appOpen.shows, 0);
}

TEST_F(LaunchTest, ADismissedFormIsShownAgainWhileConsentStaysRequired) {
    ads.settings.consentRequired = true;
    ads.settings.formDismissSeconds = 0;
    ads.settings.statusAfterDismiss = platform::ads::ConsentStatus::Required;
    Launch();
    world.StepSeconds(0.5);
    ASSERT_TRUE(ads.formShown());
    EXPECT_TRUE(Initializer()._consentForm);
    for (int dismissal = 0; dismissal < 2; ++dismissal) {
        ads.DismissConsentForm();
        world.StepSeconds(0.5);
        EXPECT_TRUE(ads.formShown()) << "after dismissal " << dismissal;
    }
    // The first show and one more after each of the two dismissals: 1 + 2 = 3.
    EXPECT_EQ(Requests("consent form show"), 3);

    ads.settings.statusAfterDismiss = platform::ads::ConsentStatus::Obtained;
    ads.DismissConsentForm();
    world.StepSeconds(0.5);
    EXPECT_FALSE(ads.formShown());
    // Each dismissal loads a new form, the last one too: 1 + 2 + 1 = 4 loads against 3 shows.
    EXPECT_EQ(Requests("consent form load"), 4) << "loaded again, but no longer shown";
    EXPECT_EQ(Requests("consent form show"), 3);
    EXPECT_TRUE(Shown("Launch Canvas/Privacy Panel")) << "the privacy choice still waits";
}

TEST(LaunchConsentTest, AConsentErrorAtAnyStepIsLoggedAndTheLaunchGoesOn) {
    struct Case {
        const char* step;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*configure)(platform::ads::AdServiceSettings&);
        long loads;
        long shows;
    };
    // The counts tell how far each case gets: a failed update never asks for a form, a failed load
    // asks once but shows nothing, and a failed show has both requests behind it.
    const Case cases[] = {
        {"update", [](platform::ads::AdServiceSettings& s) { s.updateError = "consent server unreachable"; }, 0, 0},
        {"load", [](platform::ads::AdServiceSettings& s) { s.consentRequired = true; s.formLoadError = "consent server unreachable"; }, 1, 0},
        {"show", [](platform::ads::AdServiceSettings& s) { s.consentRequired = true; s.formShowError = "consent server unreachable"; }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A new world for each case, so that the log and the request list hold only that case's
        // entries.
        platform::testing::HeadlessWorld caseWorld{1.0f / 60.0f};
        caseWorld.UseData();
        // Cleared by hand, since this test does not use the LaunchTest fixture.
        GameInitializer::mobileAdsInitialized = false;
        platform::ads::AdService& service = platform::ads::AdService::Of(caseWorld.world());
        c.configure(service.settings);
        // With the privacy choice already stored the loading screen opens by itself, and the
        // continue button needs no click on the panel.
        platform::Preferences::SetInt(GameInitializer::kPrivacyKey, 1);
        ASSERT_TRUE(caseWorld.LoadScene("Launch"));
        caseWorld.StepSeconds(2);
        EXPECT_EQ(caseWorld.log().Count(platform::LogLevel::Error), 1u);
        EXPECT_TRUE(caseWorld.log().Contains(platform::LogLevel::Error, "consent server unreachable"));
        const auto& asked = service.requests();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "consent form load"), c.loads);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "consent form show"), c.shows);
        // Together with the 2 s above this makes 5 s, enough for the 4.5 s bar to fill.
        caseWorld.StepSeconds(3);
        EXPECT_TRUE(FindPath(caseWorld.world(), "Launch Canvas/Loading Screen/Continue")->activeInHierarchy());
    }
}

TEST_F(LaunchTest, WithoutARequiredConsentTheFormIsLoadedButNotShown) {
    Launch();
    world.StepSeconds(1);
    EXPECT_TRUE(Initializer()._consentForm);
    EXPECT_EQ(Requests("consent form load"), 1);
    // Loading and showing are separate requests; the dismissal test sets consentRequired and gets
    // both.
    EXPECT_EQ(Requests("consent form show"), 0);
}

// The bar and the load each hold the continue button back until both are through.
struct LoadingScreenTest : ::testing::Test {
    platform::testing::HeadlessWorld world{1.0f / 60.0f};
    LoadingScreenForSplash* screen = nullptr;
    platform::GameObject* button = nullptr;
    platform::Slider* bar = nullptr;

    LoadingScreenTest() {
        platform::GameObject* root = world.Create("Loading Screen");
        button = world.Create("Continue", &root->transform());
        // Hidden at first, so that seeing it active proves that Update() showed it.
        button->SetActive(false);
        bar = world.Create("Bar", &root->transform())->AddComponent<platform::Slider>();
        screen = root->AddComponent<LoadingScreenForSplash>();
        screen->continueButton = button;
        screen->loadingProgressBar = bar;
        // Left true by an earlier launch, this would release the button as soon as the bar is
        // full.
        GameInitializer::isLoaded = false;
    }
};

TEST_F(LoadingScreenTest, ASlowLoadHoldsTheContinueButtonPastTheFullBar) {
    world.StepSeconds(2.25);
    EXPECT_NEAR(bar->value(), 0.5f, 0.01f);
    // 2.25 s are half of 4.5 s; 6.95 s in all bring loadPercent to about 1.54, while the slider
    // stays at 1.
    world.StepSeconds(4.7);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_GT(LoadingScreenForSplash::loadPercent, 1) << "it keeps growing past full";
    EXPECT_FALSE(button->activeSelf());
    GameInitializer::isLoaded = true;  // the load reaches 90 % at 7 s
    // One step is enough, because Update() checks both conditions again on each frame.
    world.Step();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(LoadingScreenTest, ShowingTheScreenAgainStartsTheBarOver) {
    world.StepSeconds(1);
    screen->gameObject().SetActive(false);
    screen->gameObject().SetActive(true);
    // The second before had brought it to about 0.22. No step runs in between, so the reset comes
    // from OnEnable() alone.
    EXPECT_EQ(LoadingScreenForSplash::loadPercent, 0);
}

} // namespace
} // namespace Velmora::Brimstall
