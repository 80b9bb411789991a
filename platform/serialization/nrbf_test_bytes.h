/*
 * Helpers for the byte-level tests: Bytes chains literal pieces into one expected stream, and
 * ToHex turns streams into spaced hex so that a failed comparison can be read. The constants hold
 * the pieces that many expected streams start with.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf {

// Spells out an expected stream in hex and plain text, so that a fixture reads like the format.
class Bytes {
public:
    // Spaces are dropped before the digits are paired, so they may group fields freely: "01
    // FEFFFFFF" gives the five bytes 01 FE FF FF FF.
    Bytes& Hex(std::string_view hex) {
        std::string digits;
        for (char c : hex) {
            if (c != ' ') digits.push_back(c);
        }
        for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
            bytes_.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        }
        return *this;
    }
    Bytes& Ascii(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Append(std::span<const std::uint8_t> more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }

    const std::vector<std::uint8_t>& get() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t byte : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0xF]);
    }
    return out;
}

// Matches the start of WriteStream's output: the record type, then root id 1, -1, 1 and 0 as
// little-endian 32-bit numbers.
inline constexpr std::string_view kHeaderHex = "00 01000000 FFFFFFFF 01000000 00000000";
// 64 characters long, which is the length byte 40 that GameStream puts before it.
inline constexpr std::string_view kGameLibraryText = "Brimstall, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

} // namespace platform::nrbf
