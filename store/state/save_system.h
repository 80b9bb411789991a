#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/atomic_file.h"
#include "store/state/game_data.h"

namespace Velmora::Brimstall {

struct SaveResult {
    bool saved = false;
    // Why nothing was saved.
    std::string error;
    // The replaced save could not be kept as the .bak copy; the save itself went on.
    std::string backupError;
};

struct LoadResult {
    enum class Status { Missing, Loaded, Failed };
    Status status = Status::Missing;
    // Set when loaded.
    GameData data;
    // Why it failed.
    std::string error;
};

// The saved game: fileName + ".dat" in the persistent data folder.
class SaveSystem {
public:
    static std::filesystem::path PathOf(std::string_view fileName);

    // Writes the game beside the old file and renames it over, so that a write cut short leaves
    // the old save whole; the save it replaces is first kept as fileName.dat.bak. The writer
    // stands in for the disk in tests.
    static SaveResult SaveData(const GameData& data, std::string_view fileName, const platform::ChunkWriter& writer = {});
    static LoadResult LoadData(std::string_view fileName);
    // Moves an unreadable save aside under a name not yet taken and gives that name; never
    // deletes it. None, with the reason, when it cannot be moved.
    static std::optional<std::string> SetAside(std::string_view fileName, std::string& error);
};

} // namespace Velmora::Brimstall
