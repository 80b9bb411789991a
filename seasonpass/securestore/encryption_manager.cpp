/*
 * Turns a value into a serialized stream, enciphers it, encodes it as Base64 and puts it in the
 * preference store; reading runs the same steps backwards. SaveData and LoadData do the part
 * common to integers and texts, and the public methods add the serializer for their type. Each
 * step runs only if the one before it succeeded, and the first failure supplies the logged reason.
 */
#include "seasonpass/securestore/encryption_manager.h"

#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "platform/serialization/nrbf_roots.h"
#include "platform/services/preferences.h"
#include "seasonpass/securestore/base64.h"
#include "seasonpass/securestore/secure_store_settings.h"
#include "seasonpass/securestore/value_cipher.h"

namespace Orrindale {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Either step can fail, for missing or malformed settings or in the derivation, and leaves its
// reason in `error`.
std::optional<ValueCipher> CurrentCipher(std::string& error) {
    const auto key = SecureStoreSettings::CurrentKey(error);
    if (!key) return std::nullopt;
    return ValueCipher::Derive(*key, error);
}

void SaveData(std::string_view key, const platform::nrbf::Result<Bytes>& serialized) {
    std::string error;
    if (!serialized) {
        platform::Debug::LogError("Error saving encrypted data: " + serialized.error());
        return;
    }
    const auto cipher = CurrentCipher(error);
    const auto enciphered = cipher ? cipher->Encrypt(*serialized, error) : std::nullopt;
    // Returning before SetString means a failed save leaves the value already under the key
    // untouched.
    if (!enciphered) {
        platform::Debug::LogError("Error saving encrypted data: " + error);
        return;
    }
    platform::Preferences::SetString(key, EncodeBase64(*enciphered));
    // The new value is already in the store's memory here, so a failed flush is logged but later
    // reads still see the new value.
    if (!platform::Preferences::Save())
        platform::Debug::LogError("Error saving encrypted data: the preference file could not be written");
}

// The deciphered stream under `key`; nothing, after the warning or error the read calls for.
std::optional<Bytes> LoadData(std::string_view key) {
    const std::string stored = platform::Preferences::GetString(key);
    // An empty text counts as absent. A saved empty value is not mistaken for it, because its
    // stream still enciphers to a text that is not empty.
    if (stored.empty()) {
        platform::Debug::LogWarning("No encrypted data found for key " + std::string(key));
        return std::nullopt;
    }
    std::string error;
    const auto enciphered = DecodeBase64(stored, error);
    // The text is decoded before the key is fetched, so damaged Base64 is reported as such even
    // when the settings are unusable too.
    const auto cipher = enciphered ? CurrentCipher(error) : std::nullopt;
    auto plain = cipher ? cipher->Decrypt(*enciphered, error) : std::nullopt;
    if (!plain) platform::Debug::LogError("Error loading encrypted data: " + error);
    return plain;
}

// A stream can decipher well and still hold the other type, such as a text read as an integer.
// That is logged here, after LoadData has succeeded, so a failed read logs one error and not two.
template <class T>
std::optional<T> Unpack(const platform::nrbf::Result<T>& value) {
    if (value) return *value;
    platform::Debug::LogError("Error loading encrypted data: " + value.error());
    return std::nullopt;
}

} // namespace

void EncryptionManager::SaveInt(std::string_view key, int value) { SaveData(key, platform::nrbf::WriteInt32Root(value)); }

int EncryptionManager::LoadInt(std::string_view key, int defaultValue) {
    const auto plain = LoadData(key);
    if (!plain) return defaultValue;
    // A stream that holds no integer gives the caller's default, just as a missing key does.
    return Unpack(platform::nrbf::ReadInt32Root(*plain)).value_or(defaultValue);
}

void EncryptionManager::Save(std::string_view key, std::string_view data) {
    SaveData(key, platform::nrbf::WriteStringRoot(data));
}

std::optional<std::string> EncryptionManager::Load(std::string_view key) {
    const auto plain = LoadData(key);
    if (!plain) return std::nullopt;
    return Unpack(platform::nrbf::ReadStringRoot(*plain));
}

} // namespace Orrindale
