/*
 * Checks the audio manager in the shipped Store scene, through a fixture, and once more as a
 * manager built in code with a faulty effect list. The tests step a headless world through time,
 * then read the music source directly and the audio service's list of started sounds. Most waits
 * follow from the 0.75 s fade: a faded change of music takes two of them, 1.5 s, so a wait of 1.6
 * s or 2 s sees it finished.
 */
#include "store/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/data/data_library.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"
#include "store/hub/store_manager.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"

namespace Velmora::Brimstall {
namespace {

using platform::AudioClip;

// The shipped store's audio manager (fades of 0.75 s, music at 0.6) and its two music loops.
struct StoreAudioTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so every test using it starts from its own
    // load of the Store.
    StoreAudioTest() {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        // The store's own opening music would cross the music these tests ask for.
        if (StoreManager* store = StoreManager::Instance.get()) store->SetEnabled(false);
        // Taken after the load, because the scene's manager sets Instance as it wakes.
        audio = AudioManager::Instance.get();
        day = platform::Resources::Load<AudioClip>("Audio/Music/Day");
        night = platform::Resources::Load<AudioClip>("Audio/Music/Night");
    }
    platform::AudioSource& Music() { return *audio->BGMPlayer; }
    // The sounds started so far on the source of that name.
    std::vector<std::string> Started(const std::string& source, bool oneShots) {
        std::vector<std::string> clips;
        // Keeps the order of the service's list, so the expected vectors check the sequence as
        // well as the names. The oneShot flag separates effects from music.
        for (const platform::AudioPlay& play : platform::AudioService::Of(world.world()).plays()) {
            if (play.source == source && play.oneShot == oneShots) clips.push_back(play.clip);
        }
        return clips;
    }

    platform::testing::HeadlessWorld world{0.05f};
    AudioManager* audio = nullptr;
    AudioClip* day = nullptr;
    AudioClip* night = nullptr;
};

TEST_F(StoreAudioTest, SwitchesTheMusicThroughAFadeOutAndInAndIgnoresTheClipAlreadyAskedFor) {
    ASSERT_TRUE(audio && day && night);
    // Compares pointers: the config and the load by path have to yield the same clip object, as
    // the manager also tells clips apart by address.
    EXPECT_EQ(GameConfig::Instance()->BackgroundMusic(), day);
    EXPECT_EQ(GameConfig::Instance()->NightBackgroundMusic(), night);
    EXPECT_FLOAT_EQ(audio->OriginalBGMVolume(), 0.6f);
    audio->PlayBGM(day, true, true);
    EXPECT_EQ(audio->CurrentBGM(), day) << "taken at once, before the fades";
    // Still inside the first fade out, so the repeated request arrives when the clip is recorded
    // but not yet started.
    world.StepSeconds(0.5);
    audio->PlayBGM(day, true, true);
    // Now 0.8 s in, just past the 0.75 s fade out: the clip has started and its fade in has barely
    // begun.
    world.StepSeconds(0.3);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().clip, day);
    EXPECT_TRUE(Music().loop);
    EXPECT_LT(Music().volume, 0.2f) << "fading in";
    // Brings the total to 1.55 s, past both fades.
    world.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
    // A single entry proves that the repeated request did not start the clip a second time.
    EXPECT_EQ(Started("Music", false), (std::vector<std::string>{"Day"}));

    audio->PlayNightBGM(night, true, true);
    // Two thirds of the way through the fade out, so the old clip is still on the source.
    world.StepSeconds(0.5);
    EXPECT_EQ(Music().clip, day) << "the day music fades out first";
    EXPECT_LT(Music().volume, 0.3f);
    world.StepSeconds(1.1);
    EXPECT_EQ(Music().clip, night);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
    EXPECT_EQ(Started("Music", false), (std::vector<std::string>{"Day", "Night"}));
}

// Both coroutines fade the same source and wake after the same 0.75 s. The stop was started first
// and goes first: it clears the clip and currentBGM, then the switch puts the night clip on and
// plays it. In the opposite order the music would end silent.
TEST_F(StoreAudioTest, AStopAndANightPlayInTheSameFrameEndWithTheNightMusicAndNoCurrentClip) {
    audio->PlayBGM(day, true, true);
    world.StepSeconds(2);
    audio->StopBGM();
    audio->PlayNightBGM(night, true, true);
    world.StepSeconds(1.6);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().clip, night);
    EXPECT_TRUE(Music().loop);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
    EXPECT_EQ(audio->CurrentBGM(), nullptr) << "the stop cleared it after the play had set it";

    // The night clip is already playing, but currentBGM is null, so the request passes the check
    // and starts it again.
    audio->PlayNightBGM(night, true, true);
    world.StepSeconds(1.6);
    EXPECT_EQ(Started("Music", false), (std::vector<std::string>{"Day", "Night", "Night"}))
        << "with no current clip the night music is asked for anew";
}

TEST_F(StoreAudioTest, ARequestForTheClipBeingStoppedIsIgnoredButOneAfterTheStopPlaysIt) {
    audio->PlayBGM(day, true, true);
    world.StepSeconds(2);
    audio->StopNightBGM();
    // The stop is 0.3 s into its fade and currentBGM still holds the day clip, so the next request
    // counts as a repeat.
    world.StepSeconds(0.3);
    audio->PlayBGM(day, true, true);
    // 1.3 s after the stop, well past its fade, so a request that had been accepted would show as
    // playing music.
    world.StepSeconds(1);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Music().clip, nullptr);
    EXPECT_EQ(audio->CurrentBGM(), nullptr);

    audio->PlayBGM(day, true, true);
    world.StepSeconds(1.6);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
}

TEST_F(StoreAudioTest, WithoutAFadeTheClipStartsAtOnceAtTheSourcesVolume) {
    // Differs from the scene's 0.6, so a reset to the original volume would be noticed.
    Music().volume = 0.25f;
    audio->PlayBGM(night, false, false);
    // No step is needed first: without a fade the coroutine reaches Play before it ever waits.
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FALSE(Music().loop);
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(Music().volume, 0.25f);
    audio->PlayBGM(nullptr, true, true);
    EXPECT_EQ(audio->CurrentBGM(), night) << "no clip asks for nothing";
}

TEST_F(StoreAudioTest, EffectsPlayByIdAndOverlap) {
    audio->PlaySFX(AudioID::Kaching, false);
    // The same id twice in one frame has to give two sounds, not restart the first.
    audio->PlaySFX(AudioID::Kaching, false);
    world.Step();
    audio->PlaySFX(AudioID::Bell, false);
    EXPECT_EQ(Started("Effects", true), (std::vector<std::string>{"Kaching", "Kaching", "Bell"}));
    EXPECT_EQ(platform::AudioService::Of(world.world()).voiceCount(), 3);
    // The ids run from 0 to 18, so this adds 19 starts to the 3 above, 22 in all.
    for (int id = 0; id <= static_cast<int>(AudioID::Bell); ++id) audio->PlaySFX(static_cast<AudioID>(id), false);
    EXPECT_EQ(Started("Effects", true).size(), 3u + 19u) << "the store has a sound for every effect";
    // Also covers the manager's waking: a missing source, a missing mixer or a duplicate in the
    // store's list would have logged a warning.
    EXPECT_EQ(world.log().Count(platform::LogLevel::Warning) + world.log().Count(platform::LogLevel::Error), 0u);
}

TEST_F(StoreAudioTest, AnEffectThatPausesTheMusicResumesItWithAFadeAfterTheEffect) {
    // Started without a fade, so the music is at its full 0.6 when the effect pauses it.
    audio->PlayBGM(day, true, false);
    AudioClip* bell = platform::Resources::Load<AudioClip>("Audio/Effects/Bell");
    audio->PlaySFX(bell, true);
    EXPECT_FALSE(Music().isPlaying());
    // Just past the bell's length: the music has resumed from 0 and is about 0.1 s into its fade.
    world.StepSeconds(bell->length() + 0.1);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_LT(Music().volume, 0.2f);
    world.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
}

TEST_F(StoreAudioTest, ALevelUpRingsAndShowsOncePerLevel) {
    world.Step();
    DataManager& data = *DataManager::Instance;
    std::vector<std::string> shown;
    const Message* line = UIManager::Instance->Message().get();
    ASSERT_NE(line, nullptr);
    // Records the line's text at the moment of each announcement, which shows whether the message
    // comes before or after it.
    data.OnLevelUp.Subscribe([&](int) { shown.push_back(line->messageText->text); });
    // The amount for the next level plus 6 crosses two levels in one call, so the sound and the
    // line are each due twice.
    data.AddExperience(data.CalculateExperienceForNextLevel() + 6);
    EXPECT_EQ(data.Data().CurrentLevel, 3);
    EXPECT_EQ(Started("Effects", true), (std::vector<std::string>{"LevelUp", "LevelUp"}));
    // Each level shows its line right after announcing itself: the second sees the first's.
    ASSERT_EQ(shown.size(), 2u);
    // Only the second entry is checked; the first holds whatever the line said before any level
    // was gained.
    EXPECT_EQ(shown[1], "<color=#FFEB04FF>Level Up!");
    EXPECT_EQ(line->messageText->text, "<color=#FFEB04FF>Level Up!");
}

TEST_F(StoreAudioTest, OutlivesItsSceneAndALaterCopyRemovesItself) {
    audio->PlayBGM(day, true, false);
    // Unlike the scene's 0.75, so settings taken over from the later copy would show.
    audio->fadeDuration = 0.2f;
    platform::AudioSource* music = audio->BGMPlayer.get();
    // Leaving for another scene and coming back makes the Store bring a second manager while the
    // first is alive.
    ASSERT_TRUE(world.LoadScene("Home"));
    ASSERT_TRUE(world.LoadScene("Store"));
    // Gives the copy's removal a frame to take effect before the managers are counted.
    world.Step();
    EXPECT_EQ(AudioManager::Instance.get(), audio);
    EXPECT_EQ(world.world().FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(audio->BGMPlayer.get(), music);
    EXPECT_FLOAT_EQ(audio->fadeDuration, 0.2f);
    EXPECT_TRUE(Music().isPlaying()) << "the music plays on across the loads";
    EXPECT_EQ(Started("Music", false).size(), 1u);
}

// A manager put together in code, with an effect list the designer got wrong.
TEST(AudioManagerList, ADuplicatedIdKeepsItsFirstClipWithAWarningAndAMissingIdIsSilent) {
    platform::testing::HeadlessWorld world;
    platform::GameObject* root = world.Create("Sound");
    // Kept inactive while it is put together, so Awake runs at SetActive(true) below, with the
    // source and the list already set.
    root->SetActive(false);
    auto* effects = world.Create("Effects", &root->transform())->AddComponent<platform::AudioSource>();
    effects->playOnAwake = false;
    auto clip = [](const char* name) {
        platform::Pcm pcm;
        pcm.sampleRate = 1000;
        // 100 samples at 1000 a second make 0.1 s of silence.
        pcm.samples.assign(100, 0.0f);
        return AudioClip::FromPcm(name, std::move(pcm));
    };
    // The effect list stores raw pointers, so these owners have to stay in scope while the manager
    // plays.
    const auto first = clip("First");
    const auto second = clip("Second");
    const auto click = clip("Click");
    auto* manager = root->AddComponent<AudioManager>();
    manager->SFXPlayer = effects;
    manager->SFXList = {{AudioID::Bell, first.get()}, {AudioID::Bell, second.get()}, {AudioID::Click, click.get()}};
    root->SetActive(true);
    EXPECT_EQ(world.log().Count(platform::LogLevel::Warning), 3u) << "no music source, no mixer, and the duplicate";
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "Bell more than once"));

    // Drops the three expected warnings, so the empty log at the end speaks only for the plays.
    world.log().Clear();
    manager->PlaySFX(AudioID::Bell, false);
    manager->PlaySFX(AudioID::Kaching, false);
    manager->PlaySFX(AudioID::Click, false);
    std::vector<std::string> played;
    for (const platform::AudioPlay& play : platform::AudioService::Of(world.world()).plays())
        played.push_back(play.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"First", "Click"}));
    EXPECT_TRUE(world.log().entries().empty()) << "an id the list lacks plays nothing and says nothing";
}

} // namespace
} // namespace Velmora::Brimstall
