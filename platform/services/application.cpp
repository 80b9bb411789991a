/*
 * Keeps process-wide settings in file-scope state and passes a quit request on to the current
 * world. The frame rate and vsync setters normalise what they are given before storing it, so a
 * getter may return a different value from the one set.
 */
#include "platform/services/application.h"

#include "platform/core/world.h"
#include "platform/services/data_folder_location.h"

namespace platform {

namespace {
std::filesystem::path& DataPath() {
    // Initialised on first use, so the default is worked out once, even when the first call is the
    // one that replaces it.
    static std::filesystem::path path = Application::DefaultPersistentDataPath();
    return path;
}
int targetFrameRate_ = -1;
int vSyncCount_ = 1;
bool screenNeverSleeps_ = false;
} // namespace

std::filesystem::path Application::DefaultPersistentDataPath() { return DefaultDataFolder(); }

const std::filesystem::path& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(std::filesystem::path path) { DataPath() = std::move(path); }

const std::string& Application::identifier() {
    static const std::string id = "com.velmora.brimstall";
    return id;
}

const std::string& Application::version() {
    static const std::string v = "1.0.0";
    return v;
}

void Application::Quit() {
    // With no current world the request is dropped.
    if (World* world = World::CurrentOrNull()) world->RequestQuit();
}

int Application::targetFrameRate() { return targetFrameRate_; }
// Zero and negative rates are all stored as -1.
void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1; }
int Application::vSyncCount() { return vSyncCount_; }
void Application::SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
bool Application::screenNeverSleeps() { return screenNeverSleeps_; }
void Application::SetScreenNeverSleeps(bool neverSleeps) { screenNeverSleeps_ = neverSleeps; }

} // namespace platform
