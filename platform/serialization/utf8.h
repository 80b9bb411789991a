#pragma once

#include <string>
#include <string_view>

namespace platform::nrbf {

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, as the class library's
// decoder reads it, so that no invalid text reaches the game.
std::string ValidUtf8(std::string_view text);

} // namespace platform::nrbf
