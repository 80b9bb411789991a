#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orrindale {

// Where the season clock keeps its end time and its ended flag: the encrypted preference store,
// written through at once. Whether a key is there, and its removal, go through the plain store.
class SeasonStore {
public:
    static void SaveText(std::string_view key, const std::string& text);
    // Nothing when the key is absent or its value cannot be read.
    static std::optional<std::string> LoadText(std::string_view key);
    static void SaveInt(std::string_view key, int value);
    static int LoadInt(std::string_view key, int defaultValue);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};

} // namespace Orrindale
