/*
 * Calls ParseOptions directly, without starting the game: one good command line whose values must
 * arrive in the fields, and a table of refused ones with their reasons.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace brimstall {
namespace {

TEST(Options, ReadsEveryOption) {
    std::string error;
    const auto o = ParseOptions({"--headless", "--frames", "30", "--scene", "2", "--data-dir", "/tmp/x",
                                 "--screenshot", "shot.png"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->scene, 2);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->screenshot, "shot.png");
}

TEST(Options, BadOptionsAreRefusedWithAReason) {
    // Pairs of words and the full message; the comparison is exact, so a change of wording in the
    // parser belongs here too. The numbers fail in different ways: "ten" has no digits, "2x"
    // leaves a rest, "-1" is below the range and "0" is the mark for no limit. A missing folder
    // and an empty one have separate messages.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames needs a positive whole number, not 'ten'"},
        {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
        {{"--scene", "-1"}, "--scene needs a scene number, not '-1'"},
        {{"--scene", "2x"}, "--scene needs a scene number, not '2x'"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--play", "p.play", "--play-resume", "7"}, "--play-resume needs LINE,SHOTS, not '7'"},
        {{"--play", "p.play", "--play-resume", "7,-1"}, "--play-resume needs LINE,SHOTS, not '7,-1'"},
        {{"--play-resume", "7,2"}, "--play-resume needs --play"},
    };
    for (const auto& [args, message] : cases) {
        // A fresh text for each row, so that a reason left by one row cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(ParseOptions(args, error)) << message;
        EXPECT_EQ(error, message);
    }
}

} // namespace
} // namespace brimstall
