/*
 * Runs the preference store against real files in a headless world's data folder. The main test
 * feeds it one damaged or odd file per case and checks what was kept, what was logged and where
 * the file went, then that the store still saves. The others cover a link sitting on the name for
 * the set-aside file, and values that JSON cannot hold. The store loads at its first access, so
 * each file must be written before the first Preferences call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/services/data_folder.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// One preference file as the game may find it at start, and what the store must make of it.
struct FileCase {
    const char* what;
    std::string file;
    std::vector<std::string> taken;  // names already in the folder, as files
    std::string warning;             // the warning expected; empty for none
    std::string keptAs;              // where the file must be set aside; empty: left in place
};

// Puts a good entry in front of the one under test: "5" gives {"Good": {"type": "int", "value":
// 7}, "Bad": 5}. The good one shows whether a bad neighbour harms it.
std::string WithBadEntry(const std::string& entry) {
    return R"({"Good": {"type": "int", "value": 7}, "Bad": )" + entry + "}";
}

// The plain name and the numbers 1 to 99, 100 names in all; the case that uses them expects no
// further name to be tried.
std::vector<std::string> AllAsideNames() {
    std::vector<std::string> names{"preferences.json.unreadable"};
    for (int i = 1; i < 100; ++i) names.push_back("preferences.json.unreadable." + std::to_string(i));
    return names;
}

TEST(PreferenceFile, WrongShapesAreSkippedAndDamagedFilesSetAsideWithoutStoppingTheGame) {
    const std::string skipped = "Preference 'Bad' skipped: ";
    // The entry cases come first and expect a skip with the file left in place; from "not JSON"
    // on, the whole file is damaged. The int limits are tested from outside: 4294967296 would be 0
    // if cut to 32 bits, and -2147483649 is one below the smallest int.
    const std::vector<FileCase> cases{
        {"a number for an entry", WithBadEntry("5"), {}, skipped + "it is number where an object", ""},
        {"null for an entry", WithBadEntry("null"), {}, skipped + "it is null where an object", ""},
        {"a list for an entry", WithBadEntry("[1]"), {}, skipped + "it is array where an object", ""},
        {"a number for the type", WithBadEntry(R"({"type": 3, "value": 1})"), {}, skipped + "its type is not a text", ""},
        {"null for the type", WithBadEntry(R"({"type": null, "value": 1})"), {}, skipped + "its type is not a text", ""},
        {"no type", WithBadEntry(R"({"value": 1})"), {}, skipped + "it has no type", ""},
        {"no value", WithBadEntry(R"({"type": "int"})"), {}, skipped + "it has no value", ""},
        {"an unknown type", WithBadEntry(R"({"type": "bool", "value": true})"), {},
         skipped + "its type 'bool' is none of int, float and string", ""},
        {"a text for an int", WithBadEntry(R"({"type": "int", "value": "7"})"), {}, skipped + "its value is not a whole number that fits an int", ""},
        {"a fraction for an int", WithBadEntry(R"({"type": "int", "value": 1.5})"), {}, skipped + "its value is not a whole number that fits an int", ""},
        {"an int too large", WithBadEntry(R"({"type": "int", "value": 4294967296})"), {}, skipped + "its value is not a whole number that fits an int", ""},
        {"an int too small", WithBadEntry(R"({"type": "int", "value": -2147483649})"), {}, skipped + "its value is not a whole number that fits an int", ""},
        {"true for an int", WithBadEntry(R"({"type": "int", "value": true})"), {}, skipped + "its value is not a whole number that fits an int", ""},
        {"a float too large", WithBadEntry(R"({"type": "float", "value": 1e300})"), {}, skipped + "its value is not a finite number that fits a float", ""},
        {"null for a float", WithBadEntry(R"({"type": "float", "value": null})"), {}, skipped + "its value is not a finite number that fits a float", ""},
        {"a number for a text", WithBadEntry(R"({"type": "string", "value": 5})"), {}, skipped + "its value is not a text", ""},
        {"not JSON", "{not json", {}, "could not be read (it is not JSON); it was kept as preferences.json.unreadable",
         "preferences.json.unreadable"},
        {"an empty file", "", {}, "(it is not JSON)", "preferences.json.unreadable"},
        {"bytes that are not UTF-8", "{\"Good\": \"\xff\"}", {}, "(it is not JSON)", "preferences.json.unreadable"},
        {"a list at the top", "[1, 2]", {}, "(it holds array, not an object of settings)", "preferences.json.unreadable"},
        {"a text at the top", "\"x\"", {}, "(it holds string, not an object of settings)", "preferences.json.unreadable"},
        {"the first name taken", "{", {"preferences.json.unreadable"}, "kept as preferences.json.unreadable.1",
         "preferences.json.unreadable.1"},
        {"every name taken", "{", AllAsideNames(),
         "could not be set aside (every name for setting preferences.json aside is taken); the settings start afresh",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case gives it a data folder and a log of its own, so the store
        // loads again and no message of an earlier case can match.
        testing::HeadlessWorld world;
        std::string error;
        for (const auto& name : c.taken) ASSERT_TRUE(DataFolder::Write(name, "earlier", error)) << error;
        ASSERT_TRUE(DataFolder::Write(Preferences::kFileName, c.file, error)) << error;

        // rfind from position 0 tests the start of the text only. The case with bytes that are not
        // UTF-8 also begins with "Good", but a quote follows instead of a brace, so it counts as
        // damaged.
        const bool damaged = c.file.rfind(R"({"Good": {)", 0) != 0;  // the entry cases keep their neighbour
        // This first access is what loads the file; the log checks below depend on it.
        EXPECT_EQ(Preferences::GetInt("Good"), damaged ? 0 : 7) << "the good entries are kept";
        EXPECT_FALSE(Preferences::HasKey("Bad"));
        EXPECT_TRUE(world.log().Contains(c.warning));
        EXPECT_EQ(world.log().Contains("kept as"), !c.keptAs.empty()) << "where it went, only once it went there";
        if (!c.keptAs.empty()) {
            EXPECT_EQ(*DataFolder::Read(c.keptAs, error), c.file);
            EXPECT_FALSE(DataFolder::Exists(Preferences::kFileName));
        } else {
            // Holds both for skipped entries and for a damaged file that found no free name:
            // loading alone does not rewrite it.
            EXPECT_EQ(*DataFolder::Read(Preferences::kFileName, error), c.file);
        }
        // Files already on the aside names must not be overwritten.
        for (const auto& name : c.taken) EXPECT_EQ(*DataFolder::Read(name, error), "earlier") << name;

        // The store goes on: a setting made now is saved and read back.
        Preferences::SetInt("After", 3);
        // In the case where every name is taken, this save replaces the damaged file.
        ASSERT_TRUE(Preferences::Save());
        // Looks at the text on disk, since a read through Preferences would be answered from
        // memory.
        EXPECT_NE(DataFolder::Read(Preferences::kFileName, error)->find("\"After\""), std::string::npos);
    }
}

TEST(PreferenceFile, ALinkOnTheFirstAsideNameIsLeftAloneAndTheNextNameUsed) {
    testing::HeadlessWorld world;
    std::string error;
    const auto folder = world.dataFolder();
    // The link's target does not exist, so a check that follows links would take the name for
    // free.
    std::filesystem::create_symlink(folder / "nowhere", folder / "preferences.json.unreadable");
    ASSERT_TRUE(DataFolder::Write(Preferences::kFileName, "{", error));
    // Any access will do; it makes the store load and set the file aside.
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "kept as preferences.json.unreadable.1"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "preferences.json.unreadable"));
    // Still missing, so nothing was written through the link.
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
}

TEST(PreferenceFile, OddValuesAreSavedWithoutThrowing) {
    testing::HeadlessWorld world;
    // \xe9 and \xff are single bytes that form no valid UTF-8 here; memory accepts them, and only
    // Save has to deal with them.
    Preferences::SetString("StoreName", "Caf\xe9 \xff");
    Preferences::SetString("Bad\xc3", "key");
    Preferences::SetFloat("BGM Volume", 0.5f);
    // Refused, and the 0.5 set just before must survive it.
    Preferences::SetFloat("BGM Volume", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("SFX Volume", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "Preference 'SFX Volume' not set: inf is not a finite number"));
    EXPECT_FLOAT_EQ(Preferences::GetFloat("BGM Volume"), 0.5f) << "the last good value stays";
    EXPECT_FALSE(Preferences::HasKey("SFX Volume"));
    ASSERT_TRUE(Preferences::Save());

    {
        // The second world has another data folder, so the access inside makes the store drop its
        // values and load from there. Back in the first world the folder changes again, which
        // forces a read of the saved file; without this block the checks below would only see
        // memory.
        testing::HeadlessWorld other;
        EXPECT_FALSE(Preferences::HasKey("StoreName"));
    }
    // Read back from the file: what was not UTF-8 comes back as replacement characters.
    EXPECT_EQ(Preferences::GetString("StoreName"), "Caf\xef\xbf\xbd \xef\xbf\xbd");
    // Keys are replaced in the same way as values, so the entry is now found under the new
    // spelling.
    EXPECT_EQ(Preferences::GetString("Bad\xef\xbf\xbd"), "key");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("BGM Volume"), 0.5f);
    // Refused numbers are warnings, and replaced bytes are no error either.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

} // namespace
} // namespace platform
