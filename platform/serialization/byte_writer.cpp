/*
 * Appends numbers lowest byte first, and texts behind their byte counts.
 */
#include "platform/serialization/byte_writer.h"

#include <bit>

namespace platform::nrbf {

void ByteWriter::Little(std::uint64_t value, int bytes) {
    // 0x12345678 in four bytes goes out as 78 56 34 12.
    for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }

void ByteWriter::I64(std::int64_t value) { Little(static_cast<std::uint64_t>(value), 8); }

void ByteWriter::F32(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }

void ByteWriter::Text(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        // The high bit says that more follows, and the cast drops what lies above it: 300 becomes
        // 0xAC 0x02. An empty text is a single 0.
        bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

} // namespace platform::nrbf
