/*
 * Checks cars and their spawner in a headless world, using templates built in code so that sizes,
 * speeds and pauses are known exactly. Most tests make a lane with Spawner(), step until a car has
 * come, and then examine the lane's only child. The spawner's settings have to be written before
 * the first step, because its coroutine draws the first pause there. Frames last 0.02 seconds,
 * which the expected positions and angles rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/data_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "platform/tween/tween_service.h"
#include "store/traffic/car.h"
#include "store/traffic/car_spawner.h"

namespace Velmora::Brimstall {
namespace {

using platform::GameObject;
using platform::Vector3;

// A wheel of radius 0.35 has a circumference of about 2.199, so at speed 10 it makes 4.547 turns a
// second, or 1637.02 degrees. The remaining rows must all give 0: the tiny extent passes the check
// for being positive but makes the rate overflow to infinity, and the NaN fails that check because
// every comparison with it is false.
TEST(CarWheelTest, TreadSpeedMatchesTheCar) {
    struct Case {
        float speed;
        float extentZ;
        float degreesPerSecond;
    } cases[] = {
        {10, 0.35f, 1637.02f},
        {5, 0.35f, 818.51f},
        {10, 0, 0},
        {10, -0.2f, 0},
        {0, 0.35f, 0},
        {10, 1e-40f, 0},
        {10, std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Car::WheelTurnRate(c.speed, c.extentZ), c.degreesPerSecond, 0.01f)
            << "speed " << c.speed << ", z extent " << c.extentZ;
    }
}

// Holds the world and the sound objects that templates point to, and remembers the lane made last
// so that the helpers can find its cars.
struct TrafficTest : ::testing::Test {
    TrafficTest() {
        // The data has to be in use before the mixer is loaded from it on the next line.
        world.UseData();
        sfx = platform::Resources::Load<platform::AudioMixer>("Audio/Mixer")->FindGroup("SFX");
        platform::Pcm pcm;
        pcm.sampleRate = 1000;
        // A thousand silent samples at 1000 a second give a clip one second long.
        pcm.samples.assign(1000, 0.0f);
        engine = platform::AudioClip::FromPcm("Engine", std::move(pcm));
    }

    // A car template at local z 0 with four wheels of z extent 0.35; the third is toed in and
    // the last turned round, as a mirrored wheel is. `flatWheel` gives the first no size at all.
    Car* CarTemplate(bool flatWheel = false) {
        GameObject* root = world.world().CreateTemplate("Car");
        Car* car = root->AddComponent<Car>();
        car->engineSound = engine.get();
        car->sfxMixer = sfx;
        for (int i = 0; i < 4; ++i) {
            GameObject* wheel = world.world().CreateObject("Wheel " + std::to_string(i), &root->transform());
            wheel->transform().SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0.35f, i < 2 ? 1.2f : -1.2f});
            if (i >= 2) wheel->transform().SetLocalRotation(platform::EulerRotation({0, i == 2 ? 15.0f : 180.0f, 0}));
            // A scale of 0.7 gives the wheel a radius of 0.35, while its width of 0.25 reaches
            // only 0.125 to each side. The flat wheel keeps its width but has no reach along the
            // car's forward axis, which is what the turn rate is worked out from.
            wheel->transform().SetLocalScale(flatWheel && i == 0 ? Vector3{0.25f, 0, 0} : Vector3{0.25f, 0.7f, 0.7f});
            wheel->AddComponent<platform::MeshRenderer>()->shape = platform::PrimitiveShape::Sphere;
            car->wheels.emplace_back(wheel);
        }
        return car;
    }

    // Also stores the new lane in `spawner`, which OnlyCar() and the tests read afterwards. An
    // equal minimum and maximum make the arrivals regular.
    CarSpawner* Spawner(std::vector<Car*> templates, float minTime, float maxTime) {
        spawner = world.Create("Lane")->AddComponent<CarSpawner>();
        for (Car* t : templates) spawner->carPrefabs.emplace_back(t);
        spawner->minSpawnTime = minTime;
        spawner->maxSpawnTime = maxTime;
        return spawner;
    }

    // Null when the lane is empty and also when it holds several cars, so asserting the result
    // checks that exactly one is there.
    Car* OnlyCar() const {
        if (spawner->transform().childCount() != 1) return nullptr;
        return spawner->transform().GetChild(0)->gameObject().GetComponent<Car>();
    }
    float Now() { return world.world().time().time; }

    platform::testing::HeadlessWorld world;
    platform::AudioMixerGroup* sfx = nullptr;
    // Owned here, since templates and their copies hold only a plain pointer to the clip.
    std::unique_ptr<platform::AudioClip> engine;
    CarSpawner* spawner = nullptr;
};

TEST_F(TrafficTest, CarsComeAtAFixedRhythmAndEachLeavesAtTheEndOfItsRun) {
    Spawner({CarTemplate()}, 3, 3);
    world.Step();
    // The pauses count from the spawner's start step, in the first frame.
    const double started = Now();
    world.Step(149);
    EXPECT_EQ(spawner->transform().childCount(), 0) << "the first car comes after the first pause";
    world.Step();
    Car* first = OnlyCar();
    ASSERT_TRUE(first) << "at " << Now();
    const double came = Now();
    EXPECT_NEAR(came - started, 3, 1e-4);
    // The handle can be asked later whether the car still exists; the plain pointer could not be
    // used once the car is destroyed.
    const platform::Handle<GameObject> car = &first->gameObject();
    EXPECT_EQ(car->transform().localPosition(), Vector3(0, 0, 0)) << "the template's own local pose";

    // At speed 10 a car covers 0.2 units a frame, so 124 frames bring it to 24.8 and one more to
    // the end at 25.
    world.Step(124);
    ASSERT_TRUE(car) << "2.48 s into a 2.5 s run";
    EXPECT_NEAR(car->transform().localPosition().z, 24.8f, 1e-3f);
    world.Step();
    EXPECT_FALSE(car) << "removed at local z 25, 2.5 s after it came";

    std::vector<double> arrivals{came};
    // Arrivals fall at 3, 6, 9 and 12 seconds after the start, so stopping at 12.5 gives four.
    // Each run takes 2.5 seconds, less than the pause, so no car leaves in the frame another comes
    // and a rising child count marks every arrival.
    while (Now() < started + 12.5) {
        const int before = spawner->transform().childCount();
        world.Step();
        if (spawner->transform().childCount() > before) arrivals.push_back(Now());
    }
    ASSERT_EQ(arrivals.size(), 4u);
    for (std::size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i] - started, 3.0 * static_cast<double>(i + 1), 1e-4) << "car " << i;
}

TEST_F(TrafficTest, WheelsTurnAboutTheirOwnAxleAtTheTreadSpeed) {
    Car* model = CarTemplate();
    Spawner({model}, 1, 1);
    world.StepSeconds(1.1);
    Car* car = OnlyCar();
    ASSERT_TRUE(car);
    for (std::size_t i = 0; i < car->wheels.size(); ++i) {
        platform::Transform& t = car->wheels[i]->transform();
        // Measured on the template, whose wheels stand still and are posed as the car's were when
        // it started. The toed-in wheel's bounds differ from those of a straight one, so its
        // extent is not taken to be 0.35.
        const float extent = model->wheels[i]->GetComponent<platform::MeshRenderer>()->bounds().extents.z;
        const auto before = t.localRotation();
        // A turn about the wheel's own x axis leaves this direction where it is. A turn about the
        // car's x axis would swing the toed-in wheel's axle round.
        const Vector3 axleBefore = before * Vector3(1, 0, 0);
        world.Step();
        EXPECT_NEAR(platform::Angle(before, t.localRotation()), Car::WheelTurnRate(10, extent) * 0.02f, 0.05f)
            << t.gameObject().name();
        EXPECT_NEAR(platform::Distance(t.localRotation() * Vector3(1, 0, 0), axleBefore), 0, 1e-4f)
            << t.gameObject().name() << " keeps its own axle";
    }
    EXPECT_NEAR(model->wheels[0]->GetComponent<platform::MeshRenderer>()->bounds().extents.z, 0.35f, 1e-6f)
        << "so the first wheel turns 32.74 degrees a frame";
}

// The shipped lanes run along the street, across the world's z: the tread still keeps pace.
TEST_F(TrafficTest, AWheelKeepsPaceWithItsCarOnALaneTurnedAcrossTheWorld) {
    // Turned by 90 degrees, the lane runs along world x and the wheel's narrow side faces world z.
    // Taking the z extent of 0.125 as the radius would turn the wheel about 91.7 degrees a frame
    // instead of 32.74.
    Spawner({CarTemplate()}, 1, 1)->transform().SetRotation(platform::EulerRotation({0, 90, 0}));
    world.StepSeconds(1.1);
    Car* car = OnlyCar();
    ASSERT_TRUE(car);
    platform::Transform& wheel = car->wheels[0]->transform();
    const auto before = wheel.localRotation();
    world.Step();
    EXPECT_NEAR(platform::Angle(before, wheel.localRotation()), Car::WheelTurnRate(10, 0.35f) * 0.02f, 0.05f);
}

TEST_F(TrafficTest, TheEngineIsALoopingThreeDimensionalSoundOnTheEffectsGroup) {
    Spawner({CarTemplate()}, 1, 1);
    world.StepSeconds(1.1);
    Car* car = OnlyCar();
    ASSERT_TRUE(car);
    const auto* sound = car->gameObject().GetComponent<platform::AudioSource>();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->clip, engine.get());
    EXPECT_EQ(sound->outputAudioMixerGroup, sfx);
    EXPECT_TRUE(sound->loop);
    EXPECT_EQ(sound->spatialBlend, 1);
    EXPECT_EQ(sound->rolloffMode, platform::AudioRolloffMode::Custom);
    EXPECT_EQ(sound->maxDistance, 15);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(platform::RolloffGain(sound->rolloffMode, sound->minDistance, sound->maxDistance, sound->customRolloff, 15), 0)
        << "silent at the hearing distance";
    // A distance of 3 out of 15 is 0.2 on the curve, shortly after its point of 0.8 at 0.15 and
    // well before 0.3 at 0.45.
    EXPECT_GT(platform::RolloffGain(sound->rolloffMode, sound->minDistance, sound->maxDistance, sound->customRolloff, 3), 0.5f);
}

TEST_F(TrafficTest, ARemovedCarLeavesNoTweenAndNoSoundBehind) {
    // A run of half a second, ended well before the next car comes.
    Spawner({CarTemplate()}, 1, 1)->travelDistance = 5;
    world.StepSeconds(1.1);
    const platform::Handle<GameObject> car = &OnlyCar()->gameObject();
    EXPECT_EQ(platform::TweenService::Of(world.world()).activeCount(), 5) << "the run and four wheels";
    EXPECT_EQ(platform::AudioService::Of(world.world()).voiceCount(), 1);
    // The car came at about 1 second and its run ends half a second later. The next is due at
    // about 2 seconds, so the zero counts below are taken while the lane is empty.
    ASSERT_TRUE(world.StepUntil([&] { return !car; }, 30));
    world.Step();
    EXPECT_EQ(platform::TweenService::Of(world.world()).activeCount(), 0);
    EXPECT_EQ(platform::AudioService::Of(world.world()).voiceCount(), 0);
    EXPECT_EQ(spawner->transform().childCount(), 0);
}

TEST_F(TrafficTest, PausesGivenTheWrongWayRoundStillLieBetweenThem) {
    // A fixed seed makes the pauses the same in every run, so the checks on their spread cannot
    // fail by chance.
    world.world().random().Seed(7);
    Spawner({CarTemplate(), CarTemplate()}, 10, 3);
    // A run of 0.1 seconds is over long before the shortest pause, so cars never overlap and each
    // arrival raises the child count.
    spawner->travelDistance = 1;
    std::vector<double> arrivals{0};
    while (Now() < 300) {
        const int before = spawner->transform().childCount();
        world.Step();
        if (spawner->transform().childCount() > before) arrivals.push_back(Now());
    }
    // Even if every pause were the longest, 300 seconds would hold 29 arrivals, besides the 0 that
    // stands for the start.
    ASSERT_GT(arrivals.size(), 25u);
    double shortest = 1e9, longest = 0;
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        const double pause = arrivals[i] - arrivals[i - 1];
        shortest = std::min(shortest, pause);
        longest = std::max(longest, pause);
    }
    EXPECT_GE(shortest, 3 - 1e-4);
    EXPECT_LE(longest, 10.02 + 1e-4) << "a pause ends on the frame after its time";
    EXPECT_LT(shortest, 4.5) << "pauses spread over the range";
    EXPECT_GT(longest, 8.5);
}

TEST_F(TrafficTest, ASpawnerWithoutCarsSaysSoOnceAndTheStreetStaysEmpty) {
    Spawner({}, 1, 1);
    // An empty handle makes the list itself non-empty, so this also covers the spawner skipping
    // entries that lead to no car.
    spawner->carPrefabs.emplace_back(nullptr);
    // Long enough for many spawn attempts at one a second, of which only the first may log.
    world.StepSeconds(20);
    EXPECT_EQ(spawner->transform().childCount(), 0);
    std::size_t warnings = 0;
    for (const auto& entry : world.log().entries()) warnings += entry.text.find("no car templates") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(TrafficTest, AWheelWithNoSizeStaysStillAndTheCarStillEndsItsRun) {
    Spawner({CarTemplate(true)}, 1, 1)->travelDistance = 5;
    world.StepSeconds(1.1);
    Car* car = OnlyCar();
    ASSERT_TRUE(car);
    const platform::Handle<GameObject> carObject = &car->gameObject();
    const auto flatBefore = car->wheels[0]->transform().localRotation();
    const auto roundBefore = car->wheels[1]->transform().localRotation();
    // Three frames turn a sound wheel by about 98 degrees, well short of a full turn that would
    // look like standing still.
    world.Step(3);
    EXPECT_EQ(car->wheels[0]->transform().localRotation(), flatBefore);
    EXPECT_NE(car->wheels[1]->transform().localRotation(), roundBefore);
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "does not turn"));
    EXPECT_EQ(platform::TweenService::Of(world.world()).activeCount(), 4) << "the run and three wheels";
    ASSERT_TRUE(world.StepUntil([&] { return !carObject; }, 30));
    world.Step();
    EXPECT_EQ(platform::TweenService::Of(world.world()).activeCount(), 0);
}

} // namespace
} // namespace Velmora::Brimstall
