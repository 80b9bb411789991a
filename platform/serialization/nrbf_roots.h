#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/nrbf_result.h"

namespace platform::nrbf {

// Streams whose root is a single value, as the encrypted preference store keeps them: a boxed
// int (the core library's System.Int32 with its one member "m_value") or a text (a string object).
// Reading a stream whose root is of the other kind, or anything else, fails.
Result<std::vector<std::uint8_t>> WriteInt32Root(std::int32_t value);
Result<std::vector<std::uint8_t>> WriteStringRoot(std::string_view text);
Result<std::int32_t> ReadInt32Root(std::span<const std::uint8_t> bytes);
Result<std::string> ReadStringRoot(std::span<const std::uint8_t> bytes);

} // namespace platform::nrbf
