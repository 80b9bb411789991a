#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orrindale {

// The pair every stored value is enciphered under: a password of 16 decimal digits and an
// 8-byte salt. Data written under one pair reads only under the same pair.
struct StoreKey {
    std::string password;
    std::array<std::uint8_t, 8> salt{};

    // From the settings' forms: the digits, and the salt as 16 hexadecimal characters. Nothing,
    // with what is wrong in `error`, for any other form; the values themselves are never quoted.
    static std::optional<StoreKey> Parse(std::string_view password, std::string_view saltHex, std::string& error);
};

} // namespace Orrindale
