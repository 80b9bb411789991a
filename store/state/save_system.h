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

// Which of the two files of a save: the save itself (fileName.dat) or the copy of the one it
// replaced (fileName.dat.bak).
enum class SaveCopy { Main, Backup };

// Whether a save first keeps the save it replaces as the backup, or leaves the backup as it is
// (while the backup is the last good copy of the player's store).
enum class BackupRule { Rotate, Keep };

// The saved game: fileName + ".dat" in the persistent data folder.
class SaveSystem {
public:
    static std::filesystem::path PathOf(std::string_view fileName);
    static std::string NameOf(std::string_view fileName, SaveCopy copy = SaveCopy::Main);
    static bool Exists(std::string_view fileName, SaveCopy copy = SaveCopy::Main);

    // Writes the game beside the old file and renames it over, so that a write cut short leaves
    // the old save whole; unless the backup is kept, the save it replaces is first copied to
    // fileName.dat.bak. The writer stands in for the disk in tests.
    static SaveResult SaveData(const GameData& data, std::string_view fileName, const platform::ChunkWriter& writer = {},
                               BackupRule backup = BackupRule::Rotate);
    static LoadResult LoadData(std::string_view fileName, SaveCopy copy = SaveCopy::Main);
    // Moves an unreadable file of the save aside under a name not yet taken and gives that name;
    // never deletes it. None, with the reason, when it cannot be moved.
    static std::optional<std::string> SetAside(std::string_view fileName, std::string& error,
                                               SaveCopy copy = SaveCopy::Main);
};

} // namespace Velmora::Brimstall
