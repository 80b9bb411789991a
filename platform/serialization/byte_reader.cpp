/*
 * Reads texts behind their byte counts, checking a count before any text is taken.
 */
#include "platform/serialization/byte_reader.h"

namespace platform::nrbf {

// At most five bytes of seven bits each, and no more than 2^31 - 1 in all.
bool ByteReader::Length(std::uint32_t& out) {
    // Five groups of seven bits make 35, more than 32 bits hold, so the range check needs the
    // wider type.
    std::uint64_t length = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint8_t byte = 0;
        if (!U8(byte)) return false;
        // Lowest group first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= std::uint64_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) {
            if (length > 0x7FFFFFFF) return false;
            out = static_cast<std::uint32_t>(length);
            return true;
        }
    }
    return false;
}

bool ByteReader::TextView(std::string_view& out, std::size_t maxBytes) {
    std::uint32_t length = 0;
    // A refused count has still been consumed: the offset does not go back.
    if (!Length(length) || length > maxBytes || length > remaining()) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return true;
}

bool ByteReader::Text(std::string& out, std::size_t maxBytes) {
    std::string_view text;
    if (!TextView(text, maxBytes)) return false;
    out.assign(text);
    return true;
}

} // namespace platform::nrbf
