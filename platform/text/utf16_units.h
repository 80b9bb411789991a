#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Labels hold UTF-8, but texts revealed letter by letter count 16-bit units, as the designers
// count them: a character beyond the basic plane counts two. A byte that starts no valid
// character counts one unit.
std::size_t Utf16Length(std::string_view utf8);
// The longest start of `utf8` that holds at most `units` units; a character whose two units
// are split by the cut is left out whole, as half of it cannot be shown.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

} // namespace platform
