/*
 * Expands a composite format in one pass from left to right. Plain characters are copied, a
 * doubled brace gives one, and each item is cut at the next '}', split at its first colon and
 * passed to FormatValue. Malformed input throws, so no partial text is returned.
 */
#include "platform/text/format.h"

#include <charconv>
#include <stdexcept>

#include "platform/text/number_format.h"

namespace platform {
namespace {

[[noreturn]] void Malformed(std::string_view format, const char* problem) {
  throw std::invalid_argument(std::string(problem) + " in format \"" + std::string(format) + "\"");
}

}  // namespace

std::string FormatComposite(const Culture& culture, std::string_view format,
                            std::span<const FormatArg> args) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // In "{{{0}}}" the first two braces pair up, the third opens the item, and the last two pair
    // up after its own '}'.
    const bool doubled = i + 1 < format.size() && format[i + 1] == c;
    if (c == '}') {
      if (!doubled) Malformed(format, "unmatched '}'");
      out += c;
      ++i;
    } else if (c != '{') {
      out += c;
    } else if (doubled) {
      out += c;
      ++i;
    } else {
      const std::size_t close = format.find('}', i);
      if (close == std::string_view::npos) Malformed(format, "unclosed '{'");
      const std::string_view item = format.substr(i + 1, close - i - 1);
      const std::size_t colon = item.find(':');
      const std::string_view indexText = item.substr(0, colon);
      std::size_t index = 0;
      const auto parsed =
          std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
      // The whole index text must be a number that fits: "0,5" stops at the comma and "-1" fails
      // on its sign.
      if (indexText.empty() || parsed.ec != std::errc() ||
          parsed.ptr != indexText.data() + indexText.size()) {
        Malformed(format, "bad argument index");
      }
      if (index >= args.size()) Malformed(format, "argument index out of range");
      const std::string_view spec =
          colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
      out += FormatValue(args[index], spec, culture);
      // Resumes at the closing brace, which the loop's own ++i steps over.
      i = close;
    }
  }
  return out;
}

}  // namespace platform
