/*
 * Passes values to the encrypted store and asks the plain preference store whether a key exists,
 * which works because the encrypted store files its text under the same key name.
 */
#include "seasonpass/season/season_store.h"

#include "platform/services/preferences.h"
#include "seasonpass/securestore/encryption_manager.h"

namespace Orrindale {

void SeasonStore::SaveText(std::string_view key, const std::string& text) { EncryptionManager::Save(key, text); }

// An absent key is a first run, not a fault worth the encrypted store's warning.
std::optional<std::string> SeasonStore::LoadText(std::string_view key) {
    return HasKey(key) ? EncryptionManager::Load(key) : std::nullopt;
}

void SeasonStore::SaveInt(std::string_view key, int value) { EncryptionManager::SaveInt(key, value); }

int SeasonStore::LoadInt(std::string_view key, int defaultValue) {
    return HasKey(key) ? EncryptionManager::LoadInt(key, defaultValue) : defaultValue;
}

bool SeasonStore::HasKey(std::string_view key) { return platform::Preferences::HasKey(key); }

void SeasonStore::DeleteKey(std::string_view key) {
    platform::Preferences::DeleteKey(key);
    // The encrypted store flushes its own writes, but a removal made through the plain store needs
    // this flush to reach the file.
    platform::Preferences::Save();
}

} // namespace Orrindale
