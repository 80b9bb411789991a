/*
 * Loads the designer's settings resource and turns its two text fields into a checked store key.
 * Describe registers those fields by name, and CurrentKey hands them to StoreKey::Parse.
 */
#include "seasonpass/securestore/secure_store_settings.h"

#include "platform/core/type_builder.h"
#include "platform/data/data_library.h"

namespace Orrindale {

template <class T>
void SecureStoreSettings::Describe(T& type) {
    type.Field("encryptionKey", &SecureStoreSettings::encryptionKey).Field("salt", &SecureStoreSettings::salt);
}

BRIM_REGISTER_TYPE(SecureStoreSettings);

std::optional<StoreKey> SecureStoreSettings::CurrentKey(std::string& error) {
    const auto* settings = platform::Resources::Load<SecureStoreSettings>(kResourceName);
    if (!settings) {
        error = std::string("the settings resource \"") + kResourceName + "\" is missing";
        return std::nullopt;
    }
    std::string problem;
    auto key = StoreKey::Parse(settings->encryptionKey, settings->salt, problem);
    // On success `error` keeps whatever the caller had in it, so test the returned optional and
    // not the text.
    if (!key) error = std::string("the settings resource \"") + kResourceName + "\" is malformed: " + problem;
    return key;
}

} // namespace Orrindale
