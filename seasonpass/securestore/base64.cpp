/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters, passing
 * each group through one 24-bit number. The decoder accepts just what the encoder can produce, so
 * a given byte sequence has a single accepted text.
 */
#include "seasonpass/securestore/base64.h"

namespace Orrindale {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, or -1 outside the alphabet. "=" also gives -1, which is
// how misplaced padding gets refused.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero. The single byte "f" (0x66) makes 0x660000, whose first two
        // sextets are 25 and 32, giving "Zg" and then "==".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text, std::string& error) {
    if (text.size() % 4 != 0) {
        error = "the text is not Base64 (its length, " + std::to_string(text.size()) + ", is not a multiple of four)";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is recognised only at the end of the last group, and a third "=" counts only if
        // the fourth is one too. In "Zg==Zg==" the first group therefore has no padding, and its
        // "=" is refused as character 3.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            const bool isPadding = j >= 4 - static_cast<std::size_t>(padding);
            const int sextet = isPadding ? 0 : SextetOf(c);
            if (sextet < 0) {
                error = "the text is not Base64 (character " + std::to_string(i + j + 1) + " is outside its alphabet)";
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(sextet);
        }
        // These are the low bits that the padding says carry no byte. "Zh==" makes 0x661000, and
        // 0x1000 remains under the mask 0xFFFF, so it is refused; otherwise it would decode to the
        // same "f" as "Zg==".
        const std::uint32_t unusedBits = padding == 2 ? 0xFFFF : padding == 1 ? 0xFF : 0;
        if (group & unusedBits) {
            error = "the text is not Base64 (its last group carries bits beyond its padding)";
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

} // namespace Orrindale
