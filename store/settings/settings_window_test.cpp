/*
 * Exercises the settings window in the shipped store scene, from its hidden start to a player's
 * full visit. Each change is checked at its ends: the control, the stored preference and the
 * mixer's level in decibels, with click counts showing that a sound was neither missed nor
 * doubled. Two further tests build their own worlds instead of using the fixture: one carries the
 * preference file from one run to the next, the other checks that stored volumes reach the mixer
 * when no settings window exists.
 */
#include "store/settings/settings_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/data/data_library.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_layout.h"
#include "store/audio/audio_manager.h"
#include "store/hud/interact_message.h"
#include "store/hud/ui_manager.h"
#include "store/seams/scene_requests.h"
#include "store/settings/volume_levels.h"
#include "store/storefront/testing/store_scene.h"

namespace Velmora::Brimstall {
namespace {

constexpr const char* kHintKey = InteractMessage::kDisplayKey;

float Level(const char* parameter) {
    // Starts at a level none of the tests expects, so that a failed read cannot pass for a real
    // one.
    float decibels = 1000;
    auto* mixer = platform::Resources::Load<platform::AudioMixer>("Audio/Mixer");
    EXPECT_TRUE(mixer && mixer->GetFloat(parameter, decibels)) << parameter;
    return decibels;
}

// Writes down the scenes asked for, where the scene loader registers.
class SceneRequestLog : public platform::Component, public ISceneRequests {
public:
    void LoadSceneNo(int buildIndex) override { loads.push_back(buildIndex); }
    // Negated to tell the two requests apart: scene 1 with continue is logged as -1.
    void LoadSceneNoWithContinue(int buildIndex) override { loads.push_back(-buildIndex); }
    std::vector<int> loads;
};

// The shipped store, its HUD's settings window started and hidden.
struct SettingsTest : testing::StoreScene {
    SettingsWindow& Window() { return At<SettingsWindow>("HUD/Settings"); }
    platform::Slider& Music() { return *Window().bgmSlider; }
    platform::Slider& Effects() { return *Window().sfxSlider; }
    platform::Toggle& Hints() { return *Window().interactMessageToggle; }
    bool Shown() { return Window().gameObject().activeSelf(); }
    platform::Rect PanelRect() {
        // The layout is updated first so that the rectangle matches what is on the screen.
        platform::UiLayout::Update(world.world());
        return Window().mainPanel->screenRect();
    }
    void OpenFromHud() {
        ASSERT_TRUE(platform::testing::Click(At<platform::Button>("HUD/Settings Button")));
        ASSERT_TRUE(Shown());
    }
    // Presses the slider at a fraction of its length, drags to another and lets go there.
    void Drag(platform::Slider& slider, float from, float to) {
        platform::UiLayout::Update(world.world());
        const platform::Rect r = slider.GetComponent<platform::RectTransform>()->screenRect();
        // Takes a fraction along the slider at half its height: with x 100 and width 200, 0.25
        // gives x = 150.
        const auto at = [&](float t) { return platform::Vector2(r.x + r.width * t, r.y + r.height / 2); };
        platform::testing::MovePointer(world.world(), at(from), true);
        platform::testing::MovePointer(world.world(), at((from + to) / 2), true);
        platform::testing::MovePointer(world.world(), at(to), true);
        // Released where the drag ended, so that letting go does not move the handle.
        platform::testing::MovePointer(world.world(), at(to), false);
    }
};

TEST_F(SettingsTest, AFirstStartShowsTheDefaultsSetsTheMixerAndStoresNothing) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Window().mainPanel->anchoredPosition, platform::Vector2(0, 0));
    EXPECT_FLOAT_EQ(Music().value(), 0.8f);
    EXPECT_FLOAT_EQ(Effects().value(), 0.8f);
    EXPECT_TRUE(Hints().isOn());
    // The default volume of 0.8 is 20 × log10(0.8) = -1.9382 decibels.
    EXPECT_NEAR(Level(kBGMVolumeKey), -1.9382f, 1e-3f);
    EXPECT_NEAR(Level(kSFXVolumeKey), -1.9382f, 1e-3f);
    // The defaults come from the reads' fallback values, so showing them must leave the keys
    // absent.
    for (const char* key : {kBGMVolumeKey, kSFXVolumeKey, kHintKey}) EXPECT_FALSE(platform::Preferences::HasKey(key)) << key;
    // Restoring the hint switch must not sound like a tap on it.
    EXPECT_EQ(Played("Click"), 0);
}

TEST_F(SettingsTest, EachSliderStoresItsVolumeAndSetsItsLevelAtOnce) {
    struct Case {
        float volume;
        float decibels;
    };
    for (const auto& [slider, key] : {std::pair{&Music(), kBGMVolumeKey}, std::pair{&Effects(), kSFXVolumeKey}}) {
        // 20 × log10(0.1) = -20 and 20 × log10(0.5) = -6.0206; 0 has no logarithm and takes the
        // floor of -80.
        for (const Case& c : {Case{0, -80}, Case{1, 0}, Case{0.1f, -20}, Case{0.5f, -6.0206f}}) {
            SCOPED_TRACE(std::string(key) + " at " + std::to_string(c.volume));
            slider->SetValue(c.volume);
            // The fallback of -1 is none of the volumes set here, so a key that was not written
            // fails the check.
            EXPECT_FLOAT_EQ(platform::Preferences::GetFloat(key, -1), c.volume);
            EXPECT_NEAR(Level(key), c.decibels, 1e-3f);
        }
    }
    EXPECT_NEAR(Level(kBGMVolumeKey), -6.0206f, 1e-3f) << "each slider keeps to its own parameter";
}

TEST_F(SettingsTest, ATapOnThePanelKeepsItOpenAndATapBesideItClosesWithOneClick) {
    Window().Open();
    world.Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Played("Click"), 1) << "opening clicks once";
    // Taken from the layout, so the next tap lands on the panel wherever the scene places it.
    const platform::Rect panel = PanelRect();
    // Between the controls: the bare panel, near its lower-left corner.
    platform::testing::TapAt(world.world(), {panel.x + 12, panel.y + 12});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Played("Click"), 1);
    // Close to the screen's corner, beside the panel.
    platform::testing::TapAt(world.world(), {4, 4});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Played("Click"), 2) << "closing clicks once";
}

TEST_F(SettingsTest, SwitchingHintsOffStoresItAndTheHintLineThenStaysHidden) {
    Window().Open();
    world.Step();
    ASSERT_TRUE(platform::testing::Click(Hints()));
    EXPECT_FALSE(Hints().isOn());
    // Off is stored as 0, not by removing the key, since a missing key means on.
    EXPECT_EQ(platform::Preferences::GetInt(kHintKey, -1), 0);
    EXPECT_EQ(Played("Click"), 2) << "one for opening, one for the switch";
    EXPECT_TRUE(Shown()) << "the switch is on the panel";

    InteractMessage& hint = *UIManager::Instance->interactMessage;
    // The same line is shown twice, with the switch off and then on again, so the switch alone
    // explains the difference.
    hint.Display("Tap to pick up this box");
    EXPECT_FALSE(hint.gameObject().activeSelf());
    ASSERT_TRUE(platform::testing::Click(Hints()));
    EXPECT_EQ(platform::Preferences::GetInt(kHintKey, -1), 1);
    hint.Display("Tap to pick up this box");
    EXPECT_TRUE(hint.gameObject().activeSelf());
}

TEST_F(SettingsTest, HomeAsksTheSceneLoaderForTheHomeScene) {
    auto* log = world.Create("Loader")->AddComponent<SceneRequestLog>();
    // The log has no Awake to register itself, so the test does it; the newest registration takes
    // the seam.
    ISceneRequests::Register(*log);
    Window().Open();
    world.Step();
    ASSERT_TRUE(platform::testing::Click(At<platform::Button>("HUD/Settings/Panel/Home")));
    // Exactly one request, and a plain one: a load with continue would read -1.
    EXPECT_EQ(log->loads, std::vector<int>{1});
}

// The player's way: the HUD's button, a drag of the music slider, a tap beside the panel.
TEST_F(SettingsTest, ThePlayerOpensTheSettingsFromTheHudTurnsTheMusicDownAndTapsThemShut) {
    OpenFromHud();
    EXPECT_EQ(Played("Click"), 1);
    Drag(Music(), 0.8f, 0.25f);
    // Screen positions give the value only roughly, so the checks below compare with what the
    // slider really holds.
    EXPECT_NEAR(Music().value(), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(platform::Preferences::GetFloat(kBGMVolumeKey, -1), Music().value());
    EXPECT_NEAR(Level(kBGMVolumeKey), 20 * std::log10(Music().value()), 1e-4f);
    // The effects slider was left alone, so its default must not have been stored along the way.
    EXPECT_FALSE(platform::Preferences::HasKey(kSFXVolumeKey));
    EXPECT_TRUE(Shown()) << "a drag on the slider is inside the panel";
    // Still the click from opening: changing a volume makes no sound of its own.
    EXPECT_EQ(Played("Click"), 1);

    platform::testing::TapAt(world.world(), {4, 4});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Played("Click"), 2);
}

// Returns the whole file as text, or an empty string if it cannot be opened.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The settings survive a restart: the next start reads them back from the preference file.
TEST(SettingsRestart, TheNextStartShowsTheStoredSettingsAndSetsTheMixer) {
    // Declared outside the block so that the text outlives the first world.
    std::string file;
    {
        platform::testing::HeadlessWorld world;
        world.UseData();
        ASSERT_TRUE(world.LoadScene("Store"));
        world.Step();
        auto* window = platform::testing::FindAt<SettingsWindow>(world.world(), "HUD/Settings");
        ASSERT_TRUE(window);
        // All three values differ from the defaults of 0.8, 0.8 and on, so a start that ignored
        // the file would be noticed.
        window->bgmSlider->SetValue(0);
        window->sfxSlider->SetValue(0.25f);
        window->interactMessageToggle->SetIsOn(false);
        ASSERT_TRUE(platform::Preferences::Save());
        // Read after the save has written the file and while the first world still exists.
        file = Read(world.dataFolder() / platform::Preferences::kFileName);
    }
    platform::testing::HeadlessWorld world;
    // Written before the scene loads, because the window reads its preferences at start. The
    // temporary stream closes at the end of this statement, so the file is complete by then.
    std::ofstream(world.dataFolder() / platform::Preferences::kFileName) << file;
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step();
    auto* window = platform::testing::FindAt<SettingsWindow>(world.world(), "HUD/Settings");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->bgmSlider->value(), 0.0f);
    EXPECT_EQ(window->sfxSlider->value(), 0.25f);
    EXPECT_FALSE(window->interactMessageToggle->isOn());
    EXPECT_EQ(Level(kBGMVolumeKey), -80.0f);
    // 20 × log10(0.25) = -12.0412.
    EXPECT_NEAR(Level(kSFXVolumeKey), -12.0412f, 1e-3f);
}

// Before any settings window exists (the launch and home scenes), the sound player that wakes
// first sets the stored levels, so that muted music stays muted from the first note.
TEST(StoredVolumes, TheFirstSoundPlayerSetsThemWithoutASettingsWindow) {
    platform::testing::HeadlessWorld world;
    // Both levels are stored before the sound player is created, since it applies them as it
    // wakes.
    platform::Preferences::SetFloat(kBGMVolumeKey, 0);
    platform::Preferences::SetFloat(kSFXVolumeKey, 0.1f);
    platform::DataLibrary& data = world.UseData();
    platform::GameObject* manager = data.Template("Audio/AudioManager");
    ASSERT_TRUE(manager);
    world.world().Instantiate(*manager);
    // Shows that the levels below cannot have come from a settings window.
    EXPECT_TRUE(world.world().FindObjectsOfType<SettingsWindow>().empty());
    EXPECT_EQ(Level(kBGMVolumeKey), -80.0f);
    EXPECT_NEAR(Level(kSFXVolumeKey), -20.0f, 1e-4f);
    auto* mixer = platform::Resources::Load<platform::AudioMixer>("Audio/Mixer");
    // -80 decibels must count as full silence, not as the tiny gain of 0.0001 the formula would
    // give.
    EXPECT_EQ(mixer->FindGroup("BGM")->gain(), 0.0f) << "music is silent";
    // Back from decibels to gain: 10^(-20 / 20) = 0.1.
    EXPECT_NEAR(mixer->FindGroup("SFX")->gain(), 0.1f, 1e-5f);
    // A parameter the mixer does not expose would have logged a warning in ApplyVolume.
    EXPECT_EQ(world.log().Count(platform::LogLevel::Warning), 0u);
}

} // namespace
} // namespace Velmora::Brimstall
