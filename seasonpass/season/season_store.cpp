#include "seasonpass/season/season_store.h"

#include "platform/services/preferences.h"

namespace Orrindale {

void SeasonStore::SaveText(std::string_view key, const std::string& text) {
    platform::Preferences::SetString(key, text);
    platform::Preferences::Save();
}

std::optional<std::string> SeasonStore::LoadText(std::string_view key) {
    if (!platform::Preferences::HasKey(key)) return std::nullopt;
    return platform::Preferences::GetString(key);
}

void SeasonStore::SaveInt(std::string_view key, int value) {
    platform::Preferences::SetInt(key, value);
    platform::Preferences::Save();
}

int SeasonStore::LoadInt(std::string_view key, int defaultValue) { return platform::Preferences::GetInt(key, defaultValue); }

bool SeasonStore::HasKey(std::string_view key) { return platform::Preferences::HasKey(key); }

void SeasonStore::DeleteKey(std::string_view key) {
    platform::Preferences::DeleteKey(key);
    platform::Preferences::Save();
}

} // namespace Orrindale
