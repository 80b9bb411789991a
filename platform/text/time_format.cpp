/*
 * Writes a time of day by walking the pattern one run of equal characters at a time. Each run
 * becomes a number, a designator or a literal copy, and the text is built up from left to right.
 * Hour, minute and second are written as given, without a range check.
 */
#include "platform/text/time_format.h"

#include <cstddef>

namespace platform {
namespace {

void AppendNumber(std::string& out, int value, bool twoDigits) {
  if (twoDigits && value < 10) out += '0';
  out += std::to_string(value);
}

// The first character of UTF-8 text, with all of its bytes.
std::string FirstCharacter(const std::string& text) {
  // The first byte is taken unconditionally and the loop adds the continuation bytes (10xxxxxx)
  // after it, so a Korean syllable keeps its three bytes.
  std::size_t length = text.empty() ? 0 : 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return text.substr(0, length);
}

}  // namespace

std::string FormatTimeOfDay(const Culture& culture, int hour, int minute, int second, std::string_view pattern) {
  // Noon itself counts as afternoon, so 12:30 is PM and 0:00 is AM.
  const bool afternoon = hour >= 12;
  const std::string& designator = afternoon ? culture.pmDesignator : culture.amDesignator;
  // 0 and 12 are both 12 on a 12-hour clock.
  const int twelveHour = hour % 12 == 0 ? 12 : hour % 12;
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
    // Longer runs act like doubled ones: "HHH" writes the hour once, with two digits.
    const bool doubled = run > 1;
    switch (letter) {
      case 'h': AppendNumber(out, twelveHour, doubled); break;
      case 'H': AppendNumber(out, hour, doubled); break;
      case 'm': AppendNumber(out, minute, doubled); break;
      case 's': AppendNumber(out, second, doubled); break;
      case 't': out += doubled ? designator : FirstCharacter(designator); break;
      default: out.append(run, letter); break;
    }
    i += run;
  }
  return out;
}

}  // namespace platform
