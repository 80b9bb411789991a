/*
 * Drives TextWriter through frames of 0.05 s and compares what a field shows with how many units
 * its writer reports as typed. The fixture puts one TextWriter and two text fields into a headless
 * world; the tests add writers through the static calls, step the world and then read the field,
 * the writer and the list in TextWriter::instance. Completion callbacks count into the fixture, so
 * a test can tell whether one ran, ran twice or ran in the wrong frame.
 */
#include "tutorial/assistant/text_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/headless_world.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace {

struct TextWriterTest : ::testing::Test {
    TextWriterTest() {
        world.Create("Text Writer")->AddComponent<TextWriter>();
        field = world.Create("Field")->AddComponent<platform::Text>();
        other = world.Create("Other")->AddComponent<platform::Text>();
    }
    // How many units each frame typed until `writer` is done, and the frame its completion ran.
    std::vector<std::size_t> TypedPerFrame(const TextWriter::TextWriterSingle& writer) {
        std::vector<std::size_t> typed;
        std::size_t before = writer.typed();
        // The limit of 100 frames ends the loop even if the writer stays active. Frames count from
        // this call, not from when the writer was added.
        for (int frame = 0; frame < 100 && writer.IsActive(); ++frame) {
            world.Step();
            typed.push_back(writer.typed() - before);
            before = writer.typed();
            if (completions > 0 && completedInFrame < 0) completedInFrame = frame;
        }
        return typed;
    }

    platform::testing::HeadlessWorld world{0.05f};
    platform::Text* field = nullptr;
    platform::Text* other = nullptr;
    int completions = 0;
    int completedInFrame = -1;
};

TEST_F(TextWriterTest, TypesSeveralUnitsAFrameAndCompletesInTheFrameOfTheLast) {
    auto writer = TextWriter::AddWriter_Static(field, "Hey there!", 0.02f, true, true, [this] { ++completions; });
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(field->text, "") << "the first advance comes with the next frame";
    world.Step();
    EXPECT_EQ(field->text.substr(0, 2), "He");
    const std::size_t first = writer->typed();
    // 0.05 s at 0.02 s a unit is 2.5 units, so a single frame can type 2 or 3.
    EXPECT_TRUE(first == 2 || first == 3) << first;
    // With 2 units typed, "He" stands bare and "y there!" sits inside the colour tag, whose last
    // two digits, the alpha, are 00.
    EXPECT_EQ(field->text, std::string("Hey there!").substr(0, first) + "<color=#00000000>" +
                               std::string("Hey there!").substr(first) + "</color>");

    const std::vector<std::size_t> typed = TypedPerFrame(*writer);
    for (std::size_t n : typed) EXPECT_TRUE(n == 2 || n == 3) << n;
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedInFrame, static_cast<int>(typed.size()) - 1) << "in the frame that typed the last unit";
    EXPECT_TRUE(TextWriter::instance->writers().empty()) << "removed when done";
    world.Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TextWriterTest, TheUntypedRestIsThereButClear) {
    TextWriter::AddWriter_Static(field, "Hey there!", 0.02f, true, true, nullptr);
    world.Step();
    const std::vector<platform::TextSpan> spans = platform::ParseRichText(field->text, platform::TextStyle{});
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[1].text, std::string("Hey there!").substr(spans[0].text.size()));
    EXPECT_EQ(spans[0].style.color.a, 1.0f);
    EXPECT_EQ(spans[1].style.color.a, 0.0f);
    EXPECT_EQ(platform::VisibleText(field->text), "Hey there!") << "the layout holds the whole line";

    auto bare = TextWriter::AddWriter_Static(other, "Hey there!", 0.02f, false, true, nullptr);
    world.Step();
    EXPECT_EQ(other->text, std::string("Hey there!").substr(0, bare->typed())) << "without invisible characters only the typed part";
}

TEST_F(TextWriterTest, AnEmptyTextCompletesAtItsFirstAdvanceShowingNothing) {
    // A text left from before makes it visible that the empty line really clears the field.
    field->text = "old";
    auto writer = TextWriter::AddWriter_Static(field, "", 0.02f, true, true, [this] { ++completions; });
    // With nothing to type the writer is inactive from the start, yet its completion still waits
    // for the next frame.
    EXPECT_FALSE(writer->IsActive());
    world.Step();
    EXPECT_EQ(platform::VisibleText(field->text), "");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(TextWriter::instance->writers().empty());
}

TEST_F(TextWriterTest, WritersOfOneFieldGoTogetherAndOthersKeepTyping) {
    TextWriter::AddWriter_Static(field, "first line", 0.05f, false, true, nullptr);
    auto kept = TextWriter::AddWriter_Static(other, "other line", 0.05f, false, true, nullptr);
    world.Step(2);
    TextWriter::AddWriter_Static(field, "second", 0.05f, false, true, nullptr);
    // Two are left, the one of `other` and the new one; three would mean that both lines were
    // typing into `field`.
    EXPECT_EQ(TextWriter::instance->writers().size(), 2u) << "the first writer of the field was removed";
    world.Step(2);
    EXPECT_EQ(field->text.substr(0, 2), "se");

    TextWriter::RemoveWriter_Static(field);
    // Removing a writer leaves what it has typed in place, so the text of this moment has to
    // stand.
    const std::string stopped = field->text;
    const std::size_t otherBefore = other->text.size();
    world.Step(2);
    EXPECT_EQ(field->text, stopped);
    EXPECT_GT(other->text.size(), otherBefore);
    EXPECT_EQ(std::string("other line").substr(0, other->text.size()), other->text);
    ASSERT_EQ(TextWriter::instance->writers().size(), 1u);
    EXPECT_EQ(TextWriter::instance->writers().front(), kept);
}

TEST_F(TextWriterTest, WriteAllShowsTheWholeTextAndCompletionsMayStartWriters) {
    std::shared_ptr<TextWriter::TextWriterSingle> next;
    auto writer = TextWriter::AddWriter_Static(field, "Hey there!", 0.02f, true, true, [&] {
        ++completions;
        // Adds to the writer list while the finishing writer is still inside its completion. The
        // two units need 0.04 s, so one frame of 0.05 s types them both.
        next = TextWriter::AddWriter_Static(other, "Hi", 0.02f, false, false, nullptr);
    });
    world.Step();
    writer->WriteAllAndDestroy();
    EXPECT_EQ(field->text, "Hey there!");
    EXPECT_FALSE(writer->IsActive());
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(TextWriter::instance->writers().size(), 1u);
    world.Step();
    EXPECT_EQ(other->text, "Hi");
    EXPECT_EQ(field->text, "Hey there!");
}

} // namespace
