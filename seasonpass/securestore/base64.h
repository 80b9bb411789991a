#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orrindale {

// Standard Base64: the RFC 4648 alphabet, "=" padding, no line breaks.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Strict: refuses characters outside the alphabet, whitespace, a length that is not a multiple
// of four, misplaced padding and padding bits that are not zero; `error` says which.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text, std::string& error);

} // namespace Orrindale
