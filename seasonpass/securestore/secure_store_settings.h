#pragma once

#include <optional>
#include <string>

#include "platform/data/asset.h"
#include "seasonpass/securestore/store_key.h"

namespace Orrindale {

// The encrypted store's key and salt, one resource named "SecureStore" in the designer data.
// Its values must never change between releases: whatever was stored under the old pair
// would read as the defaults.
class SecureStoreSettings : public platform::Asset {
public:
    // The key of the current world's settings; nothing, with the reason in `error`, when the
    // resource is missing or its values are malformed.
    static std::optional<StoreKey> CurrentKey(std::string& error);

    std::string encryptionKey;
    // 8 bytes as 16 hexadecimal characters.
    std::string salt;

    template <class T>
    static void Describe(T& type);

    static constexpr const char* kResourceName = "SecureStore";
};

} // namespace Orrindale
