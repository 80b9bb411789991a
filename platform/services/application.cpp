#include "platform/services/application.h"

#include <cstdlib>

#include "platform/core/world.h"

namespace platform {

namespace {
std::filesystem::path& DataPath() {
    static std::filesystem::path path = Application::DefaultPersistentDataPath();
    return path;
}
} // namespace

std::filesystem::path Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "brimstall";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "brimstall";
    return std::filesystem::temp_directory_path() / "brimstall";
}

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
    if (World* world = World::CurrentOrNull()) world->RequestQuit();
}

} // namespace platform
