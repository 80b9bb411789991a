/*
 * Picks the folder for the game's data from the environment and, when no home is known, makes a
 * private one under the temporary folder. The choice falls through from XDG_DATA_HOME to HOME,
 * then XDG_RUNTIME_DIR, then the temporary folder. Only that last step touches the disk; the
 * others return a path that may not exist yet. A refusal by EnsurePrivateFolder comes back as text
 * that starts with the folder's path, and the log lines are built around it.
 */
#include "platform/services/data_folder_location.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace platform {

namespace {
constexpr const char* kFolderName = "brimstall";

// Unset, empty and relative values all give an empty path, which the callers read as no answer; a
// relative one would depend on the working folder.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::string Reason(const std::filesystem::path& folder, const char* what) {
    return folder.string() + " " + what + ": " + std::strerror(errno);
}

// A folder of this run only, for when the usual private folder is refused.
std::filesystem::path FreshPrivateFolder(const std::filesystem::path& usual, std::string& error) {
    // mkdtemp fills in the six X in place, so it needs this writable copy, and makes the folder
    // with mode 0700: /tmp/brimstall-1000-XXXXXX may become /tmp/brimstall-1000-a1B2c3.
    std::string pattern = usual.string() + "-XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
    error = std::strerror(errno);
    return {};
}

std::filesystem::path PrivateTemporaryFolder() {
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        Debug::LogError(std::string("There is no home folder and no temporary folder for the saves: ") + ec.message());
        return {};
    }
    // The user id keeps users of one temporary folder apart, and the fixed name lets the next run
    // find the saves: user 1000 gets /tmp/brimstall-1000.
    const auto usual = temp / (std::string(kFolderName) + "-" + std::to_string(::geteuid()));
    std::string error;
    if (EnsurePrivateFolder(usual, error)) return usual;
    std::string freshError;
    const auto fresh = FreshPrivateFolder(usual, freshError);
    if (fresh.empty()) {
        Debug::LogError("The data folder " + error + ", and no other private folder can be made: " + freshError);
        return {};
    }
    Debug::LogWarning("The data folder " + error + "; this run keeps its saves in " + fresh.string() +
                      ", where the next run will not look");
    return fresh;
}
} // namespace

bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error) {
    // mkdir makes the last part of the path only, so a missing parent fails here. EEXIST goes on,
    // since what is already there is judged below.
    const bool made = ::mkdir(folder.c_str(), 0700) == 0;
    if (!made && errno != EEXIST) {
        error = Reason(folder, "cannot be made");
        return false;
    }
    // Opened without following a link, then checked through the open descriptor, so the
    // folder checked is the folder used.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ELOOP || errno == ENOTDIR ? folder.string() + " is refused: it is not a folder of its own"
                                                   : Reason(folder, "cannot be opened");
        return false;
    }
    // The umask may have taken bits this user needs.
    if (made) ::fchmod(fd, 0700);
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!statted) {
        error = Reason(folder, "cannot be examined");
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        error = folder.string() + " is refused: it belongs to another user";
        return false;
    }
    // The mask covers the setuid, setgid and sticky bits too, so 01700 is refused just as 0755 is.
    // A folder found with another mode is not repaired.
    if ((info.st_mode & 07777) != 0700) {
        error = folder.string() + " is refused: other users may enter it (its mode is not 0700)";
        return false;
    }
    return true;
}

std::filesystem::path DefaultDataFolder() {
    if (const auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / kFolderName;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    }
    std::filesystem::path folder = AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
    folder = folder.empty() ? PrivateTemporaryFolder() : folder / kFolderName;
    // An empty path has had its reason logged already.
    if (!folder.empty()) {
        Debug::LogWarning("There is no home folder: saves and preferences are kept in " + folder.string() +
                          ", which may not outlive a restart of the computer");
    }
    return folder;
}

} // namespace platform
