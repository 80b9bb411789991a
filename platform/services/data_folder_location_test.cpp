/*
 * Checks where the data folder ends up for different environments, and which existing folders are
 * accepted as private. The location tests change real environment variables through a scope that
 * restores them, and walk down the fallbacks by removing one variable after another. The private
 * folder test prepares real folders, a link and a file on disk, then runs them through one table
 * of expected answers and error texts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/data_folder_location.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nothing, removes) environment variables for one test and puts them back.
class EnvironmentScope {
public:
    void Set(const char* name, std::optional<std::string> value) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvironmentScope() {
        // Undone from the last change to the first, so that a variable set twice ends at its first
        // saved value. With XDG_DATA_HOME set to "/home/ana/.data" and then "relative/data", the
        // first step back restores "/home/ana/.data" and the last one what was there before the
        // test.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The permission bits of the entry itself, as lstat does not follow a link. A missing entry gives
// 0, which matches none of the modes expected here.
unsigned ModeOf(const fs::path& p) {
    struct stat info {};
    return ::lstat(p.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(DefaultDataFolder, WithAHomeItIsTheUsersDataFolder) {
    EnvironmentScope env;
    env.Set("XDG_DATA_HOME", "/home/ana/.data");
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/ana/.data/brimstall"));
    env.Set("XDG_DATA_HOME", "relative/data");
    env.Set("HOME", "/home/ana");
    EXPECT_EQ(DefaultDataFolder(), fs::path("/home/ana/.local/share/brimstall")) << "a relative XDG path is ignored";
}

TEST(DefaultDataFolder, WithNoHomeItIsTheRuntimeFolderOrAPrivateOneNeverASharedOne) {
    testing::HeadlessWorld world;
    const fs::path temp = world.dataFolder();
    EnvironmentScope env;
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", std::nullopt);
    // The "run" folder is not created: this branch only composes a path.
    env.Set("XDG_RUNTIME_DIR", (temp / "run").string());
    EXPECT_EQ(DefaultDataFolder(), temp / "run" / "brimstall");
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "There is no home folder: saves and preferences are kept in"));

    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    env.Set("TMPDIR", temp.string());
    // The same name that the code builds from the effective user id, so the test holds for
    // whichever user runs it.
    const fs::path usual = temp / ("brimstall-" + std::to_string(::geteuid()));
    EXPECT_EQ(DefaultDataFolder(), usual);
    EXPECT_EQ(ModeOf(usual), 0700u);
    EXPECT_EQ(DefaultDataFolder(), usual) << "found again by the next run";

    // Someone opened it to others: this run goes to a fresh private folder and says why.
    fs::permissions(usual, fs::perms::all);
    const fs::path fresh = DefaultDataFolder();
    EXPECT_NE(fresh, usual);
    EXPECT_EQ(fresh.parent_path(), temp);
    // rfind from position 0 can match only at the start, so this tests for the prefix
    // "brimstall-<uid>-" that the fresh folder adds its random part to.
    EXPECT_EQ(fresh.filename().string().rfind(usual.filename().string() + "-", 0), 0u) << fresh;
    EXPECT_EQ(ModeOf(fresh), 0700u);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, usual.string() + " is refused: other users may enter it"));
}

TEST(PrivateFolder, OnlyARealFolderOfThisUserWithMode0700IsAccepted) {
    testing::HeadlessWorld world;
    const fs::path root = world.dataFolder();
    fs::create_directory(root / "ours");
    // Set outright, because the mode that create_directory leaves depends on the umask.
    fs::permissions(root / "ours", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directory(root / "open");
    fs::permissions(root / "open", fs::perms::all, fs::perm_options::replace);
    // The link points to a folder that is accepted by itself, so only being a link can get it
    // refused.
    fs::create_directory_symlink(root / "ours", root / "link");
    std::ofstream(root / "file") << "x";

    struct Case {
        const char* name;
        bool accepted;
        std::string error;
    };
    // "new" does not exist yet and must be made; "missing/deeper" lacks its parent, which is not
    // made for it.
    std::vector<Case> cases{
        {"new", true, ""},
        {"ours", true, ""},
        {"open", false, "is refused: other users may enter it (its mode is not 0700)"},
        {"link", false, "is refused: it is not a folder of its own"},
        {"file", false, "is refused: it is not a folder of its own"},
        {"missing/deeper", false, "cannot be made: No such file or directory"},
    };
    // Only the superuser can give a folder away.
    if (::geteuid() == 0) {
        fs::create_directory(root / "theirs");
        fs::permissions(root / "theirs", fs::perms::owner_all, fs::perm_options::replace);
        ASSERT_EQ(::chown((root / "theirs").c_str(), 65534, 65534), 0);
        cases.push_back({"theirs", false, "is refused: it belongs to another user"});
    }
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(EnsurePrivateFolder(root / c.name, error), c.accepted) << c.name;
        // Compares the whole text, so an accepted folder must also leave the error empty.
        EXPECT_EQ(error, c.error.empty() ? "" : (root / c.name).string() + " " + c.error) << c.name;
    }
    EXPECT_EQ(ModeOf(root / "new"), 0700u);
    EXPECT_TRUE(fs::is_symlink(root / "link"));
    EXPECT_EQ(ModeOf(root / "open"), 0777u) << "a refused folder is left as it was";
}

} // namespace
} // namespace platform
