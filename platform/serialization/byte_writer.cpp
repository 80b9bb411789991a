#include "platform/serialization/byte_writer.h"

#include <bit>

namespace platform::nrbf {

void ByteWriter::Little(std::uint64_t value, int bytes) {
    std::uint8_t little[8];
    for (int i = 0; i < bytes; ++i) little[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Append(little, static_cast<std::size_t>(bytes));
}

void ByteWriter::Append(const void* data, std::size_t size) {
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), from, from + size);
}

void ByteWriter::I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }

void ByteWriter::I64(std::int64_t value) { Little(static_cast<std::uint64_t>(value), 8); }

void ByteWriter::F32(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }

void ByteWriter::Text(std::string_view text) {
    std::uint8_t prefix[5];
    std::size_t used = 0;
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        prefix[used++] = static_cast<std::uint8_t>(length | 0x80);
        length >>= 7;
    }
    prefix[used++] = static_cast<std::uint8_t>(length);
    Append(prefix, used);
    Append(text.data(), text.size());
}

} // namespace platform::nrbf
