/*
 * Mounts a size-limited tmpfs over a folder and detaches it on destruction. The first Mount on a
 * thread moves that thread into its own mount namespace, so the disk must be used and destroyed
 * there or on threads started from it afterwards; threads that already ran see the plain folder.
 */
#include "platform/testing/small_disk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace platform::testing {

namespace {
constexpr const char* kFiller = "filler";

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Once per thread: later mounts stay out of the machine's own mount table.
bool MountsOfOurOwn(std::string& error) {
    thread_local bool separate = false;
    if (separate) return true;
    if (::unshare(CLONE_NEWNS) != 0) {
        error = Reason("no mount namespace of our own");
        return false;
    }
    // A new namespace can still pass mount events back to its parent, so the whole tree is made
    // private before anything is mounted.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        error = Reason("cannot keep mounts private");
        return false;
    }
    separate = true;
    return true;
}

std::string Options(std::size_t bytes) { return "size=" + std::to_string(bytes) + ",mode=0755"; }
} // namespace

std::unique_ptr<SmallDisk> SmallDisk::Mount(const std::filesystem::path& folder, std::size_t bytes, std::string& error) {
    if (!MountsOfOurOwn(error)) return nullptr;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, Options(bytes).c_str()) != 0) {
        error = Reason("cannot mount a memory disk on " + folder.string());
        return nullptr;
    }
    return std::unique_ptr<SmallDisk>(new SmallDisk(folder, bytes));
}

// MNT_DETACH takes the disk out of the tree even while files on it are open.
SmallDisk::~SmallDisk() { ::umount2(folder_.c_str(), MNT_DETACH); }

bool SmallDisk::SetReadOnly(bool readOnly, std::string& error) {
    // Remounting changes the flags in place and keeps the files. Going read-only fails while a
    // file is open for writing.
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", flags, Options(bytes_).c_str()) != 0) {
        error = Reason("cannot remount " + folder_.string());
        return false;
    }
    return true;
}

bool SmallDisk::Fill(std::string& error) {
    const std::string path = (folder_ / kFiller).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create " + path);
        return false;
    }
    const std::vector<char> zeros(4096, 0);
    while (::write(fd, zeros.data(), zeros.size()) > 0) {
    }
    // A short write counts as progress, so the loop runs until a write takes nothing. errno is
    // read here because close may change it.
    const bool full = errno == ENOSPC;
    if (!full) error = Reason("cannot fill " + path);
    ::close(fd);
    return full;
}

void SmallDisk::Empty() { ::unlink((folder_ / kFiller).c_str()); }

} // namespace platform::testing
