#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Key-value settings of the player, kept in one file in the persistent data folder
// ("preferences.json"). Changes stay in memory until Save, which replaces the file
// atomically; the application saves at quit. An entry of the wrong shape is skipped with a
// warning; a damaged file is set aside (as "preferences.json.unreadable", or ".unreadable.N"
// when that is taken) and the store starts empty. Nothing here throws.
class Preferences {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A key of another type reads as the default, as does a missing one.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file; false (with the reason in the log) when it cannot.
    static bool Save();

    static constexpr const char* kFileName = "preferences.json";
};

} // namespace platform
