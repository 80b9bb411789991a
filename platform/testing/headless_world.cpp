/*
 * Builds an isolated world for a test and drives it by a fixed step. The constructor redirects two
 * process-wide settings, the persistent data path and the link launcher, and the destructor puts
 * the earlier values back, so nested worlds must end in reverse order.
 */
#include "platform/testing/headless_world.h"

#include <atomic>
#include <unistd.h>

#include "platform/net/network_reachability.h"
#include "platform/services/application.h"

namespace platform::testing {

namespace {
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    // The process id separates parallel runs and the counter separates worlds within one;
    // remove_all clears leftovers of an earlier process with the same id.
    auto dir = std::filesystem::temp_directory_path() /
               ("brimstall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

HeadlessWorld::HeadlessWorld(float step)
    : step_(step),
      dataFolder_(FreshFolder()),
      previousDataFolder_(Application::persistentDataPath()),
      launched_(std::make_shared<std::vector<std::vector<std::string>>>()) {
    Application::SetPersistentDataPath(dataFolder_);
    // Tests never go out on the network; those that want answers start a local server.
    net::NetworkReachability::Of(world_).onlyLoopback = true;
    // The lambda shares ownership of the list instead of capturing this, and its true reports a
    // successful launch to the caller.
    previousLauncher_ = ExternalLink::SetLauncher([launched = launched_](const std::vector<std::string>& argv) {
        launched->push_back(argv);
        return true;
    });
}

HeadlessWorld::~HeadlessWorld() {
    ExternalLink::SetLauncher(std::move(previousLauncher_));
    Application::SetPersistentDataPath(previousDataFolder_);
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

std::filesystem::path HeadlessWorld::GameDataFolder() { return std::filesystem::path(BRIM_SOURCE_DIR) / "data"; }

DataLibrary& HeadlessWorld::UseData(const std::filesystem::path& folder) { return DataLibrary::Install(world_, folder); }

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(step_);
}

void HeadlessWorld::StepSeconds(double seconds) {
    // The slack keeps rounding from adding a frame: at normal time scale, 1 second at a step of
    // 0.02 takes 50 frames, not 51 when the sum lands just short.
    const double end = world_.time().time + seconds - 1e-6;
    while (world_.time().time < end) world_.Step(step_);
}

bool HeadlessWorld::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world_.Step(step_);
    }
    // The last frame may have met the condition, so it is checked once more; with maxFrames 0 this
    // is the sole check.
    return condition();
}

} // namespace platform::testing
