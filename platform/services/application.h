#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Facts about the running application and the requests it can make of its host.
class Application {
public:
    // The folder for saves and preferences (XDG data home by default; tests and the command
    // line point it elsewhere).
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultPersistentDataPath();

    static const std::string& identifier();
    static const std::string& version();

    // Asks the current world to end after this frame.
    static void Quit();
};

} // namespace platform
