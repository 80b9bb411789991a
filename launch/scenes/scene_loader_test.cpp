/*
 * Checks the loader's timing, labels and refusals against scenes built in code, whose load times
 * and failures each test sets. The fixture opens "Launch" and keeps the loader found there, which
 * survives the later scene changes. Tests then make requests, step the world at 60 frames a second
 * and compare elapsed unscaled time with the loader's stages: a 0.1 s pause, a climb of about 3 s
 * and a beat of 1 s. The source's prepared() list shows which scenes were really asked for.
 */
#include "launch/scenes/scene_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "launch/scenes/next_scene.h"
#include "platform/core/game_object.h"
#include "platform/data/data_library.h"
#include "platform/testing/code_scene_source.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Velmora::Brimstall {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Three scenes built in code, each holding the shipped loader as the game's scenes do, with
// load times the tests choose. The build list files the store in a folder.
struct SceneLoaderTest : ::testing::Test {
    void SetUp() override {
        world.UseData();
        source = platform::testing::CodeSceneSource::Install(world.world());
        for (const char* entry : {"Launch", "Home", "Scenes/Store"}) {
            // `entry` is captured as a pointer by value; it points to a string literal, so it is
            // still good when the scene is built later.
            source->Add(entry, [entry](platform::World& w) {
                w.Instantiate(*w.service<platform::DataLibrary>()->Template("SceneLoader"));
                w.CreateObject(std::string("In ") + entry);
            });
        }
        ASSERT_TRUE(world.LoadScene("Launch"));
        world.Step();
        ASSERT_TRUE(SceneLoader::instance);
        // A plain pointer will do: this first loader stays through scene loads, while the copies
        // in later scenes remove themselves.
        loader = SceneLoader::instance.get();
    }

    double Now() { return world.world().time().unscaledTime; }
    std::string Scene() { return world.world().activeScene()->name(); }
    std::string Label() { return loader->PersentageText->text; }
    float Bar() { return loader->LoadingSlider->value(); }
    bool PanelShown() { return loader->LoadingPanel->activeSelf(); }
    bool BarShown() { return loader->LoadingBar->activeSelf(); }
    bool TapShown() { return loader->TapToContinue->gameObject().activeSelf(); }
    // Steps until the condition holds; the seconds it took.
    double StepUntil(const std::function<bool()>& condition, double maxSeconds = 20) {
        const double start = Now();
        // The time limit becomes a number of steps: 20 s are about 1200.
        EXPECT_TRUE(world.StepUntil(condition, static_cast<int>(maxSeconds / kFrame))) << "gave up after " << maxSeconds << " s";
        return Now() - start;
    }
    // Rounded, because a quotient such as 149.9999 would otherwise lose a frame when cut to an
    // integer.
    void StepFor(double seconds) { world.Step(static_cast<int>(std::lround(seconds / kFrame))); }
    // Raises the event directly, without testing whether the button is visible or covered.
    void Tap() { loader->TapToContinue->onClick.Invoke(); }

    platform::testing::HeadlessWorld world{kFrame};
    std::shared_ptr<platform::testing::CodeSceneSource> source;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, ASceneReadyEarlyStillShowsTheWholeClimbThenWaitsForTheTap) {
    source->SetLoadSeconds("Scenes/Store", 0.5f);
    loader->LoadSceneNoWithContinue(2);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(TapShown());
    EXPECT_EQ(Label(), "0 %");
    EXPECT_EQ(Bar(), 0.0f);

    // The operation appears only after the 0.1 s pause that follows the request.
    EXPECT_NEAR(StepUntil([this] { return loader->asyncOperation() != nullptr; }), 0.1, kFrame + 1e-6);
    std::vector<std::string> labels;
    // Collects each label once, in order, while stepping; the condition runs often enough to catch
    // every change it needs below.
    const double climb = StepUntil([&] {
        if (labels.empty() || labels.back() != Label()) labels.push_back(Label());
        if (Label() != "100 %" && Label() != "99%") {
            EXPECT_EQ(Label(), std::to_string(static_cast<int>(Bar() * 100)) + "%") << "running labels carry no space";
        }
        return Label() == "100 %";
    });
    EXPECT_NEAR(climb, 3.0, 3 * kFrame) << "the bar is a timer, however soon the scene is ready";
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels.front(), "0%");
    // The last entry is "100 %", so the one before it shows that the bar rested at 99% first.
    EXPECT_EQ(labels[labels.size() - 2], "99%");
    EXPECT_EQ(Bar(), 1.0f);

    // The full bar is held for 1 s before it gives way to the tap button.
    EXPECT_NEAR(StepUntil([this] { return TapShown(); }), 1.0, 2 * kFrame);
    EXPECT_FALSE(BarShown());
    StepFor(5);
    EXPECT_EQ(Scene(), "Launch") << "nothing moves on without a tap";
    EXPECT_TRUE(PanelShown());

    Tap();
    // One step takes in the tap, the end-of-frame wait and the activation.
    world.Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Scene(), "Scenes/Store") << "the scene filed at index 2 is found by its bare name";
    EXPECT_FALSE(loader->loading());
}

TEST_F(SceneLoaderTest, ASlowSceneHoldsTheBarAt99AndTheRoutineOutlivesTheSceneChange) {
    source->SetLoadSeconds("Home", 6);
    const double asked = Now();
    loader->LoadSceneNo(1);
    StepUntil([this] { return Label() == "99%"; });
    // 0.1 s of pause and some 3 s of climb; the 6 s load is not yet halfway much past then.
    EXPECT_NEAR(Now() - asked, 3.1, 3 * kFrame);
    StepFor(2.5);
    EXPECT_EQ(Label(), "99%");
    EXPECT_EQ(Bar(), 0.99f);
    EXPECT_EQ(Scene(), "Launch");
    // Read from the end of the frame the load began in, 0.1 s after the request.
    StepUntil([this] { return Label() == "100 %"; });
    EXPECT_NEAR(Now() - asked, 6.1, 3 * kFrame);
    // After "100 %" the coroutine waits 1 s before it allows activation.
    EXPECT_NEAR(StepUntil([this] { return Scene() == "Home"; }), 1.0, 2 * kFrame);
    EXPECT_TRUE(PanelShown()) << "the panel stays until the load reports done";

    world.Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(loader->loading());
    EXPECT_EQ(SceneLoader::instance.get(), loader) << "the home scene's own loader removed itself";
    EXPECT_EQ(world.world().FindObjectsOfType<SceneLoader>(true).size(), 1u);
    EXPECT_NE(world.world().Find("In Home"), nullptr);
}

TEST_F(SceneLoaderTest, ALongFrameMovesTheBarByItsRealTime) {
    // Stopped game time must not stop the loader, which waits in real time and reads the unscaled
    // delta.
    world.world().time().timeScale = 0;
    loader->LoadSceneNo(1);
    StepFor(1);
    const float before = Bar();
    EXPECT_GT(before, 0.2f) << "the bar runs on unscaled time";
    world.SetStep(0.3f);
    world.Step();
    // The bar gains a third of the frame's seconds: 0.3 / 3 = 0.1.
    EXPECT_NEAR(Bar(), before + 0.1f, 1e-5f);
    EXPECT_EQ(Label(), std::to_string(static_cast<int>(Bar() * 100)) + "%");
}

TEST_F(SceneLoaderTest, ATapBeforeTheLoadDoesNotCount) {
    loader->TapToContinueFunction();
    EXPECT_TRUE(loader->CanContinue);
    loader->LoadSceneNoWithContinue(2);
    EXPECT_FALSE(loader->CanContinue);
    StepUntil([this] { return TapShown(); });
    // With CanContinue cleared by the request, the earlier tap cannot release the scene.
    StepFor(2);
    EXPECT_EQ(Scene(), "Launch");
}

TEST_F(SceneLoaderTest, AReloadLeavesTheTapButtonAsTheLastLoadLeftIt) {
    loader->LoadSceneNoWithContinue(2);
    StepUntil([this] { return TapShown(); });
    Tap();
    world.Step();
    ASSERT_EQ(Scene(), "Scenes/Store");

    loader->ReloadScene();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(TapShown()) << "still up from the last load, so it can be tapped early";
    world.Step();
    // Comes while the bar still climbs. The reload has already cleared CanContinue, so this raises
    // it again and the later wait is skipped.
    Tap();
    // Pause, climb and beat take about 4.1 s, so 6 s suffice only if no second tap is needed.
    StepUntil([this] { return !PanelShown(); }, 6);
    world.Step();
    EXPECT_EQ(source->prepared().back(), "Scenes/Store");
    EXPECT_EQ(world.world().FindObjectsOfType<SceneLoader>(true).size(), 1u);
}

// What a player can do twice: a double tap on Play, Accept then Decline on the privacy panel,
// Home while the store's load is on its way.
struct Repeat {
    const char* what;
    std::function<void(SceneLoader&)> first;
    // Seconds between the two requests; 0 puts both in the same frame.
    double after;
    std::function<void(SceneLoader&)> second;
    std::string loaded;
};

TEST_F(SceneLoaderTest, ARequestWhileALoadRunsIsIgnored) {
    const auto play = [](SceneLoader& l) { l.LoadSceneNoWithContinue(2); };
    const auto home = [](SceneLoader& l) { l.LoadSceneNo(1); };
    const std::vector<Repeat> repeats{
        {"double tap on Play", play, 0, play, "Scenes/Store"},
        {"Accept then Decline", home, 0.2, home, "Home"},
        {"Home while entering the store", play, 2, home, "Scenes/Store"},
        {"Play while going home", home, 3.5, play, "Home"},
    };
    for (const Repeat& repeat : repeats) {
        SCOPED_TRACE(repeat.what);
        ASSERT_TRUE(world.LoadScene("Launch"));
        // Index of the "Launch" entry just added, so that the comparison below covers this case
        // alone.
        const auto from = static_cast<long>(source->prepared().size()) - 1;
        repeat.first(*loader);
        StepFor(repeat.after);
        repeat.second(*loader);
        EXPECT_TRUE(world.log().Contains(platform::LogLevel::Info, "is ignored"));
        if (repeat.loaded == "Scenes/Store") {
            StepUntil([this] { return TapShown(); });
            // LoadNow raises CanContinue as it starts, so a second request that got through would
            // show up here.
            EXPECT_FALSE(loader->CanContinue) << "the ignored request released no tap";
            Tap();
        }
        StepUntil([&] { return Scene() == repeat.loaded && !loader->loading(); });
        // Longer than a whole load of about 4.1 s, so a request that was queued instead of ignored
        // would have changed the scene by now.
        StepFor(6);
        EXPECT_EQ(std::vector<std::string>(source->prepared().begin() + from, source->prepared().end()),
                  (std::vector<std::string>{"Launch", repeat.loaded}));
        EXPECT_EQ(Scene(), repeat.loaded);
        EXPECT_FALSE(PanelShown());
        // Emptied so that the next case has to log its own "is ignored".
        world.log().Clear();
    }
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsRefusedAndTheNextLoadStillRuns) {
    const std::vector<std::pair<const char*, std::function<void(SceneLoader&)>>> unknown{
        {"index past the list", [](SceneLoader& l) { l.LoadSceneNo(3); }},
        {"negative index", [](SceneLoader& l) { l.LoadSceneNoWithContinue(-1); }},
        {"name", [](SceneLoader& l) { l.LoadSceneNo(std::string("Nowhere")); }},
    };
    for (const auto& [what, request] : unknown) {
        SCOPED_TRACE(what);
        request(*loader);
        // Exactly one error: the request is refused once and starts no coroutine that could log
        // another.
        EXPECT_EQ(world.log().Count(platform::LogLevel::Error), 1u);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(loader->loading());
        StepFor(1);
        world.log().Clear();
    }
    // None of the refused requests reached the scene source.
    EXPECT_EQ(source->prepared(), (std::vector<std::string>{"Launch"}));
    loader->LoadSceneNo(1);
    StepUntil([this] { return Scene() == "Home"; });
}

TEST_F(SceneLoaderTest, ASceneThatCannotBeReadEndsTheLoadWithThePanelHidden) {
    source->Break("Home");
    source->Break("Scenes/Store");
    for (const auto& request : std::vector<std::function<void()>>{[this] { loader->LoadSceneNo(1); },
                                                                 [this] { loader->LoadSceneNoWithContinue(2); }}) {
        request();
        // A failure shows after the 0.1 s pause and the climb of about 3 s; the 1 s beat is never
        // reached, which keeps it below 3.3 s.
        EXPECT_LT(StepUntil([this] { return !loader->loading(); }, 6), 3.3);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(TapShown());
        EXPECT_EQ(Scene(), "Launch");
        // At least one, since the loader's own message may not be the only one.
        EXPECT_GE(world.log().Count(platform::LogLevel::Error), 1u);
        world.log().Clear();
    }
}

TEST_F(SceneLoaderTest, NextSceneSwitchesAtOnceWithoutThePanel) {
    NextScene& next = *world.world().Find("In Launch")->AddComponent<NextScene>();
    next.GotoHomeScene();
    world.Step();
    EXPECT_EQ(Scene(), "Home");
    EXPECT_FALSE(PanelShown());
    world.world().Find("In Home")->AddComponent<NextScene>()->GotoNextScene();
    world.Step();
    EXPECT_EQ(Scene(), "Scenes/Store");
    // These switches bypass the loader, yet it still survives them and the copies in both scenes
    // still remove themselves.
    EXPECT_EQ(world.world().FindObjectsOfType<SceneLoader>(true).size(), 1u);
}

} // namespace
} // namespace Velmora::Brimstall
