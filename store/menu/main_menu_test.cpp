/*
 * Starts the menu in a headless world and checks what the player would get: when Play appears, how
 * the fade runs, which files go and what is asked of the loader and the ads. The fixture builds
 * everything the menu refers to but not the menu itself, so a test can first set the preference,
 * files or intro length that Start will see. MakeMenu then wires and activates it, and the
 * following Step lets it run. Requests end up as text in MenuLaunchNotes, in the order they came.
 */
#include "store/menu/main_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/timeline_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"
#include "store/audio/audio_manager.h"
#include "store/day/screen_fader.h"
#include "store/seams/ad_requests.h"
#include "store/seams/scene_requests.h"
#include "store/seams/tutorial.h"

namespace Velmora::Brimstall {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::testing;

void Touch(const fs::path& path) { std::ofstream(path) << "bytes"; }

// Where the launch subsystem's loader and ads will register: it notes the requests, and what
// the menu had done by the time the banner was asked for.
class MenuLaunchNotes : public platform::Component, public IAdRequests, public ISceneRequests {
public:
    void ShowRewarded() override {}
    void ShowInterstitial() override {}
    bool InterstitialReady() const override { return false; }
    void ShowBannerWithNewPosition(BannerAnchor anchor) override {
        calls.push_back("banner " + std::to_string(static_cast<int>(anchor)));
        // Called from inside the menu's Start, which lets a test look at the scene halfway through
        // it.
        if (atBanner) atBanner();
    }
    void LoadSceneNo(int buildIndex) override { calls.push_back("load " + std::to_string(buildIndex)); }
    void LoadSceneNoWithContinue(int buildIndex) override {
        calls.push_back("load with continue " + std::to_string(buildIndex));
    }

    std::vector<std::string> calls;
    std::function<void()> atBanner;
};

// A home scene put together in code: sound player, fader, intro, a hidden Play button and the
// menu, made in that order.
struct MainMenuTest : ::testing::Test {
    MainMenuTest() {
        platform::GameObject* sound = world.Create("Audio");
        // Kept inactive until BGMPlayer is set, so that the manager is fully wired by the time its
        // object is switched on.
        sound->SetActive(false);
        music = world.Create("Music", &sound->transform())->AddComponent<platform::AudioSource>();
        music->playOnAwake = false;
        audio = sound->AddComponent<AudioManager>();
        audio->BGMPlayer = music;
        sound->SetActive(true);

        platform::Canvas& top = ui::MakeCanvas(world.world(), "Fade");
        platform::GameObject& cover = ui::MakeElement(world.world(), "Overlay", top.transform(), {0, 0, 800, 600}).gameObject();
        overlay = cover.AddComponent<platform::Image>();
        fader = cover.AddComponent<ScreenFader>();

        intro = world.Create("Intro")->AddComponent<platform::TimelinePlayer>();
        // Five seconds longer than kIntroBeforePlay, so by default a first-time player has to wait
        // for Play.
        intro->duration = 24;
        play = world.Create("Play");
        // Hidden at first, so an active Play button in a test can only be the menu's doing.
        play->SetActive(false);

        platform::Pcm pcm;
        pcm.sampleRate = 1000;
        // 100 silent samples at 1000 per second make a clip of a tenth of a second.
        pcm.samples.assign(100, 0.0f);
        clip = platform::AudioClip::FromPcm("Menu", std::move(pcm));

        platform::GameObject* launch = world.Create("Launch");
        notes = launch->AddComponent<MenuLaunchNotes>();
        // The menu finds its ads and loader through these two registrations, so they have to be in
        // place before it starts.
        IAdRequests::Register(*notes);
        ISceneRequests::Register(*notes);
    }

    // The menu's object stays inactive while the fields are filled in, because Start reads all of
    // them except the Play button directly. Call it after the test has set its preferences, files
    // and intro length.
    MainMenu& MakeMenu() {
        platform::GameObject* go = world.Create("Home Menu");
        go->SetActive(false);
        menu = go->AddComponent<MainMenu>();
        menu->screenFader = fader;
        menu->backgroundMusic = clip.get();
        menu->Timeline = intro;
        menu->PlayButton = play;
        go->SetActive(true);
        return *menu;
    }
    void FinishTutorial() { platform::Preferences::SetInt(kTutorialCompletedKey, 1); }
    // Goes by the wipe's log lines, not by the disk, so it also notices a deletion of a file the
    // test did not create.
    bool Deleted() { return world.log().Contains("delete file: "); }

    platform::testing::HeadlessWorld world;
    ui::ScreenSizeScope screen{{800, 600}};
    platform::AudioSource* music = nullptr;
    AudioManager* audio = nullptr;
    platform::Image* overlay = nullptr;
    ScreenFader* fader = nullptr;
    platform::TimelinePlayer* intro = nullptr;
    platform::GameObject* play = nullptr;
    std::unique_ptr<platform::AudioClip> clip;
    MenuLaunchNotes* notes = nullptr;
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, WithTheTutorialDonePlayShowsInTheFirstFrameTheIntroHidesAndNoFileIsDeleted) {
    FinishTutorial();
    Touch(world.dataFolder() / "GameData.dat");
    MakeMenu();
    world.Step();
    EXPECT_TRUE(play->activeSelf());
    EXPECT_FALSE(intro->gameObject().activeSelf());
    EXPECT_TRUE(fs::exists(world.dataFolder() / "GameData.dat"));
    EXPECT_FALSE(Deleted());
}

TEST_F(MainMenuTest, OnAFirstGamePlayWaitsUntilTheIntroReadsPastNineteenSeconds) {
    MakeMenu();
    world.Step();
    EXPECT_FALSE(play->activeSelf());
    EXPECT_TRUE(intro->gameObject().activeSelf());
    // Paused so that the clock stays exactly where SetTime puts it; otherwise the five frames
    // below would carry it past 19 seconds.
    intro->Pause();
    intro->SetTime(19.0);
    world.Step(5);
    EXPECT_FALSE(play->activeSelf()) << "19.0 s is not past the opening";
    // The smallest step past the limit that matters here: 19.0 > 19.0 is false, 19.02 > 19.0 is
    // true.
    intro->SetTime(19.02);
    world.Step();
    EXPECT_TRUE(play->activeSelf());
}

// The steps of the start, in their order: music and fade before the banner, and the Play check
// and the wipe after it; with the tutorial done and on a first game.
struct MainMenuStartOrder : MainMenuTest, ::testing::WithParamInterface<bool> {};

TEST_P(MainMenuStartOrder, MusicAndFadeComeBeforeTheBannerAndPlayAndTheWipeAfterIt) {
    const bool tutorialDone = GetParam();
    if (tutorialDone) FinishTutorial();
    Touch(world.dataFolder() / "GameData.dat");
    // Each starts at the opposite of what is expected below, so the test fails if the banner
    // callback never runs.
    bool musicAsked = false, fading = false, playShown = true, saveThere = false;
    // Captures the locals by reference, which holds because the only banner request comes during
    // the Step in this same test.
    notes->atBanner = [&] {
        musicAsked = audio->CurrentBGM() == clip.get();
        // The overlay catches taps while a fade is under way, so raycastTarget tells that the fade
        // has begun even before its colour changes.
        fading = overlay->raycastTarget;
        playShown = play->activeSelf();
        saveThere = fs::exists(world.dataFolder() / "GameData.dat");
    };
    MakeMenu();
    world.Step();
    // The 2 is the number of BannerAnchor::TopLeft. The exact list also proves that starting the
    // menu loads no scene.
    EXPECT_EQ(notes->calls, (std::vector<std::string>{"banner 2"})) << "top left";
    EXPECT_TRUE(musicAsked);
    EXPECT_TRUE(fading);
    EXPECT_FALSE(playShown);
    EXPECT_TRUE(saveThere);
    // Both outcomes follow the parameter: with the tutorial done Play is up and the save is kept,
    // on a first game Play is hidden and the save is gone.
    EXPECT_EQ(play->activeSelf(), tutorialDone);
    EXPECT_EQ(fs::exists(world.dataFolder() / "GameData.dat"), tutorialDone);
}

INSTANTIATE_TEST_SUITE_P(TutorialDoneOrNot, MainMenuStartOrder, ::testing::Bool());

TEST_F(MainMenuTest, TheSceneStaysDarkForASecondThenClearsOverTheNext) {
    MakeMenu();
    // Still within the one second of FadeIn, whose callback starts the FadeOut.
    world.StepSeconds(0.9);
    EXPECT_GT(overlay->color.a, 0.97f) << "the menu's darkening holds the fader's own clearing back";
    // 1.5 seconds in all, about halfway through the clearing, so the alpha must lie strictly
    // between the two ends.
    world.StepSeconds(0.6);
    EXPECT_GT(overlay->color.a, 0.0f);
    EXPECT_LT(overlay->color.a, 1.0f);
    // 2.1 seconds in all, just past the one second of darkening and the one second of clearing.
    world.StepSeconds(0.6);
    EXPECT_EQ(overlay->color.a, 0.0f);
    EXPECT_FALSE(overlay->raycastTarget) << "the menu takes taps again";
}

TEST_F(MainMenuTest, OnAFirstGameEveryTopLevelFileGoesWithItsLineAndASubFolderStays) {
    const fs::path folder = world.dataFolder();
    fs::create_directories(folder / "sub");
    Touch(folder / "GameData.dat");
    Touch(folder / "other.txt");
    Touch(folder / "sub" / "keep.txt");
    MakeMenu();
    world.Step();
    EXPECT_FALSE(fs::exists(folder / "GameData.dat"));
    EXPECT_FALSE(fs::exists(folder / "other.txt"));
    EXPECT_TRUE(fs::exists(folder / "sub" / "keep.txt"));
    std::vector<std::string> lines;
    // Only the deletion lines are gathered, since other parts of the scene may log too. The
    // comparison then fixes their number, their text and their order.
    for (const auto& entry : world.log().entries())
        if (entry.text.starts_with("delete file: ")) lines.push_back(entry.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"delete file: " + (folder / "GameData.dat").string(),
                                               "delete file: " + (folder / "other.txt").string()}));
}

TEST_F(MainMenuTest, AMissingDataFolderIsNoError) {
    fs::remove_all(world.dataFolder());
    // Drops whatever was logged while the fixture was built, so that the check for an empty log
    // covers the menu's start alone.
    world.log().Clear();
    MakeMenu();
    world.Step();
    EXPECT_FALSE(Deleted());
    EXPECT_TRUE(world.log().entries().empty());
}

TEST_F(MainMenuTest, PlayAsksForTheStoreWithContinueOnceHoweverOftenItIsTapped) {
    FinishTutorial();
    MakeMenu();
    world.Step();
    menu->StartGame();
    world.Step();
    // The first request is still standing after a frame, because nothing resets storeRequested;
    // this tap must add no entry.
    menu->StartGame();
    // The two 2s are unrelated: one is the banner's anchor, the other is kStoreScene.
    EXPECT_EQ(notes->calls, (std::vector<std::string>{"banner 2", "load with continue 2"}));
}

TEST_F(MainMenuTest, QuitEndsTheGame) {
    MakeMenu();
    world.Step();
    menu->QuitGame();
    EXPECT_TRUE(world.world().quitRequested());
}

TEST_F(MainMenuTest, WithoutAnIntroLongEnoughPlayIsShownAtOnceWithAWarning) {
    // Exactly the limit, the edge case: a timeline this long never reads past 19 seconds, so
    // waiting for it could last forever.
    intro->duration = 19;
    MakeMenu();
    world.Step();
    EXPECT_TRUE(play->activeSelf());
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "ends before Play is due"));
}

} // namespace
} // namespace Velmora::Brimstall
