/*
 * Turns a game into one file of bytes and back, keeping a copy of the save before it. Saving and
 * loading first build the name on disk and refuse one that is not plain, then go through the game
 * data stream. Saving converts the game before it touches a file, so a failed conversion leaves
 * the old save and its backup as they were. Failures come back in the results.
 */
#include "store/state/save_system.h"

#include "platform/services/application.h"
#include "platform/services/data_folder.h"
#include "store/state/game_data_stream.h"

namespace Velmora::Brimstall {

namespace {
// Far above any store's save; a larger file is not ours and is not read into memory.
constexpr std::uintmax_t kMaxSaveBytes = 64u << 20;

std::string DatName(std::string_view fileName) { return std::string(fileName) + ".dat"; }
} // namespace

std::filesystem::path SaveSystem::PathOf(std::string_view fileName) {
    return platform::Application::persistentDataPath() / DatName(fileName);
}

std::string SaveSystem::NameOf(std::string_view fileName, SaveCopy copy) {
    return DatName(fileName) + (copy == SaveCopy::Backup ? ".bak" : "");
}

bool SaveSystem::Exists(std::string_view fileName, SaveCopy copy) {
    const std::string name = NameOf(fileName, copy);
    // The name is tested first, so one that is not plain is not looked up on disk.
    return platform::DataFolder::IsPlainName(name) && platform::DataFolder::Exists(name);
}

SaveResult SaveSystem::SaveData(const GameData& data, std::string_view fileName, const platform::ChunkWriter& writer,
                                BackupRule backup) {
    SaveResult result;
    const std::string name = DatName(fileName);
    if (!platform::DataFolder::IsPlainName(name)) {
        result.error = "'" + std::string(fileName) + "' is not a plain file name";
        return result;
    }
    const auto bytes = WriteGameDataStream(data);
    if (!bytes) {
        result.error = bytes.error();
        return result;
    }
    // The old save is copied, not moved, so the main file stays in place until its replacement is
    // ready. A failure in here goes to backupError alone and does not stop the save.
    if (backup == BackupRule::Rotate && platform::DataFolder::Exists(name)) {
        const auto previous = platform::DataFolder::Read(name, result.backupError);
        if (previous) platform::DataFolder::Write(name + ".bak", *previous, result.backupError);
    }
    std::error_code ec;
    // The folder may not exist before the first save. This overload reports failure without
    // throwing, and the outcome of the save is taken from the write below.
    std::filesystem::create_directories(platform::Application::persistentDataPath(), ec);
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    result.saved = platform::WriteFileAtomically(PathOf(fileName), text, result.error, writer);
    return result;
}

LoadResult SaveSystem::LoadData(std::string_view fileName, SaveCopy copy) {
    LoadResult result;
    const std::string name = NameOf(fileName, copy);
    if (!platform::DataFolder::IsPlainName(name)) {
        result.status = LoadResult::Status::Failed;
        result.error = "'" + std::string(fileName) + "' is not a plain file name";
        return result;
    }
    const std::filesystem::path path = platform::Application::persistentDataPath() / name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return result;
    // An absent file has returned with the initial Missing. From here the status is Failed until
    // the data is in hand, so the early returns only have to give a reason.
    result.status = LoadResult::Status::Failed;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is tested before the read so that a huge file costs no memory. Exactly 64 MiB,
    // 67,108,864 bytes, still passes.
    if (ec || size > kMaxSaveBytes) {
        result.error = ec ? "cannot read " + name + ": " + ec.message() : name + " is too large to be a saved game";
        return result;
    }
    const auto bytes = platform::DataFolder::Read(name, result.error);
    if (!bytes) return result;
    auto data = ReadGameDataStream(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!data) {
        result.error = data.error();
        return result;
    }
    result.status = LoadResult::Status::Loaded;
    result.data = std::move(*data);
    return result;
}

std::optional<std::string> SaveSystem::SetAside(std::string_view fileName, std::string& error, SaveCopy copy) {
    const std::string name = NameOf(fileName, copy);
    // Tries name.unreadable, then name.unreadable.1 up to .99. Only a taken name leads to the
    // next; a failed move ends the search at once with its error.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string aside = name + ".unreadable";
        if (attempt > 0) aside += "." + std::to_string(attempt);
        if (platform::DataFolder::Exists(aside)) continue;
        if (platform::DataFolder::Move(name, aside, error)) return aside;
        return std::nullopt;
    }
    error = "every name for setting " + name + " aside is taken";
    return std::nullopt;
}

} // namespace Velmora::Brimstall
