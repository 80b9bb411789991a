/*
 * Offers file operations on one flat folder, addressed by plain names. The operations that take a
 * name pass it through Usable before PathOf joins it to the folder, so a name with a separator
 * never reaches the file system. Move and SetAside share RenameNoReplace, which reports a taken
 * target as EEXIST; Move then gives up, while SetAside tries another name.
 */
#include "platform/services/data_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/services/application.h"
#include "platform/services/atomic_file.h"

namespace platform {

namespace {
constexpr int kSetAsideAttempts = 100;

// Reads the folder on each call, so a changed data path applies from the next operation on.
std::filesystem::path PathOf(std::string_view name) { return Application::persistentDataPath() / std::string(name); }

bool Refuse(std::string_view name, std::string& error) {
    error = "'" + std::string(name) + "' is not a plain file name";
    return false;
}

bool Usable(std::string_view name, std::string& error) {
    if (!DataFolder::IsPlainName(name)) return Refuse(name, error);
    if (Application::persistentDataPath().empty()) {
        error = "there is no data folder for " + std::string(name);
        return false;
    }
    return true;
}

// 0 when moved, else the errno; a name that is taken in any form (a dangling link too) is EEXIST.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two are what an unsupported flag or system call gives; other errors are final.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: look, then rename.
    struct stat info {};
    // lstat looks at the link itself, so a dangling link counts as taken where stat would find
    // nothing.
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
} // namespace

bool DataFolder::IsPlainName(std::string_view name) {
    // "." and ".." name folders, and a separator would lead out of this one. A NUL would cut the
    // name short in C calls, so that "a\0b" would reach the file "a".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool DataFolder::Exists(std::string_view name) {
    std::string error;
    std::error_code ec;
    // The overload with ec returns false on an error instead of throwing.
    return Usable(name, error) && std::filesystem::is_regular_file(PathOf(name), ec);
}

std::optional<std::string> DataFolder::Read(std::string_view name, std::string& error) {
    if (!Usable(name, error)) return std::nullopt;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) {
        error = "cannot open " + PathOf(name).string();
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file only sets the fail bit on bytes, so the result is an empty string, not
    // nullopt.
    bytes << in.rdbuf();
    return bytes.str();
}

bool DataFolder::Write(std::string_view name, std::string_view bytes, std::string& error) {
    if (!Usable(name, error)) return false;
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the write below fails and
    // gives the reason.
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    return WriteFileAtomically(PathOf(name), bytes, error);
}

bool DataFolder::Delete(std::string_view name) {
    std::string error;
    std::error_code ec;
    // False covers a refused name, a missing file and a failed removal alike.
    return Usable(name, error) && std::filesystem::remove(PathOf(name), ec);
}

bool DataFolder::Move(std::string_view from, std::string_view to, std::string& error) {
    if (!Usable(from, error) || !Usable(to, error)) return false;
    const int failure = RenameNoReplace(PathOf(from), PathOf(to));
    if (failure == 0) return true;
    error = failure == EEXIST ? std::string(to) + " already exists"
                              : "cannot rename " + std::string(from) + ": " + std::strerror(failure);
    return false;
}

std::optional<std::string> DataFolder::SetAside(std::string_view name, std::string_view mark, std::string& error) {
    const std::string first = std::string(name) + "." + std::string(mark);
    // Checking the joined name also covers the mark, so a mark with a slash is refused. The
    // numbered names add just a dot and digits, so they stay plain.
    if (!Usable(name, error) || !Usable(first, error)) return std::nullopt;
    for (int attempt = 0; attempt < kSetAsideAttempts; ++attempt) {
        // "a.dat" with the mark "bad" tries "a.dat.bad", then "a.dat.bad.1", up to "a.dat.bad.99".
        const std::string aside = attempt == 0 ? first : first + "." + std::to_string(attempt);
        const int failure = RenameNoReplace(PathOf(name), PathOf(aside));
        if (failure == 0) return aside;
        // A missing source, for example, would fail the same way under each name, so the search
        // stops.
        if (failure != EEXIST) {
            error = "cannot rename " + std::string(name) + ": " + std::strerror(failure);
            return std::nullopt;
        }
    }
    error = "every name for setting " + std::string(name) + " aside is taken";
    return std::nullopt;
}

std::vector<std::string> DataFolder::List() {
    std::vector<std::string> names;
    if (Application::persistentDataPath().empty()) return names;
    std::error_code ec;
    // A missing folder gives an empty list, and an error while stepping ends the walk with the
    // names found so far.
    for (auto it = std::filesystem::directory_iterator(Application::persistentDataPath(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified, so sorting gives callers a repeatable list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
