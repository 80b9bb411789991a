#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::testing {

// A small memory disk (tmpfs) mounted over a folder, so that a test meets a read-only or a
// full disk as the game would; root included, who writes through file modes. The mount lives in
// a mount namespace of the calling thread's own: nothing of it reaches the machine, and it goes
// with the object. Mounting needs the right to; without it Mount gives none and says why.
class SmallDisk {
public:
    static std::unique_ptr<SmallDisk> Mount(const std::filesystem::path& folder, std::size_t bytes, std::string& error);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool SetReadOnly(bool readOnly, std::string& error);
    // Takes every byte left with one file; Empty gives them back.
    bool Fill(std::string& error);
    void Empty();

private:
    SmallDisk(std::filesystem::path folder, std::size_t bytes) : folder_(std::move(folder)), bytes_(bytes) {}

    std::filesystem::path folder_;
    std::size_t bytes_;
};

} // namespace platform::testing
