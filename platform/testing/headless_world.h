#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/services/external_link.h"

namespace platform::testing {

// A world for tests: a fixed frame step, designer data from a folder (the game's own data/
// by default), a fresh persistent data folder, input driven by the test, the log readable. Only
// loopback addresses are reached over the network.
class HeadlessWorld {
public:
    explicit HeadlessWorld(float step = 0.02f);
    ~HeadlessWorld();

    World& world() { return world_; }
    InputSystem& input() { return world_.input(); }
    LogBook& log() { return world_.log(); }
    float step() const { return step_; }
    void SetStep(float step) { step_ = step; }

    static std::filesystem::path GameDataFolder();
    DataLibrary& UseData(const std::filesystem::path& folder = GameDataFolder());
    bool LoadScene(int buildIndex) { return world_.LoadSceneNow(buildIndex); }
    bool LoadScene(const std::string& name) { return world_.LoadSceneNow(name); }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of scaled time have passed.
    void StepSeconds(double seconds);
    // Steps until the condition holds or `maxFrames` ran; says whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);

    GameObject* Create(std::string name, Transform* parent = nullptr) { return world_.CreateObject(std::move(name), parent); }

    // This test's own persistent data folder, removed afterwards.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The argument vectors of the programs the game asked to start (links it opened); none is
    // started while a headless world stands.
    const std::vector<std::vector<std::string>>& launched() const { return *launched_; }

private:
    World world_;
    float step_;
    std::filesystem::path dataFolder_;
    std::filesystem::path previousDataFolder_;
    std::shared_ptr<std::vector<std::vector<std::string>>> launched_;
    ExternalLink::Launcher previousLauncher_;
};

} // namespace platform::testing
