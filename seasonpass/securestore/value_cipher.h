#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "seasonpass/securestore/store_key.h"

namespace Orrindale {

// AES-256-CBC with PKCS#7 padding under the 48 bytes PBKDF2-HMAC-SHA1 derives from a store key
// (1000 iterations): the first 32 are the cipher key, the last 16 the initialisation vector.
// The derived bytes are wiped when the cipher goes.
class ValueCipher {
public:
    static std::optional<ValueCipher> Derive(const StoreKey& key, std::string& error);
    ~ValueCipher();
    ValueCipher(const ValueCipher& other) = default;
    ValueCipher& operator=(const ValueCipher& other) = default;

    std::optional<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> plain, std::string& error) const;
    // Refuses a length that is not a whole number of blocks and padding that does not check.
    std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher, std::string& error) const;

    static constexpr int kIterations = 1000;

private:
    ValueCipher() = default;

    std::array<std::uint8_t, 48> derived_{};
};

} // namespace Orrindale
