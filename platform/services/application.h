#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Facts about the running application and the requests it can make of its host.
class Application {
public:
    // The folder for saves and preferences (see DefaultDataFolder; tests and the command line
    // point it elsewhere).
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultPersistentDataPath();

    static const std::string& identifier();
    static const std::string& version();

    // Asks the current world to end after this frame.
    static void Quit();

    // Frames per second the window aims at when it does not wait for the display; -1 leaves
    // it free to run as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Display refreshes per presented frame: 0 presents at once, 1 waits for every refresh.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    // Whether the screen may dim or sleep while the game runs. The window keeps it awake in
    // any case, so this records what the game asked for.
    static bool screenNeverSleeps();
    static void SetScreenNeverSleeps(bool neverSleeps);
};

} // namespace platform
