/*
 * Feeds short texts to the script parser and the ad-setting reader and compares what comes back,
 * field by field on success and as the whole message on failure. No game runs: the text goes
 * straight to ParseScript, and LoadScript is called only for a path that should not exist. Lines
 * are tried alone first, then in small scripts where line numbers, conditions and a repeat's end
 * depend on their neighbours. Ad lines have two stages: ParseScript keeps their words as they are,
 * and ReadAdSetting makes of such words a setting that Apply lays over an ad behaviour.
 */
#include <gtest/gtest.h>

#include "app/playthrough/ad_setting.h"
#include "app/playthrough/script.h"

namespace brimstall::playthrough {
namespace {

using Kind = Command::Kind;

// A line and the command it should become. The three lists are compared whole, so an empty one
// claims that the parser put nothing there.
struct Read {
    const char* line;
    Kind kind;
    std::vector<std::string> words;
    std::vector<std::string> quoted;
    std::vector<double> numbers;
};

// The grammar's fixed words reach none of the lists, only the parts that vary do: `wait until text
// "HUD/Day Time" contains "08:0" within 5 s` leaves two quoted words and the number 5.
TEST(PlaythroughScript, ReadsEachFormIntoItsParts) {
    // A part's place in the form decides its list, not its look: the 1 of `pref set
    // TutorialCompleted 1` stays a word, while the 7 of `seed 7` is a number. A quoted preference
    // value goes to `quoted`, but a quoted save value joins `words`, so that field, comparison and
    // value sit together in that order.
    const std::vector<Read> cases{
        {"scene Store", Kind::Scene, {"Store"}, {}, {}},
        {"pref set TutorialCompleted 1", Kind::Pref, {"TutorialCompleted", "1"}, {}, {}},
        {"pref set Name \"Corner Shop\"", Kind::Pref, {"Name"}, {"Corner Shop"}, {}},
        {"key down W", Kind::KeyDown, {"W"}, {}, {}},
        {"press E   # pick it up", Kind::Press, {"E"}, {}, {}},
        {"click 640 360", Kind::ClickAt, {}, {}, {640, 360}},
        {"click \"Shop Button\"", Kind::ClickOn, {}, {"Shop Button"}, {}},
        {"hold \"Place\" for 1.5 s", Kind::HoldOn, {}, {"Place"}, {1.5}},
        {"look -90 12.5", Kind::Look, {}, {}, {-90, 12.5}},
        {"walk to \"Computer\" within 1.5", Kind::WalkTo, {}, {"Computer"}, {1.5}},
        {"walk to 0 -14 within 0.5", Kind::WalkToPoint, {}, {}, {0, -14, 0.5}},
        {"wait 30 frames", Kind::WaitFrames, {}, {}, {30}},
        {"wait 2 s", Kind::WaitSeconds, {}, {}, {2}},
        {"wait until text \"HUD/Day Time\" contains \"08:0\" within 5 s", Kind::WaitText, {},
         {"HUD/Day Time", "08:0"}, {5}},
        {"wait until hidden \"Helper/Hands/Box_Medium\" within 60 s", Kind::WaitHidden, {}, {"Helper/Hands/Box_Medium"}, {60}},
        {"seed 7", Kind::Seed, {}, {}, {7}},
        {"click every \"CornFlakes(Clone)\" near \"Counter\" within 10 s", Kind::ClickEvery, {}, {"CornFlakes(Clone)", "Counter"}, {10}},
        {"fast 5 s", Kind::FastSeconds, {}, {}, {5}},
        {"expect no overlaps", Kind::ExpectNoOverlaps, {}, {}, {}},
        {"fast until shown \"Summary\" within 900 s", Kind::FastShown, {}, {"Summary"}, {900}},
        {"expect text \"HUD/Stats/Money\" \"$1,000.00\"", Kind::ExpectText, {}, {"HUD/Stats/Money", "$1,000.00"}, {}},
        {"expect text \"Screen\" contains \"Total\"", Kind::ExpectTextHas, {}, {"Screen", "Total"}, {}},
        // A comparison left out is =; the value may be quoted.
        {"expect save PlayerMoney 1000", Kind::ExpectSave, {"PlayerMoney", "=", "1000"}, {}, {}},
        {"expect save PlayerMoney < 1000", Kind::ExpectSave, {"PlayerMoney", "<", "1000"}, {}, {}},
        {"expect save StoreName != \"My Store\"", Kind::ExpectSave, {"StoreName", "!=", "My Store"}, {}, {}},
        {"give amount after \"Change:\" in \"Counter/Monitor/Screen\"", Kind::GiveAmount, {},
         {"Change:", "Counter/Monitor/Screen"}, {}},
        {"screenshot at-the-door_2", Kind::Screenshot, {"at-the-door_2"}, {}, {}},
        {"restart", Kind::Restart, {}, {}, {}},
        {"crowd store to 35 units and 1000 boxes", Kind::CrowdStore, {}, {}, {35, 1000}},
        {"measure frames", Kind::MeasureFrames, {}, {}, {}},
        {"expect frames within 33.3 ms", Kind::ExpectFrames, {}, {}, {33.3}},
        {"ads app open no fill", Kind::Ads, {"app", "open", "no", "fill"}, {}, {}},
        {"expect slider \"Settings/Panel/Music\" near 0.25", Kind::ExpectSlider, {}, {"Settings/Panel/Music"}, {0.25}},
    };
    for (const Read& c : cases) {
        std::string error;
        const auto script = ParseScript("t.play", c.line, error);
        // Has to be an ASSERT, as the lines below read through the script.
        ASSERT_TRUE(script) << c.line << ": " << error;
        ASSERT_EQ(script->commands.size(), 1u) << c.line;
        const Command& command = script->commands[0];
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.words, c.words) << c.line;
        EXPECT_EQ(command.quoted, c.quoted) << c.line;
        // Doubles are compared exactly, so the parser must reach the same double for text such as
        // 33.3 as the compiler does for the literal.
        EXPECT_EQ(command.numbers, c.numbers) << c.line;
        EXPECT_EQ(command.line, 1);
    }
}

TEST(PlaythroughScript, KeepsLineNumbersPastCommentsAndBlankLines) {
    std::string error;
    const auto script = ParseScript("walk.play", "# a walk\n\nscene 2\r\n  wait 1 s\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->name, "walk");
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].line, 3);
    EXPECT_EQ(script->commands[1].line, 4);
    // The source keeps its indent, which the parser otherwise skips, but not the line break.
    EXPECT_EQ(script->commands[1].source, "  wait 1 s");
}

// ParseScript puts the path and line before this text and the source line after it; ReadAdSetting
// gives it bare.
constexpr const char* kAdsExpected =
    "expected ads KIND fill | no fill | failure | nothing | latency N s | close after N s "
    "(KIND: banner, medium rectangle, interstitial, rewarded, rewarded interstitial, app open, native)";

TEST(PlaythroughScript, ABadLineIsNamedWithWhatWasMeant) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"dance", "s.play:2: unknown command: dance"},
        {"wait 3 minutes", "s.play:2: expected wait $N frames | wait $N s | wait until text $Q contains $Q within $N s | "
                           "wait until shown $Q within $N s | wait until hidden $Q within $N s: wait 3 minutes"},
        {"click Shop", "s.play:2: expected click $N $N | click $Q | click every $Q near $Q within $N s: click Shop"},
        {"click \"Shop", "s.play:2: a quote is not closed: click \"Shop"},
        {"wait 0.5 frames", "s.play:2: frames are counted in whole positive numbers: wait 0.5 frames"},
        {"wait until shown \"Shop\" within 0 s", "s.play:2: a time or distance must be more than zero: wait until shown \"Shop\" within 0 s"},
        {"expect save PlayerMoney ~ 3", "s.play:2: '~' is no comparison (= != < <= > >=): expect save PlayerMoney ~ 3"},
        {"screenshot ../up", "s.play:2: a screenshot's name is letters, digits, - and _: screenshot ../up"},
        {"scene 2", "s.play:2: 'scene' must come before every other command: scene 2"},
        {"if shown Cash: click \"Cash\"", "s.play:2: expected if shown $Q: ... | if text $Q contains $Q: ...: if shown Cash: click \"Cash\""},
        {"if shown \"Cash\":", "s.play:2: the condition has no command after it: if shown \"Cash\":"},
        {"end", "s.play:2: 'end' without a repeat: end"},
        {"if shown \"Play\": restart", "s.play:2: a restart cannot be conditional or inside a repeat: if shown \"Play\": restart"},
        {"repeat until shown \"A\" within 9 s\nrestart\nend",
         "s.play:3: a restart cannot be conditional or inside a repeat: restart"},
        {"repeat until shown \"A\" within 9 s\nrepeat until shown \"B\" within 9 s",
         "s.play:3: a repeat cannot hold another: repeat until shown \"B\" within 9 s"},
        {"ads app open", "s.play:2: " + std::string(kAdsExpected) + ": ads app open"},
        {"ads popup no fill", "s.play:2: " + std::string(kAdsExpected) + ": ads popup no fill"},
        {"ads rewarded \"fill\"", "s.play:2: an ads line takes no quoted words: ads rewarded \"fill\""},
        {"if shown \"Shop\": ads interstitial fill", "s.play:2: an ads line cannot be conditional: if shown \"Shop\": ads interstitial fill"},
        {"repeat until shown \"A\" within 9 s\nwait 1 s", "s.play:2: the repeat has no 'end': repeat until shown \"A\" within 9 s"},
    };
    for (const auto& [line, message] : cases) {
        std::string error;
        EXPECT_FALSE(ParseScript("s.play", "wait 1 frames\n" + line, error)) << line;
        EXPECT_EQ(error, message);
    }
}

// A condition's quoted words go into `when` and leave `quoted` to the command it guards, so a
// guarded line looks like a plain one with a condition added.
TEST(PlaythroughScript, ConditionsGuardOneLineAndARepeatKnowsItsEnd) {
    std::string error;
    const auto script = ParseScript("s.play",
                                    "repeat until shown \"Summary\" within 900 s\n"
                                    "  if shown \"Cash\": click \"Cash\"\n"
                                    "  if text \"Screen\" contains \"Change\": click \"Confirm\"\n"
                                    "end\n",
                                    error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 4u);
    EXPECT_EQ(script->commands[0].kind, Kind::Repeat);
    EXPECT_EQ(script->commands[0].end, 3u);
    const Command& cash = script->commands[1];
    EXPECT_EQ(cash.kind, Kind::ClickOn);
    ASSERT_TRUE(cash.when);
    EXPECT_EQ(cash.when->object, "Cash");
    // None here means that being shown is enough; the `text` form below fills it with the wanted
    // text.
    EXPECT_FALSE(cash.when->contains);
    const Command& confirm = script->commands[2];
    EXPECT_EQ(confirm.quoted, std::vector<std::string>{"Confirm"});
    ASSERT_TRUE(confirm.when);
    EXPECT_EQ(confirm.when->contains, std::optional<std::string>("Change"));
    EXPECT_FALSE(script->commands[3].when);
}

// Ad settings, like preferences, may come before the scene: both are set before it loads.
TEST(PlaythroughScript, AdSettingsMayLeadTheScene) {
    std::string error;
    // After a `wait` the same `scene` is refused, as the bad lines above show; `ads` and `pref` do
    // not close the head of the script.
    EXPECT_TRUE(ParseScript("s.play", "ads interstitial no fill\npref set A 1\nscene Store\nwait 1 s\n", error)) << error;
}

// The words come without the leading `ads`. A kind may take two of them, and the longer match has
// to win: `rewarded interstitial failure` is the rewarded interstitial kind failing, not the
// rewarded kind followed by a stray word.
TEST(PlaythroughScript, AnAdSettingNamesItsKindAndWhatChanges) {
    using platform::ads::AdFill;
    using platform::ads::AdKind;
    // An empty optional claims that the setting leaves that part unset. That differs from zero:
    // `native latency 0 s` must give 0, not none.
    struct Case {
        std::vector<std::string> words;
        AdKind kind;
        std::optional<AdFill> fill;
        std::optional<float> latency;
        std::optional<float> closeAfter;
    };
    const std::vector<Case> cases{
        {{"interstitial", "no", "fill"}, AdKind::Interstitial, AdFill::NoFill, {}, {}},
        {{"app", "open", "no", "fill"}, AdKind::AppOpen, AdFill::NoFill, {}, {}},
        {{"rewarded", "fill"}, AdKind::Rewarded, AdFill::Fill, {}, {}},
        {{"rewarded", "interstitial", "failure"}, AdKind::RewardedInterstitial, AdFill::Failure, {}, {}},
        {{"medium", "rectangle", "nothing"}, AdKind::MediumRectangle, AdFill::Nothing, {}, {}},
        {{"banner", "latency", "0.5", "s"}, AdKind::Banner, {}, 0.5f, {}},
        {{"native", "latency", "0", "s"}, AdKind::Native, {}, 0.0f, {}},
        {{"rewarded", "close", "after", "2", "s"}, AdKind::Rewarded, {}, {}, 2.0f},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto setting = ReadAdSetting(c.words, error);
        ASSERT_TRUE(setting) << c.words[0] << ": " << error;
        EXPECT_EQ(setting->kind, c.kind) << c.words[0];
        EXPECT_EQ(setting->fill, c.fill) << c.words[0];
        EXPECT_EQ(setting->latencySeconds, c.latency) << c.words[0];
        EXPECT_EQ(setting->closeAfterSeconds, c.closeAfter) << c.words[0];
    }
    // Near misses: no words at all, a kind with nothing after it, half of `no fill`, a word too
    // many, half of `app open`, a negative time, a missing unit or `after`, and text that is no
    // number. "nan" needs its own row because common number readers accept it and it is not less
    // than zero, so a test for negative times alone would let it through.
    const std::vector<std::vector<std::string>> bad{
        {}, {"interstitial"}, {"interstitial", "no"}, {"interstitial", "fill", "fill"}, {"app", "no", "fill"},
        {"banner", "latency", "-1", "s"}, {"banner", "latency", "1"}, {"banner", "latency", "x", "s"},
        {"rewarded", "close", "after", "nan", "s"}, {"rewarded", "close", "2", "s"},
    };
    for (const auto& words : bad) {
        std::string error;
        // Shows the count rather than the first word, since the first list is empty and has none.
        EXPECT_FALSE(ReadAdSetting(words, error)) << words.size();
        EXPECT_EQ(error, kAdsExpected);
    }
}

// What is not named stays as it was: a fill setting leaves the timing alone.
TEST(PlaythroughScript, AnAdSettingChangesOnlyWhatItNames) {
    std::string error;
    platform::ads::AdBehaviour behaviour;
    behaviour.latencySeconds = 0.3f;
    Apply(*ReadAdSetting({"interstitial", "no", "fill"}, error), behaviour);
    EXPECT_EQ(behaviour.fill, platform::ads::AdFill::NoFill);
    EXPECT_EQ(behaviour.latencySeconds, 0.3f);
    // Laid over the same behaviour, so the NoFill from the first setting has to survive: settings
    // add up instead of starting again from the defaults.
    Apply(*ReadAdSetting({"interstitial", "close", "after", "4", "s"}, error), behaviour);
    EXPECT_EQ(behaviour.fill, platform::ads::AdFill::NoFill);
    EXPECT_EQ(behaviour.closeAfterSeconds, 4.0f);
}

TEST(PlaythroughScript, AMissingFileIsSaidSo) {
    std::string error;
    EXPECT_FALSE(LoadScript("/nonexistent/x.play", error));
    // No line number here, as no line was read.
    EXPECT_EQ(error, "cannot read the script /nonexistent/x.play");
}

} // namespace
} // namespace brimstall::playthrough
