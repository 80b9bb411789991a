/*
 * Runs DecimalText::Parse over two tables: texts it must accept, with the text and scale expected
 * back, and texts it must refuse.
 */
#include "platform/serialization/decimal_text.h"

#include <gtest/gtest.h>

namespace platform::nrbf {
namespace {

TEST(DecimalText, KeepsTheScaleInTheSavedNotation) {
    // The scale counts the digits kept after the point, so "12.50" gives 2. In the last row all 29
    // digits would make a number one above 79228162514264337593543950335, so one digit is rounded
    // away and the scale falls to 27.
    const struct {
        const char* text;
        const char* kept;
        int scale;
    } valid[] = {{"2000", "2000", 0},
                 {"12.50", "12.50", 2},
                 {"-3.375", "-3.375", 3},
                 {"0", "0", 0},
                 {"-0.00", "0.00", 2},
                 {"0.0000000000000000000000000001", "0.0000000000000000000000000001", 28},
                 {"79228162514264337593543950335", "79228162514264337593543950335", 0},
                 {"7.9228162514264337593543950335", "7.9228162514264337593543950335", 28},
                 {" +1,012.50 ", "1012.50", 2},
                 {"12.", "12", 0},
                 {".5", "0.5", 1},
                 {"1,5", "15", 0},
                 {"0.00000000000000000000000000001", "0.0000000000000000000000000000", 28},
                 {"7.9228162514264337593543950336", "7.922816251426433759354395034", 27}};
    for (const auto& c : valid) {
        const auto parsed = DecimalText::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->text(), c.kept);
        EXPECT_EQ(parsed->scale(), c.scale) << c.text;
    }
}

TEST(DecimalText, RefusesWhatTheClassLibraryRefuses) {
    // The long integer is that same limit plus one, but has no fraction digit to round away.
    for (const char* text : {"", "-", "1e3", "--1", "0x10", "1.2.3", "- 1", "1 2", "79228162514264337593543950336", "NaN"}) {
        EXPECT_FALSE(DecimalText::Parse(text)) << text;
    }
}

} // namespace
} // namespace platform::nrbf
