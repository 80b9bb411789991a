#include "platform/serialization/decimal_text.h"

#include <gtest/gtest.h>

namespace platform::nrbf {
namespace {

TEST(DecimalText, KeepsTheTextAndItsScale) {
    const struct {
        const char* text;
        int scale;
    } valid[] = {{"2000", 0},
                 {"12.50", 2},
                 {"-3.375", 3},
                 {"0", 0},
                 {"-0.00", 2},
                 {"0.0000000000000000000000000001", 28},
                 {"79228162514264337593543950335", 0},
                 {"7.9228162514264337593543950335", 28}};
    for (const auto& c : valid) {
        const auto parsed = DecimalText::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->text(), c.text);
        EXPECT_EQ(parsed->scale(), c.scale) << c.text;
    }
}

TEST(DecimalText, RefusesOtherNotations) {
    for (const char* text : {"", "-", "12.", ".5", "1,5", "1e3", "+1", " 1", "1 ", "--1", "0x10", "1.2.3",
                             "0.00000000000000000000000000001", "79228162514264337593543950336",
                             "7.9228162514264337593543950336", "NaN"}) {
        EXPECT_FALSE(DecimalText::Parse(text)) << text;
    }
}

} // namespace
} // namespace platform::nrbf
