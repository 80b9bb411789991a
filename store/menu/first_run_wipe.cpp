#include "store/menu/first_run_wipe.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/preferences.h"

namespace Velmora::Brimstall {

namespace fs = std::filesystem;

namespace {
// Regular files and links (to anything but a folder) are files of the folder; a link to a
// folder counts as a sub-folder. The entry's own status decides what is removed: never the target.
bool IsTopLevelFile(const fs::directory_entry& entry) {
    std::error_code ec;
    const fs::file_status own = entry.symlink_status(ec);
    if (ec) return false;
    if (fs::is_regular_file(own)) return true;
    if (!fs::is_symlink(own)) return false;
    return !fs::is_directory(entry.status(ec));
}

std::vector<fs::path> TopLevelFiles(const fs::path& folder, std::error_code& ec) {
    std::vector<fs::path> files;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == platform::Preferences::kFileName) continue;
        if (IsTopLevelFile(*it)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Looked at again just before removing: an entry that became a folder since the listing stays.
void DeleteFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(file, ec);
    if (!ec && fs::is_directory(own)) {
        platform::Debug::LogWarning("Not deleted: " + file.string() + " is a folder now; the wipe goes on");
        return;
    }
    if (fs::remove(file, ec) || !ec) return;
    platform::Debug::LogWarning("Could not delete " + file.string() + " (" + ec.message() +
                                "); the wipe goes on with the next file");
}
} // namespace

void DeleteTopLevelFiles(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return;
    const std::vector<fs::path> files = TopLevelFiles(folder, ec);
    if (ec) {
        platform::Debug::LogWarning("The data folder " + folder.string() + " could not be listed whole (" +
                                    ec.message() + "); only the files listed are deleted");
    }
    for (const fs::path& file : files) {
        platform::Debug::Log("delete file: " + file.string());
        DeleteFile(file);
    }
}

} // namespace Velmora::Brimstall
