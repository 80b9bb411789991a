#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::nrbf {

// Little-endian input that never reads past its end: every read reports whether it fitted.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }

    bool U8(std::uint8_t& out);
    bool I32(std::int32_t& out);
    bool I64(std::int64_t& out);
    bool F32(float& out);
    // A text behind its 7-bit-encoded byte count; false when the count is malformed, exceeds
    // maxBytes or runs past the end.
    bool Text(std::string& out, std::size_t maxBytes);

private:
    bool Little(int bytes, std::uint64_t& out);
    bool Length(std::uint32_t& out);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

} // namespace platform::nrbf
