/*
 * Checks which addresses reach the launcher and what is logged when one does not, with a headless
 * world recording launches instead of starting a browser. The escaping of text for use inside an
 * address is tested here too.
 */
#include "platform/services/external_link.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/text/uri_escape.h"

namespace platform {
namespace {

TEST(ExternalLink, AWebAddressGoesToTheOpenerAsOneArgument) {
    testing::HeadlessWorld world;
    // The shell characters $( ), ; and ` must arrive unchanged in the single argument, as no shell
    // reads them.
    const std::string url = "https://example.test/a?id=x%26y&b=$(id);`id`";
    EXPECT_TRUE(ExternalLink::Open(url));
    ASSERT_EQ(world.launched().size(), 1u);
    EXPECT_EQ(world.launched()[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(ExternalLink, AnythingButAPlainWebAddressIsRefusedUnopened) {
    testing::HeadlessWorld world;
    // The explicit length of 11 keeps the zero byte and the "b" after it. The last entry has 15 +
    // 3000 characters, above the limit of 2048.
    const std::string refused[] = {"",
                                   "https://",
                                   "javascript:alert(1)",
                                   "file:///etc/passwd",
                                   "--help",
                                   "https://a b",
                                   "https://a\n--new-window",
                                   std::string("https://a\0b", 11),
                                   "https://caf\xC3\xA9.test",
                                   "https://a.test/" + std::string(3000, 'x')};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(ExternalLink::Open(url));
    }
    EXPECT_TRUE(world.launched().empty());
    // One error for each refused address.
    EXPECT_EQ(world.log().Count(LogLevel::Error), std::size(refused));
    EXPECT_TRUE(ExternalLink::IsOpenable("HTTP://a.test"));
}

TEST(ExternalLink, AnOpenerThatDoesNotStartIsReported) {
    testing::HeadlessWorld world;
    const auto previous = ExternalLink::SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(ExternalLink::Open("https://a.test"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Could not start xdg-open"));
    // Put back because the launcher is shared by the whole process.
    ExternalLink::SetLauncher(previous);
}

TEST(UriEscape, OnlyUnreservedCharactersStayAsTheyAre) {
    EXPECT_EQ(EscapeUriData("com.velmora.brimstall-2_x~"), "com.velmora.brimstall-2_x~");
    // Escaping works byte by byte, so the two bytes of a UTF-8 "é" become two escapes below.
    EXPECT_EQ(EscapeUriData("a b&c=d/e?f#g%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25");
    EXPECT_EQ(EscapeUriData("\xC3\xA9\n"), "%C3%A9%0A");
}

} // namespace
} // namespace platform
