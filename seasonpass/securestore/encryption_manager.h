#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orrindale {

// Keeps 32-bit integers and texts in the preference store in enciphered form: the value's
// MS-NRBF stream, AES-256-CBC under the key the "SecureStore" settings derive, as Base64 under
// the caller's key name. Every write flushes the preference store. Nothing fails outward: a
// failed write is logged and dropped, a failed read is logged and gives the default. Each call
// derives its key anew and keeps nothing. Main thread only. Equal values stored under different
// names give equal texts, and nothing authenticates them: this keeps values from plain view,
// it does not protect them.
class EncryptionManager {
public:
    EncryptionManager() = delete;

    static void SaveInt(std::string_view key, int value);
    static int LoadInt(std::string_view key, int defaultValue);
    static void Save(std::string_view key, std::string_view data);
    // Nothing when the key is absent or unreadable, which is not the same as an empty text.
    static std::optional<std::string> Load(std::string_view key);
};

} // namespace Orrindale
