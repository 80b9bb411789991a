/*
 * Copies text while checking it one UTF-8 sequence at a time. LeadOf gives a lead byte's sequence
 * length and second-byte range, and ValidUtf8 matches the following bytes against them.
 */
#include "platform/serialization/utf8.h"

namespace platform::nrbf {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Lead {
    int length;        // bytes in the whole sequence; 0 when the byte cannot start one
    unsigned char low; // range of the second byte
    unsigned char high;
};

// The narrowed second-byte ranges shut out overlong forms (E0, F0), surrogates (ED) and values
// above U+10FFFF (F4). E0 and ED must be tested before the general three-byte range, which would
// accept too much for them.
Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out.push_back(text[i++]);
            continue;
        }
        const Lead lead = LeadOf(byte);
        // The longest valid prefix of the sequence is replaced as one.
        std::size_t good = 1;
        // For E2 82 41, 82 fits but 41 does not, so good stops at 2: one replacement is written
        // and 41 is read afresh.
        while (lead.length != 0 && good < static_cast<std::size_t>(lead.length) && i + good < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + good]);
            const unsigned char low = good == 1 ? lead.low : 0x80;
            const unsigned char high = good == 1 ? lead.high : 0xBF;
            if (next < low || next > high) break;
            ++good;
        }
        if (lead.length != 0 && good == static_cast<std::size_t>(lead.length)) {
            out.append(text.substr(i, good));
        } else {
            out.append(kReplacement);
        }
        // good is at least 1, so the loop advances even past a byte that cannot start a sequence.
        i += good;
    }
    return out;
}

} // namespace platform::nrbf
