#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <span>
#include <string>
#include <string_view>

namespace platform::nrbf {

// Little-endian input that never reads past its end: every read reports whether it fitted.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }

    // Inline: a save is read a few bytes at a time, tens of thousands of times.
    bool U8(std::uint8_t& out) {
        if (remaining() < 1) return false;
        out = bytes_[offset_++];
        return true;
    }
    bool I32(std::int32_t& out) { return Little(out); }
    bool I64(std::int64_t& out) { return Little(out); }
    bool F32(float& out) {
        std::uint32_t bits = 0;
        if (!Little(bits)) return false;
        out = std::bit_cast<float>(bits);
        return true;
    }
    // A text behind its 7-bit-encoded byte count; false when the count is malformed, exceeds
    // maxBytes or runs past the end.
    bool Text(std::string& out, std::size_t maxBytes);
    // The same text, left in the input: valid until the input goes.
    bool TextView(std::string_view& out, std::size_t maxBytes);

private:
    template <class T>
    bool Little(T& out) {
        if (remaining() < sizeof(T)) return false;
        std::make_unsigned_t<T> value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::make_unsigned_t<T>{bytes_[offset_ + i]} << (8 * i);
        }
        offset_ += sizeof(T);
        out = static_cast<T>(value);
        return true;
    }
    bool Length(std::uint32_t& out);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

} // namespace platform::nrbf
