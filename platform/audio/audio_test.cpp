/*
 * Checks the audio module in a headless world that moves in fixed steps, so playing times can be
 * worked out to the frame. The usual course is to start an AudioSource, step the world and then
 * read isPlaying, time or effectiveVolume, or the plays kept by AudioService. Tests that load
 * scenes or clips call UseData first, since it puts the data folder in place. One test opens the
 * SDL_mixer device, and the rolloff modes are tested as a plain function without a world.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fade.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// A silent clip of the given length at 1 kHz.
std::unique_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    Pcm pcm;
    pcm.sampleRate = 1000;
    // One sample stands for a millisecond, so 0.5 s gives 500 samples; the channel count stays at
    // the default of one, which makes samples and frames the same.
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000), 0.0f);
    return AudioClip::FromPcm(name, std::move(pcm));
}

struct AudioTest : ::testing::Test {
    AudioSource& Source(const std::string& name = "Speaker") {
        auto* source = world.Create(name)->AddComponent<AudioSource>();
        return *source;
    }
    // The audio test data, copied so that tests can put sound files beside it.
    DataLibrary& UseData() {
        const auto copy = world.dataFolder() / "data";
        std::filesystem::copy(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/audio/testdata", copy,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(copy / "sounds");
        Pcm beep;
        beep.sampleRate = 8000;
        beep.channels = 2;
        // 8000 interleaved values in two channels are 4000 frames, which at 8000 Hz last 0.5 s.
        beep.samples.assign(8000, 0.25f);
        const auto bytes = WriteWav(beep, beep.sampleRate);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the folder is handed to the world.
        std::ofstream(copy / "sounds/beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Passes the RIFF and WAVE check, but only 4 bytes follow the 12-byte header, too few for
        // a chunk header of 8, so ReadWav ends with "no format chunk".
        std::ofstream(copy / "sounds/damaged.wav", std::ios::binary) << "RIFF....WAVEjunk";
        return world.UseData(copy);
    }
    // Each step moves the clock by 0.02 s, so 25 steps are 0.5 s; the step counts in the tests
    // depend on this value.
    testing::HeadlessWorld world{0.02f};
};

TEST_F(AudioTest, AClipPlaysForItsLengthOverItsPitchThenStops) {
    const auto clip = Clip("Ding", 0.5f);
    AudioSource& source = Source();
    source.clip = clip.get();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    world.Step(24);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.48f, 1e-5f);
    world.Step();
    EXPECT_FALSE(source.isPlaying()) << "0.5 s of clip have played";
    EXPECT_EQ(AudioService::Of(world.world()).voiceCount(), 0);

    source.pitch = 2;
    source.Play();
    // At pitch 2 the clip lasts 0.25 s: 12 steps reach 0.24 s and the 13th passes the end at 0.26
    // s.
    world.Step(12);
    EXPECT_TRUE(source.isPlaying());
    world.Step();
    EXPECT_FALSE(source.isPlaying()) << "twice as fast, half as long";

    source.pitch = 1;
    source.loop = true;
    source.Play();
    world.Step(60);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f) << "1.2 s into a looping 0.5 s clip";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheClockOneShotsOverlapAndRealTimeRunsThroughAPausedGame) {
    const auto clip = Clip("Ding", 0.5f);
    AudioSource& source = Source();
    source.clip = clip.get();
    source.Play();
    world.Step(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    world.Step(50);
    source.UnPause();
    EXPECT_NEAR(source.time(), 0.2f, 1e-5f);
    // 10 steps before the pause and 15 after it make the full 0.5 s; the 50 steps in between must
    // not count.
    world.Step(15);
    EXPECT_FALSE(source.isPlaying());

    // A time scale of 0 stops game time, so the one-shots can only end if sounds are timed by the
    // real clock.
    world.world().time().timeScale = 0;
    source.PlayOneShot(clip.get());
    source.PlayOneShot(clip.get(), 0.5f);
    EXPECT_EQ(AudioService::Of(world.world()).voiceCount(), 2);
    world.Step(25);
    EXPECT_FALSE(source.isPlaying()) << "sound runs on real time";
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "PlayOneShot was called without a clip"));
}

TEST_F(AudioTest, ThePlayLogKeepsWhatPlayedWhenAndHowLoud) {
    UseData();
    ASSERT_TRUE(world.LoadScene("Radio"));
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    auto* radio = world.world().Find("Radio")->GetComponent<AudioSource>();
    auto* bell = world.world().Find("Bell")->GetComponent<AudioSource>();
    EXPECT_TRUE(radio->isPlaying()) << "plays on awake";
    EXPECT_FALSE(bell->isPlaying());
    world.Step(5);
    bell->PlayOneShot(bell->clip, 0.5f);
    // Holds both the sound started when the scene loaded and the one-shot, in the order they
    // began; the size must be asserted before the elements are read.
    const auto& plays = AudioService::Of(world.world()).plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].source, "Radio");
    EXPECT_EQ(plays[0].clip, "Tune");
    EXPECT_EQ(plays[0].frame, 0);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_NEAR(plays[0].volume, 0.4f, 1e-4f) << "0.8 through a master group at -6 dB";
    EXPECT_EQ(plays[1].clip, "Chime");
    EXPECT_NEAR(plays[1].time, 0.1, 1e-6);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_NEAR(plays[1].volume, 0.25f, 1e-4f);
    world.Step(20);
    EXPECT_FALSE(bell->isPlaying()) << "the chime is 0.35 s long";
    EXPECT_TRUE(radio->isPlaying());
}

TEST_F(AudioTest, ExposedMixerParametersAreDecibels) {
    UseData();
    ASSERT_TRUE(world.LoadScene("Radio"));
    auto* mixer = Resources::Load<AudioMixer>("Audio/Mixer");
    auto* radio = world.world().Find("Radio")->GetComponent<AudioSource>();
    ASSERT_TRUE(mixer);
    float db = 1;
    ASSERT_TRUE(mixer->GetFloat("BGM Volume", db));
    EXPECT_EQ(db, 0);
    EXPECT_TRUE(mixer->SetFloat("BGM Volume", -20));
    ASSERT_TRUE(mixer->GetFloat("BGM Volume", db));
    EXPECT_EQ(db, -20);
    // Decibels turn into a factor of 10^(dB/20), and a group multiplies its own with its parent's:
    // 0.1 times about 0.5 gives 0.05, and the radio's 0.8 on top gives 0.04.
    EXPECT_NEAR(mixer->FindGroup("Music")->gain(), 0.05f, 1e-4f) << "-20 dB under a -6 dB master";
    EXPECT_NEAR(radio->effectiveVolume(), 0.04f, 1e-4f);
    mixer->SetFloat("BGM Volume", -100);
    mixer->GetFloat("BGM Volume", db);
    EXPECT_EQ(db, -80) << "clamped to the quietest setting";
    // Exactly 0, although 10^(-80/20) is 0.0001: the lowest setting counts as silence and not as a
    // very small gain.
    EXPECT_EQ(radio->effectiveVolume(), 0);
    EXPECT_FALSE(mixer->SetFloat("Voice Volume", 0));
    EXPECT_FALSE(mixer->GetFloat("Voice Volume", db));

    FadeVolume(*radio, 0, 0.5f).SetEase(Ease::Linear);
    mixer->SetFloat("BGM Volume", 0);
    // 13 steps are 0.26 s, so 0.8 has faded to 0.8 * 0.48 = 0.384, and the master's half leaves
    // 0.192.
    world.Step(13);
    EXPECT_NEAR(radio->effectiveVolume(), 0.8f * (1 - 0.26f / 0.5f) * 0.5f, 1e-4f) << "0.26 s into the fade from 0.8, at -6 dB";
}

TEST_F(AudioTest, ClipsComeFromTheSynthesizerOrAWavFileAndBadOnesAreSilent) {
    UseData();
    auto* chime = Resources::Load<AudioClip>("Audio/Chime");
    ASSERT_TRUE(chime);
    EXPECT_NEAR(chime->length(), 0.35f, 1e-3f) << "the last note and its release end at 0.35 s";
    EXPECT_EQ(chime->frequency(), 8000);
    auto* tune = Resources::Load<AudioClip>("Audio/Tune");
    EXPECT_EQ(tune->samples(), 16000);
    const auto loud = std::max_element(tune->pcm().samples.begin(), tune->pcm().samples.end());
    EXPECT_GT(*loud, 0.2f);

    auto* file = Resources::Load<AudioClip>("Audio/FromFile");
    EXPECT_EQ(file->channels(), 2);
    EXPECT_FLOAT_EQ(file->length(), 0.5f);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);

    for (const char* bad : {"Audio/BadPitch", "Audio/Damaged", "Audio/Outside"}) Resources::Load<AudioClip>(bad)->length();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Audio clip 'Audio/BadPitch': 'H2' is not a note name"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "sounds/damaged.wav: no format chunk"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "'../secret.wav' is not inside the data folder"));
    EXPECT_NEAR(Resources::Load<AudioClip>("Audio/BadPitch")->length(), 0.5f, 1e-3f) << "the good note still sounds";

    AudioSource& source = Source();
    source.clip = Resources::Load<AudioClip>("Audio/Damaged");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, WithTheDeviceOpenSoundsPlayOnIt) {
    // SDL's silent driver: a real device as far as SDL_mixer can tell.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(AudioDevice::Open(error)) << error;
    const auto clip = Clip("Ding", 0.5f);
    AudioSource& source = Source();
    source.clip = clip.get();
    source.loop = true;
    source.Play();
    EXPECT_EQ(Mix_Playing(-1), 0) << "sounds go to the device at the end of the frame";
    world.Step();
    EXPECT_EQ(Mix_Playing(-1), 1);

    const DeviceVoice voice = AudioDevice::Start(*clip, 1, false, 1);
    ASSERT_TRUE(AudioDevice::IsSounding(voice));
    AudioDevice::SetVolume(voice, 0.5f);
    // A volume of -1 only queries the channel; SDL_mixer counts volume in whole steps up to
    // MIX_MAX_VOLUME, so 0.5 becomes half of it.
    EXPECT_EQ(Mix_Volume(voice.channel, -1), MIX_MAX_VOLUME / 2);
    AudioDevice::Halt(voice);
    EXPECT_FALSE(AudioDevice::IsSounding(voice));
    EXPECT_EQ(Mix_Playing(-1), 1);

    source.Stop();
    // No step comes before this check: stopping a source must silence the device at once, unlike
    // starting, which waits for the end of the frame.
    EXPECT_EQ(Mix_Playing(-1), 0);
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioRolloffTest, EachModeFadesBetweenItsDistances) {
    // The keys are out of order, so the custom results also show that RolloffGain does not need
    // them sorted. Distances are taken as a share of the maximum: 2.5 of 10 is 0.25, halfway
    // between the keys at 0 and 0.5, so the gain is halfway from 1 to 0.25, which is 0.625.
    const std::vector<RolloffKey> curve{{0.5f, 0.25f}, {0, 1}, {1, 0}};
    // With distances 1 and 10, logarithmic is the minimum over the distance, held at the maximum:
    // 1/4 = 0.25, and 40 counts as 10, giving 0.1. Linear at 5.5 is (10 - 5.5) / 9 = 0.5.
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float gain;
    } cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1},   {AudioRolloffMode::Logarithmic, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 40, 0.1f},  {AudioRolloffMode::Linear, 1, 1},
        {AudioRolloffMode::Linear, 5.5f, 0.5f},     {AudioRolloffMode::Linear, 30, 0},
        {AudioRolloffMode::Custom, 0, 1},           {AudioRolloffMode::Custom, 2.5f, 0.625f},
        {AudioRolloffMode::Custom, 7.5f, 0.125f},   {AudioRolloffMode::Custom, 12, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RolloffGain(c.mode, 1, 10, curve, c.distance), c.gain, 1e-6f)
            << EnumNames<AudioRolloffMode>::names[static_cast<int>(c.mode)] << " at " << c.distance;
    }
    EXPECT_EQ(RolloffGain(AudioRolloffMode::Custom, 1, 10, {}, 5), 1) << "an empty curve does not fade";
    EXPECT_EQ(RolloffGain(AudioRolloffMode::Linear, 5, 5, {}, 6), 0) << "equal distances cut off, never divide by 0";
}

TEST_F(AudioTest, AThreeDimensionalSoundIsHeardByTheListenerOnlyNearby) {
    AudioSource& source = Source("Engine");
    source.spatialBlend = 1;
    source.rolloffMode = AudioRolloffMode::Linear;
    source.minDistance = 0;
    source.maxDistance = 10;
    EXPECT_EQ(source.effectiveVolume(), 0) << "nobody hears a 3D sound without a listener";

    GameObject* ears = world.Create("Ears");
    ears->AddComponent<AudioListener>();
    ears->transform().SetPosition({0, 0, 4});
    // The source stands at the origin and the listener 4 away, so linear fading from 0 to 10
    // leaves 1 - 4/10 = 0.6.
    EXPECT_NEAR(source.effectiveVolume(), 0.6f, 1e-6f);
    // The blend mixes the flat gain of 1 with the 3D gain of 0.6: 0.5 * 1 + 0.5 * 0.6 = 0.8.
    source.spatialBlend = 0.5f;
    EXPECT_NEAR(source.effectiveVolume(), 0.8f, 1e-6f) << "half of it plays as a 2D sound";
    source.spatialBlend = 1;
    ears->transform().SetPosition({0, 0, 15});
    EXPECT_EQ(source.effectiveVolume(), 0) << "beyond the maximum distance";

    ears->SetActive(false);
    EXPECT_EQ(source.effectiveVolume(), 0);
    GameObject* other = world.Create("Other Ears");
    other->AddComponent<AudioListener>();
    EXPECT_EQ(source.effectiveVolume(), 1) << "the latest enabled listener hears it";
}

} // namespace
} // namespace platform
