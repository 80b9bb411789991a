/*
 * Checks the encoder and decoder against fixed pairs in both directions, then checks that near
 * misses are refused with a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "seasonpass/securestore/base64.h"

namespace Orrindale {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack) {
    // The lengths cover zero, one and two padding characters. The last pair yields sextets 62, 63,
    // 62, 63, the two symbols at the end of the alphabet.
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(EncodeBase64(Bytes(plain)), encoded);
        std::string error;
        EXPECT_EQ(DecodeBase64(encoded, error), Bytes(plain)) << encoded << ": " << error;
    }
}

TEST(Base64, RefusesAnythingButItsOwnStrictForm) {
    // The whitespace cases are five characters long, so the length check refuses them before the
    // alphabet check.
    for (const std::string text : {"Zg=", "Zm9vY", "Zg==Zg==", "Z===", "====", "Zm=v", "Zh==", "Zm9=", "Zm9v\n", "Zm 9v",
                                   "Zm9v-_==", "Zm9\xC3\xA9"}) {
        std::string error;
        EXPECT_EQ(DecodeBase64(text, error), std::nullopt) << text;
        EXPECT_NE(error.find("not Base64"), std::string::npos) << text;
    }
}

} // namespace
} // namespace Orrindale
