/*
 * Steps a label and its effect in frames of 0.05 s and compares the label after each one with the
 * text expected. With the default delay of 0.1 s a unit is due every second frame, and that rhythm
 * underlies the expected lists. The completion listener stores what the label shows when it runs,
 * so one vector tells both how often and at which text a reveal completed.
 */
#include "tutorial/intro/type_writer_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"

namespace {

struct TypeWriterEffectTest : ::testing::Test {
    TypeWriterEffectTest() {
        platform::GameObject* go = world.Create("Greeting");
        // The label comes before the effect, which looks for it in OnEnable.
        label = go->AddComponent<platform::Text>();
        label->text = "old";
        writer = go->AddComponent<TypeWriterEffect>();
        writer->_onComplete.AddListener([this] { completions.push_back(label->text); });
    }
    // The label after each of `frames` frames.
    std::vector<std::string> Frames(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            shown.push_back(label->text);
        }
        return shown;
    }

    platform::testing::HeadlessWorld world{0.05f};
    platform::Text* label = nullptr;
    TypeWriterEffect* writer = nullptr;
    std::vector<std::string> completions;
};

TEST_F(TypeWriterEffectTest, TypesAUnitEveryDelayAndCompletesADelayAfterTheLast) {
    writer->CallTypeFun("Hi!");
    EXPECT_EQ(label->text, "H") << "the first unit shows at once";
    EXPECT_EQ(writer->fullText, "Hi!");
    // The frames end at 0.05 to 0.3 s: "Hi" comes at 0.1, "Hi!" at 0.2 and the completion at 0.3,
    // in the sixth.
    EXPECT_EQ(Frames(6), (std::vector<std::string>{"H", "Hi", "Hi", "Hi!", "Hi!", "Hi!"}));
    EXPECT_EQ(completions, std::vector<std::string>{"Hi!"}) << "raised 0.1 s after the last unit";
    EXPECT_EQ(writer->currentText, "Hi!");
}

TEST_F(TypeWriterEffectTest, CountsSixteenBitUnitsAndNeverShowsHalfACharacter) {
    // The face is four bytes in UTF-8 but two 16-bit units, so the first pass, with half of it,
    // shows nothing and the whole text takes three units.
    writer->CallTypeFun("\xF0\x9F\x98\x80!"); // a face beyond the basic plane, then "!"
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(Frames(4), (std::vector<std::string>{"", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80!"}));
}

TEST_F(TypeWriterEffectTest, AnEmptyTextShowsEmptyAndCompletesAtOnce) {
    writer->CallTypeFun("");
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(completions, std::vector<std::string>{""});
    Frames(4);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TypeWriterEffectTest, ASecondRevealRunsBesideTheFirstOverTheNewText) {
    writer->CallTypeFun("abcdef");
    Frames(5); // 0.25 s: the first reveal has shown "abc"
    EXPECT_EQ(label->text, "abc");
    // The second reveal starts at 0.25 s and is due at 0.35, 0.45 and so on; the first goes on
    // with its fourth unit at 0.3, so the two alternate frame by frame.
    writer->CallTypeFun("UVWXYZ");
    EXPECT_EQ(label->text, "U");
    // The reveals take turns on the label, each from its own position over the new text.
    EXPECT_EQ(Frames(12), (std::vector<std::string>{"UVWX", "UV", "UVWXY", "UVW", "UVWXYZ", "UVWX", "UVWX", "UVWXY",
                                                    "UVWXY", "UVWXYZ", "UVWXYZ", "UVWXYZ"}));
    // The first reveal ends at 0.6 s, when the label shows the "UVWX" written by the second.
    EXPECT_EQ(completions, (std::vector<std::string>{"UVWX", "UVWXYZ"})) << "once per reveal";
}

TEST_F(TypeWriterEffectTest, WithoutALabelItStillCompletes) {
    platform::GameObject* bare = world.Create("Bare");
    auto* lonely = bare->AddComponent<TypeWriterEffect>();
    int done = 0;
    lonely->_onComplete.AddListener([&] { ++done; });
    lonely->CallTypeFun("ab");
    world.StepSeconds(0.3);
    EXPECT_EQ(lonely->currentText, "ab");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(world.log().Contains(platform::LogLevel::Warning, "has no text label"));
}

} // namespace
