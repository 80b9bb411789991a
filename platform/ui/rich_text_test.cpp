/*
 * Exercises the rich text splitter by comparing compact descriptions of its output. Describe turns
 * a list of spans into one string that notes how their styles depart from a base, so a table of
 * sources and expected strings can cover accepted tags as well as those shown as written. The
 * other tests look at single results for alpha, size limits, very long input and the helpers that
 * yield plain text.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/rich_text.h"

namespace platform {
namespace {

std::string Hex(const Color& c) {
    char text[16];
    // Adding 0.5 before the cast rounds to the nearest step, so a channel read from A4 prints as
    // A4 again even if the float product falls just short of 164.
    const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    return text;
}

std::string Number(float value) {
    char text[32];
    // Six significant digits hide float error: 0.1f prints as 0.1, not as 0.100000001.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

TextStyle Base(float size, Color color = Color::White()) {
    TextStyle style;
    style.size = size;
    style.color = color;
    return style;
}

// Spans separated by '|'; what differs from the base style in braces.
std::string Describe(const std::vector<TextSpan>& spans, const TextStyle& base) {
    std::string out;
    for (const TextSpan& span : spans) {
        if (!out.empty()) out += '|';
        if (span.kind == TextSpan::Kind::LineBreak) {
            // A break prints as a backslash and an n, and its style is left out.
            out += "\\n";
            continue;
        }
        if (span.kind == TextSpan::Kind::Sprite) out += span.text.empty() ? "sprite#" + std::to_string(span.spriteIndex) : "sprite:" + span.text;
        else out += span.text;
        const TextStyle& s = span.style;
        std::string style;
        const auto add = [&](const std::string& part) { style += (style.empty() ? "" : " ") + part; };
        // Colour and size are compared with the base, but the flags, advance, line height and
        // alignment print whenever they are set. A base therefore has to leave those at their
        // defaults, as Base does.
        if (!(s.color == base.color)) add("color " + Hex(s.color));
        if (s.size != base.size) add("size " + Number(s.size));
        if (s.bold) add("b");
        if (s.italic) add("i");
        if (s.underline) add("u");
        if (s.strikethrough) add("s");
        if (s.monospace > 0) add("mspace " + Number(s.monospace));
        if (s.lineHeight > 0) add("line " + Number(s.lineHeight));
        if (s.align) add(*s.align == HorizontalAlign::Left ? "left" : *s.align == HorizontalAlign::Center ? "center" : "right");
        if (!style.empty()) out += "{" + style + "}";
    }
    return out;
}

TEST(RichText, TagsStyleTheirSpansAndBrokenTagsShowAsWritten) {
    // The expected numbers rest on a base size of 10: "50%" is 5, and a line height of "150%" is
    // 15. In the row with three sizes the last tag sits inside an unclosed 50% one, yet "+2" gives
    // 12, since steps count from the base. A broken tag and the text after it appear as one span
    // because they share a style.
    const struct {
        const char* source;
        const char* spans;
    } cases[] = {
        {"plain", "plain"},
        {"<color=#FFEB04FF>Level Up!", "Level Up!{color FFEB04FF}"},
        {"Serving AD..<color=green>00:04</color>", "Serving AD..|00:04{color 00FF00FF}"},
        {"<color=Green>OPEN</color> <color=Red>Closed</color>", "OPEN{color 00FF00FF}| |Closed{color FF0000FF}"},
        {"<color=#00a4ff>Total</color>", "Total{color 00A4FFFF}"},
        {"<color=#F00>a<color=#0F08>b</color>c</color>d", "a{color FF0000FF}|b{color 00FF0088}|c{color FF0000FF}|d"},
        {"<color=\"yellow\">y", "y{color FFFF00FF}"},
        {"<color=#00000000>hidden</color>", "hidden{color 00000000}"},
        {"<size=30>big</size><size=50%>half<size=+2>up", "big{size 30}|half{size 5}|up{size 12}"},
        {"<size=0.5>Standby...", "Standby...{size 0.5}"},
        {"<b>bold <i>both</i></b> <u>under</u><s>out</s>", "bold {b}|both{b i}| |under{u}|out{s}"},
        {"<mspace=0.7em>Day 1</mspace>", "Day 1{mspace 7}"},
        {"<mspace=0.1>[||..]</mspace>", "[||..]{mspace 0.1}"},
        {"<line-height=150%>tall", "tall{line 15}"},
        {"<align=left>Mission\n<align=center>1 / 3", "Mission{left}|\\n|1 / 3{center}"},
        {"<sprite=12> <size=30>9 pcs/pack", "sprite#12| |9 pcs/pack{size 30}"},
        {"<sprite name=\"coin\">x<sprite index=3>", "sprite:coin|x|sprite#3"},
        {"one<br>two\nthree", "one|\\n|two|\\n|three"},
        {"<noparse><b>kept</b></noparse><b>bold</b>", "<b>kept</b>|bold{b}"},
        {"<B>caps</B>", "caps{b}"},
        // Broken or unknown: shown as written.
        {"<color=nonsense>x", "<color=nonsense>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=big>x", "<size=big>x"},
        {"<size=-5em>x", "<size=-5em>x"},
        {"<align=justified>x", "<align=justified>x"},
        {"<blink>x</blink>", "<blink>x</blink>"},
        {"<b=1>x", "<b=1>x"},
        {"<sprite=two>", "<sprite=two>"},
        {"<color=red", "<color=red"},
        {"a < b > c", "a < b > c"},
        {"<<b>x</b>", "<|x{b}"},
        {"</color>stray closing", "stray closing"},
        {"<>", "<>"},
        {"</>", "</>"},
        {"<color=red\n>x", "<color=red|\\n|>x"},
    };
    const TextStyle base = Base(10);
    // One line serves the whole table, so the source is added to the message to tell which row
    // failed.
    for (const auto& c : cases) EXPECT_EQ(Describe(ParseRichText(c.source, base), base), c.spans) << c.source;
}

TEST(RichText, TagColourAlphaFollowsTheLabelAndSizesStayInBounds) {
    const TextStyle faded = Base(10, {1, 1, 1, 0.5f});
    // Red has an alpha of 1, multiplied by the base's 0.5.
    EXPECT_FLOAT_EQ(ParseRichText("<color=red>x", faded).front().style.color.a, 0.5f);
    EXPECT_EQ(ParseRichText("<size=99999>x", faded).front().style.size, 1000);
    // 10 - 40 falls below zero and is held there.
    EXPECT_EQ(ParseRichText("<size=-40>x", faded).front().style.size, 0);
}

TEST(RichText, LongOrHostileTextParsesInOnePass) {
    // The search for a '>' stops at the neighbouring bracket, and from the last bracket it gives
    // up at the tag length limit. The pieces share one style, so they join into a single span.
    std::string hostile(20000, '<');
    hostile += std::string(20000, 'b');
    const auto spans = ParseRichText(hostile, TextStyle{});
    // Ends the test on a wrong count, before spans[0] is read.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, hostile);
    EXPECT_EQ(VisibleText("<color=red>Give: </color><b>$1.00</b>\nnext"), "Give: $1.00\nnext");
    EXPECT_EQ(PlainTextSpans("<b>raw</b>", TextStyle{}).front().text, "<b>raw</b>");
}

} // namespace
} // namespace platform
