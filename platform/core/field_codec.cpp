/*
 * Words a JSON value's kind for the codecs' warnings and parses hex colour text into channels from
 * 0 to 1, leaving the output alone when the text is malformed.
 */
#include "platform/core/field_codec.h"

#include <cstdlib>

namespace platform::detail {

std::string JsonKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a true/false value";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "something else";
    }
}

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // i steps over digit pairs from 1, past the #, while k counts channels; the size check above
    // keeps k below 4.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int value = 0;
        for (std::size_t d = i; d < i + 2; ++d) {
            const char ch = text[d];
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return false;
            // High digit first: "80" gives 8 x 16 + 0 = 128, which becomes 128 / 255, about 0.502.
            value = value * 16 + digit;
        }
        channels[k] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace platform::detail
