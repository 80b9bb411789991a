#pragma once

#include <string>
#include <string_view>

namespace platform {

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so
// that the text can stand as one query value or path segment of a web address.
std::string EscapeUriData(std::string_view text);

} // namespace platform
