#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where saves and preferences go when the command line names no folder: the XDG data home,
// else ~/.local/share; with no home folder the user's runtime folder, else a private folder
// in the temporary folder. Never a folder that other users can write into. Empty (with the
// reason in the log) when not even a private folder can be made.
std::filesystem::path DefaultDataFolder();

// Makes `folder`, or accepts it when it is there already, as a folder only this user can
// enter: a real folder (not a link), owned by this user, with mode 0700. False, with the
// reason in `error`, for anything else.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error);

} // namespace platform
