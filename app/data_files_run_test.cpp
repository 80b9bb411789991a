/*
 * Runs the game with damaged preferences, without a home folder and with an empty folder name, and
 * checks its messages, files and status. StoreRun does a headless store run that must end well and
 * returns its output, and Slurp reads a file back for comparison. Environment changes are passed
 * as a command prefix.
 */
#include <gtest/gtest.h>

#include "app/run_game.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using brimstall::testing::RunGame;
namespace fs = std::filesystem;

// Read in binary, so the bytes come back as they were written. A file that cannot be opened gives
// an empty text.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brimstall-files-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // Made in advance, because a case writes its preferences file here before the game has
        // run.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The store scene headless, to its quit.
    static std::string StoreRun(const std::string& arguments, const std::string& environment = "") {
        const auto r = RunGame("--headless --scene 2 --frames 30 " + arguments, environment);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("Brimstall stopped"), std::string::npos) << r.output;
        return r.output;
    }
    fs::path dir;
};

TEST_F(DataFiles, APreferenceFileOfTheWrongShapeNeverStopsTheStore) {
    const std::string dataDir = "--data-dir " + dir.string();
    // One entry has a number as its type, one is null and one is well formed. The unnamed stream
    // closes at the end of the statement, so the file is complete before the game starts.
    std::ofstream(dir / "preferences.json")
        << R"({"TutorialCompleted": {"type": 1, "value": 1}, "BGM Volume": null,)"
        << R"( "SFX Volume": {"type": "float", "value": 0.25}})";
    auto output = StoreRun(dataDir);
    EXPECT_NE(output.find("[warning] Preference 'TutorialCompleted' skipped: its type is not a text"), std::string::npos)
        << output;
    EXPECT_NE(output.find("[warning] Preference 'BGM Volume' skipped: it is null"), std::string::npos);
    const std::string saved = Slurp(dir / "preferences.json");
    EXPECT_NE(saved.find("\"SFX Volume\""), std::string::npos) << "the good entry is kept: " << saved;
    EXPECT_EQ(saved.find("null"), std::string::npos) << "the skipped entries are not written back: " << saved;
    EXPECT_EQ(saved.find("\"type\": 1"), std::string::npos) << saved;

    // Damaged twice: each file is kept under a name of its own.
    for (const char* aside : {"preferences.json.unreadable", "preferences.json.unreadable.1"}) {
        // The text breaks off without a closing brace, and it contains the name expected for the
        // kept copy. The two damaged files therefore differ, and the comparison shows which one
        // was put aside under which name.
        std::ofstream(dir / "preferences.json") << "{\"SFX Volume\": " << aside;
        output = StoreRun(dataDir);
        EXPECT_NE(output.find(std::string("it was kept as ") + aside), std::string::npos) << output;
        EXPECT_EQ(Slurp(dir / aside), std::string("{\"SFX Volume\": ") + aside);
    }
}

TEST_F(DataFiles, WithNoHomeTheStoreSavesInTheRuntimeFolderOrAPrivateOne) {
    const std::string noHome = "env -u HOME -u XDG_DATA_HOME";
    // Without --data-dir the game picks the folder itself, here "brimstall" inside the runtime
    // folder.
    StoreRun("", noHome + " XDG_RUNTIME_DIR=" + dir.string());
    EXPECT_TRUE(fs::is_regular_file(dir / "brimstall" / "GameData.dat"));

    // With the runtime folder gone too, the choice falls to the temporary folder, under a name
    // that carries the user id: "brimstall-1000" for user 1000.
    const auto output = StoreRun("", noHome + " -u XDG_RUNTIME_DIR TMPDIR=" + dir.string());
    const fs::path folder = dir / ("brimstall-" + std::to_string(::geteuid()));
    EXPECT_NE(output.find("There is no home folder: saves and preferences are kept in " + folder.string()),
              std::string::npos)
        << output;
    EXPECT_TRUE(fs::is_regular_file(folder / "GameData.dat"));
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link would not pass for the folder it points
    // to.
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission, set-id and sticky bits; the mode must
    // be exactly 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700u) << "a folder only this user can enter";
}

TEST_F(DataFiles, AnEmptyDataFolderNameIsRefused) {
    // The quotes make the shell pass an empty argument instead of none.
    const auto r = RunGame("--headless --scene 2 --frames 3 --data-dir ''");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--data-dir needs a folder, not an empty name"), std::string::npos) << r.output;
}

} // namespace
