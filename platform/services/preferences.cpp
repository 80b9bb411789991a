/*
 * Keeps typed settings in one in-memory map and moves them to and from a JSON file. Every access
 * goes through Current, which loads the file when the persistent data folder differs from the one
 * last loaded, so no separate start-up call is needed. Loading checks each entry by itself and
 * drops the bad ones, while a file that is damaged as a whole is moved aside. Changes reach the
 * disk only through Save, which writes the complete map.
 */
#include "platform/services/preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/data_folder.h"

namespace platform {

namespace {
using Value = std::variant<int, float, std::string>;
using Json = nlohmann::json;

// The store of the current persistent data folder, read from its file on first use.
struct Store {
    // Empty until the first load, which differs from holding an empty path: even with no data
    // folder the first access counts as a change and loads once.
    std::optional<std::filesystem::path> folder;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
};

// Unsigned is tested first because is_number_integer also holds for unsigned values, and a huge
// one would not fit the int64 read. The limits are compared before the cast: 4294967296 is above
// 2147483647 and gives nothing rather than a truncated 0. A number written as 7.0 is a float to
// the library and is refused.
std::optional<int> WholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    return std::nullopt;
}

std::optional<float> FiniteFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    // Read as a double so the range can be checked before narrowing; 1e300 does not fit a float,
    // and converting it would be undefined. Whole numbers such as 1 are accepted.
    const auto n = value.get<double>();
    if (!std::isfinite(n) || std::fabs(n) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(n);
}

// The value of one entry, {"type": ..., "value": ...}; nothing, with what is wrong in
// `problem`, for any other shape. Types are checked before every read: the library throws.
std::optional<Value> EntryValue(const Json& entry, std::string& problem) {
    if (!entry.is_object()) {
        problem = "it is " + std::string(entry.type_name()) + " where an object of type and value belongs";
        return std::nullopt;
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        problem = type == entry.end() ? "it has no type" : "its type is not a text";
        return std::nullopt;
    }
    const auto value = entry.find("value");
    if (value == entry.end()) {
        problem = "it has no value";
        return std::nullopt;
    }
    const auto& name = type->get_ref<const std::string&>();
    if (name == "int") {
        if (const auto n = WholeNumber(*value)) return *n;
        problem = "its value is not a whole number that fits an int";
    } else if (name == "float") {
        if (const auto n = FiniteFloat(*value)) return *n;
        problem = "its value is not a finite number that fits a float";
    } else if (name == "string") {
        if (value->is_string()) return value->get<std::string>();
        problem = "its value is not a text";
    } else {
        problem = "its type '" + name + "' is none of int, float and string";
    }
    return std::nullopt;
}

// Keeps the damaged file for a look by hand; the log names it only once it is really there.
void SetAside(const std::string& reason) {
    std::string error;
    const std::string what = "The preference file could not be read (" + reason + ")";
    if (const auto aside = DataFolder::SetAside(Preferences::kFileName, "unreadable", error)) {
        Debug::LogError(what + "; it was kept as " + *aside + " and the settings start afresh");
    } else {
        Debug::LogError(what + " and could not be set aside (" + error +
                        "); the settings start afresh and the next save replaces it");
    }
}

void Load(Store& store) {
    // Cleared before anything can return, so settings of the previous folder do not show up in the
    // new one.
    store.values.clear();
    // No file is the normal state before the first save, so nothing is logged.
    if (!DataFolder::Exists(Preferences::kFileName)) return;
    std::string error;
    const auto text = DataFolder::Read(Preferences::kFileName, error);
    if (!text) return SetAside(error);
    // With exceptions turned off, a parse error gives a discarded value instead of a throw.
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) return SetAside("it is not JSON");
    if (!json.is_object()) return SetAside("it holds " + std::string(json.type_name()) + ", not an object of settings");
    // A skipped entry does not enter the map, so the next Save leaves it out of the file as well.
    for (const auto& [key, entry] : json.items()) {
        std::string problem;
        if (auto value = EntryValue(entry, problem)) store.values[key] = std::move(*value);
        else Debug::LogWarning("Preference '" + key + "' skipped: " + problem);
    }
}

Store& Current() {
    static Store store;
    const auto& folder = Application::persistentDataPath();
    // A change of folder discards whatever was not saved for the old one.
    if (store.folder != folder) {
        // Recorded before loading, so a file that fails to load is not tried again on each access.
        store.folder = folder;
        Load(store);
    }
    return store;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const auto& values = Current().values;
    const auto it = values.find(key);
    // The type must match exactly, with no conversion: after SetInt("x", 1), GetFloat("x", 0.5f)
    // gives 0.5.
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return fallback;
    return std::get<T>(it->second);
}
} // namespace

// Replaces the type along with the value when the key held something else.
void Preferences::SetInt(std::string_view key, int value) { Current().values[std::string(key)] = value; }

void Preferences::SetFloat(std::string_view key, float value) {
    // The file cannot hold it: JSON has no infinity and no NaN.
    if (!std::isfinite(value)) {
        Debug::LogWarning("Preference '" + std::string(key) + "' not set: " + std::to_string(value) +
                          " is not a finite number");
        return;
    }
    Current().values[std::string(key)] = value;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Current().values[std::string(key)] = std::string(value);
}

int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) { return Current().values.count(key) > 0; }

void Preferences::DeleteKey(std::string_view key) {
    auto& values = Current().values;
    if (const auto it = values.find(key); it != values.end()) values.erase(it);
}

// The file keeps its entries until the next Save.
void Preferences::DeleteAll() { Current().values.clear(); }

bool Preferences::Save() {
    // Starts as an object so that an empty store is written as {}, which Load accepts; a default
    // Json would be null and count as damaged.
    Json json = Json::object();
    for (const auto& [key, value] : Current().values) {
        // The type is stored beside the value, as in {"type": "int", "value": 7}, because a JSON
        // number alone does not tell whether it was set as an int or a float.
        if (const int* i = std::get_if<int>(&value)) json[key] = {{"type", "int"}, {"value", *i}};
        else if (const float* f = std::get_if<float>(&value)) json[key] = {{"type", "float"}, {"value", *f}};
        else json[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace);
    std::string error;
    if (DataFolder::Write(kFileName, text, error)) return true;
    // The map is unchanged by a failed write, so a later Save can try again.
    Debug::LogError("Preferences not saved: " + error);
    return false;
}

} // namespace platform
