#include "platform/services/preferences.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/data_folder.h"

namespace platform {

namespace {
using Value = std::variant<int, float, std::string>;

// The store of the current persistent data folder, read from its file on first use.
struct Store {
    std::filesystem::path folder;
    std::map<std::string, Value, std::less<>> values;
};

void Load(Store& store) {
    store.values.clear();
    if (!DataFolder::Exists(Preferences::kFileName)) return;
    std::string error;
    const auto text = DataFolder::Read(Preferences::kFileName, error);
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool damaged = !json.is_object();
    if (!damaged) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            const auto& entry = it.value();
            const auto type = entry.is_object() ? entry.value("type", "") : "";
            if (type == "int" && entry["value"].is_number_integer()) store.values[it.key()] = entry["value"].get<int>();
            else if (type == "float" && entry["value"].is_number()) store.values[it.key()] = entry["value"].get<float>();
            else if (type == "string" && entry["value"].is_string())
                store.values[it.key()] = entry["value"].get<std::string>();
            else damaged = true;
        }
    }
    if (!damaged) return;
    store.values.clear();
    const std::string aside = std::string(Preferences::kFileName) + ".damaged-" + std::to_string(std::time(nullptr));
    std::string moveError;
    DataFolder::Move(Preferences::kFileName, aside, moveError);
    Debug::LogError("The preference file was damaged; it was kept as " + aside + " and the settings start afresh");
}

Store& Current() {
    static Store store;
    const auto& folder = Application::persistentDataPath();
    if (store.folder != folder || store.folder.empty()) {
        store.folder = folder;
        Load(store);
    }
    return store;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const auto& values = Current().values;
    const auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return fallback;
    return std::get<T>(it->second);
}
} // namespace

void Preferences::SetInt(std::string_view key, int value) { Current().values[std::string(key)] = value; }
void Preferences::SetFloat(std::string_view key, float value) { Current().values[std::string(key)] = value; }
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

void Preferences::DeleteAll() { Current().values.clear(); }

bool Preferences::Save() {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : Current().values) {
        if (const int* i = std::get_if<int>(&value)) json[key] = {{"type", "int"}, {"value", *i}};
        else if (const float* f = std::get_if<float>(&value)) json[key] = {{"type", "float"}, {"value", *f}};
        else json[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    std::string error;
    if (DataFolder::Write(kFileName, json.dump(2), error)) return true;
    Debug::LogError("Preferences not saved: " + error);
    return false;
}

} // namespace platform
