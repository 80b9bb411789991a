#include "platform/serialization/byte_reader.h"

#include <bit>

namespace platform::nrbf {

bool ByteReader::Little(int bytes, std::uint64_t& out) {
    if (remaining() < static_cast<std::size_t>(bytes)) return false;
    out = 0;
    for (int i = 0; i < bytes; ++i) out |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += bytes;
    return true;
}

bool ByteReader::U8(std::uint8_t& out) {
    std::uint64_t value = 0;
    if (!Little(1, value)) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

bool ByteReader::I32(std::int32_t& out) {
    std::uint64_t value = 0;
    if (!Little(4, value)) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return true;
}

bool ByteReader::I64(std::int64_t& out) {
    std::uint64_t value = 0;
    if (!Little(8, value)) return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

bool ByteReader::F32(float& out) {
    std::uint64_t value = 0;
    if (!Little(4, value)) return false;
    out = std::bit_cast<float>(static_cast<std::uint32_t>(value));
    return true;
}

// At most five bytes of seven bits each, and no more than 2^31 - 1 in all.
bool ByteReader::Length(std::uint32_t& out) {
    std::uint64_t length = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint8_t byte = 0;
        if (!U8(byte)) return false;
        length |= std::uint64_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) {
            if (length > 0x7FFFFFFF) return false;
            out = static_cast<std::uint32_t>(length);
            return true;
        }
    }
    return false;
}

bool ByteReader::Text(std::string& out, std::size_t maxBytes) {
    std::uint32_t length = 0;
    if (!Length(length) || length > maxBytes || length > remaining()) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return true;
}

} // namespace platform::nrbf
