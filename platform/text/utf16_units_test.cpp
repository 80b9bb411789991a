/*
 * Checks counting and cutting on text with characters of one to four bytes, and on broken
 * sequences.
 */
#include "platform/text/utf16_units.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf16Units, CountsAndCutsByUnits) {
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a é € 😀 z
    // One unit each for a, é, € and z and two for the face make 6, from 11 bytes.
    EXPECT_EQ(Utf16Length(text), 6u);
    EXPECT_EQ(Utf16Prefix(text, 0), "");
    EXPECT_EQ(Utf16Prefix(text, 2), "a\xC3\xA9");
    EXPECT_EQ(Utf16Prefix(text, 3), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(Utf16Prefix(text, 4), "a\xC3\xA9\xE2\x82\xAC") << "half of the face is not shown";
    EXPECT_EQ(Utf16Prefix(text, 5), text.substr(0, 10));
    EXPECT_EQ(Utf16Prefix(text, 99), text);
}

TEST(Utf16Units, BadBytesCountOneEach) {
    const std::string_view cut = "ok\xE2\x82"; // a character cut short
    EXPECT_EQ(Utf16Length(cut), 4u);
    // Both bytes of the unfinished character count alone, so a cut may fall between them.
    EXPECT_EQ(Utf16Prefix(cut, 3), "ok\xE2");
    EXPECT_EQ(Utf16Length("\xFF\x80"), 2u);
}

} // namespace
} // namespace platform
