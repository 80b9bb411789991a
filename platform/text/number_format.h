#pragma once

#include <string>
#include <string_view>

#include "platform/text/culture.h"
#include "platform/text/format_arg.h"

namespace platform {

// One value under one standard format, case-insensitive:
//   ""/"G"  general: decimals keep their scale ("12.50"), floats their shortest round-trip
//           digits ("0.1", "1E+07"), integers plain, bools "True"/"False", texts as given
//   "Nn"    n decimals (2 when omitted) with group separators
//   "Fn"    n decimals (2 when omitted), no grouping
//   "Dn"    integers only, at least n digits
//   "00"    as many digits as zeros, no decimals (a custom pattern of zeros only)
// N, F and the zero pattern round half away from zero on the decimal digits of the value;
// a float is first taken as its shortest round-trip digits, so 2.675f shows "2.68".
// A negative value that rounds to zero shows no sign ("0.00", not "-0.00").
// Throws std::invalid_argument for any other format, or D on a non-integer.
std::string FormatValue(const FormatArg& value, std::string_view format,
                        const Culture& culture = Culture::Current());

}  // namespace platform
