#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::nrbf {

// Little-endian output, with texts behind a 7-bit-encoded byte count.
class ByteWriter {
public:
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void I32(std::int32_t value);
    void I64(std::int64_t value);
    void F32(float value);
    // The caller keeps the text below 2^31 bytes.
    void Text(std::string_view text);

    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Little(std::uint64_t value, int bytes);

    std::vector<std::uint8_t> bytes_;
};

} // namespace platform::nrbf
