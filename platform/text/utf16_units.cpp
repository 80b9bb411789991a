/*
 * Measures and cuts UTF-8 text in 16-bit units without converting it. Both public functions step
 * through the text with CharacterAt, so they agree on where characters begin and what they count.
 */
#include "platform/text/utf16_units.h"

namespace platform {

namespace {

// The bytes of the character at `at` and its 16-bit units; a bad sequence is one byte, one unit.
struct Character {
    std::size_t bytes;
    std::size_t units;
};

Character CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 1;
    // Bytes from 0x80 to 0xC1 and above 0xF4 cannot start a character and keep a length of 1.
    if (lead >= 0xF0 && lead <= 0xF4) bytes = 4;
    else if (lead >= 0xE0) bytes = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2) bytes = 2;
    if (bytes == 1 || at + bytes > text.size()) return {1, 1};
    for (std::size_t i = 1; i < bytes; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {1, 1};
    // Four-byte sequences encode characters above U+FFFF, which UTF-16 writes as a surrogate pair.
    return {bytes, bytes == 4 ? 2u : 1u};
}

} // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Character c = CharacterAt(utf8, at);
        at += c.bytes;
        units += c.units;
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, std::size_t units) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Character c = CharacterAt(utf8, at);
        if (c.units > units) break;
        units -= c.units;
        at += c.bytes;
    }
    // The result is a view into the caller's bytes, which must outlive it.
    return utf8.substr(0, at);
}

} // namespace platform
