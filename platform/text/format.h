#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/culture.h"
#include "platform/text/format_arg.h"

namespace platform {

// Composite formatting: "{index}" or "{index:format}" items (formats as in
// number_format.h), "{{" and "}}" for literal braces. A malformed format string, an index
// without an argument or an unsupported format throws std::invalid_argument: format
// strings are literals in code, so that is a bug to catch in tests.
std::string FormatComposite(const Culture& culture, std::string_view format,
                            std::span<const FormatArg> args);

template <class... Args>
std::string FormatWith(const Culture& culture, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatComposite(culture, format, list);
}

// Formats with the current culture: Format("${0:N2}", money).
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatWith(Culture::Current(), format, args...);
}

}  // namespace platform
