/*
 * Turns the textual key and salt into a StoreKey, checking the password first, then the salt's
 * length, then its characters pair by pair. The first failed check fills `error` and ends the
 * parse, so a caller gets a complete key or nothing.
 */
#include "seasonpass/securestore/store_key.h"

#include <algorithm>

namespace Orrindale {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<StoreKey> StoreKey::Parse(std::string_view password, std::string_view saltHex, std::string& error) {
    // An empty password passes this test, since all_of is true of an empty range; the length check
    // below refuses it.
    const bool digits = std::all_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (password.size() != 16 || !digits) {
        error = "the key must be 16 decimal digits";
        return std::nullopt;
    }
    StoreKey key;
    key.password = std::string(password);
    // Checked before the loop, which indexes up to 2 * 7 + 1 = 15.
    if (saltHex.size() != key.salt.size() * 2) {
        error = "the salt must be 8 bytes written as 16 hexadecimal characters";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < key.salt.size(); ++i) {
        const int high = HexDigit(saltHex[2 * i]);
        const int low = HexDigit(saltHex[2 * i + 1]);
        if (high < 0 || low < 0) {
            error = "the salt must be 8 bytes written as 16 hexadecimal characters";
            return std::nullopt;
        }
        // The first character is the high half: "3f" gives 3 * 16 + 15 = 63.
        key.salt[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return key;
}

} // namespace Orrindale
