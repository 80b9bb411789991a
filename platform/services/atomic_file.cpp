/*
 * Writes a whole file under a temporary name in the target's folder, then renames it over the
 * target. The order is fixed: create, write, fsync, close, rename, then sync the folder. A step
 * that fails before the rename is done goes through Abandon, so the target keeps its old content.
 */
#include "platform/services/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int kTemporaryNameAttempts = 100;

long WriteChunk(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

// Reads errno, so callers build the message before Abandon, whose close and unlink could change
// it.
std::string Reason(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Creates the temporary file new: O_EXCL refuses any existing name, a link included, so the
// bytes can never land in a file someone else planted or points at.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp, std::string& error) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temp = TemporaryPathFor(path, attempt);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a taken name is worth another attempt; other errors end the search at once.
        if (errno != EEXIST) {
            error = Reason("cannot create", temp);
            return -1;
        }
    }
    error = "cannot create a temporary file beside " + path.string() + ": every name tried is taken";
    return -1;
}

// Takes -1 when the descriptor must not be closed again; returns false so that a failing step can
// return its result directly.
bool Abandon(int fd, const std::filesystem::path& temp) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
}
} // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path, int attempt) {
    std::filesystem::path temp = path;
    // With process id 42, "a.dat" gives "a.dat.tmp-42", then "a.dat.tmp-42-1".
    temp += ".tmp-" + std::to_string(::getpid());
    if (attempt > 0) temp += "-" + std::to_string(attempt);
    return temp;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                         const ChunkWriter& writer) {
    const ChunkWriter& write = writer ? writer : ChunkWriter(WriteChunk);
    std::filesystem::path temp;
    const int fd = CreateTemporary(path, temp, error);
    if (fd < 0) return false;
    std::size_t done = 0;
    // A write may take only part: if 4 of 10 bytes go out, the next call gets the other 6. Empty
    // input skips the loop and leaves an empty file.
    while (done < bytes.size()) {
        const long n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure, since retrying it could loop forever.
        if (n <= 0) {
            error = n < 0 ? Reason("cannot write", temp) : "cannot write " + temp.string() + ": no space written";
            return Abandon(fd, temp);
        }
        done += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
        return Abandon(fd, temp);
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close", temp);
        return Abandon(-1, temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        return Abandon(-1, temp);
    }
    // Make the rename itself durable.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The new file is already in place, so a failure here does not change the result.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace platform
