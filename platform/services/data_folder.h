#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Files directly in the persistent data folder, by plain file name. Names that would leave
// the folder ("../x", "a/b", absolute paths) are refused, as is everything while there is no
// data folder (an empty path never means the working folder).
class DataFolder {
public:
    static bool IsPlainName(std::string_view name);
    static bool Exists(std::string_view name);
    static std::optional<std::string> Read(std::string_view name, std::string& error);
    // Replaces the file atomically (see WriteFileAtomically).
    static bool Write(std::string_view name, std::string_view bytes, std::string& error);
    static bool Delete(std::string_view name);
    // Renames a file inside the folder; fails when the new name is taken.
    static bool Move(std::string_view from, std::string_view to, std::string& error);
    // Moves `name` to the first of "name.mark", "name.mark.1", "name.mark.2"... not taken and
    // returns that name; nothing (with the reason in `error`) when it was not moved.
    static std::optional<std::string> SetAside(std::string_view name, std::string_view mark, std::string& error);
    // The names of the regular files directly in the folder, sorted.
    static std::vector<std::string> List();
};

} // namespace platform
