/*
 * Exercises the encrypted store through its public calls in headless worlds whose settings come
 * from test folders. Tests plant or inspect the raw text through Preferences, so they can check
 * the stored form apart from what is read back. Failures are judged by the default that comes back
 * and by the world's log. The cases run from known answers and round trips to refused writes,
 * damaged texts, a foreign key and unusable settings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/serialization/nrbf_roots.h"
#include "platform/services/data_folder.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/testing/small_disk.h"
#include "seasonpass/securestore/base64.h"
#include "seasonpass/securestore/encryption_manager.h"
#include "seasonpass/securestore/store_key.h"
#include "seasonpass/securestore/value_cipher.h"

namespace Orrindale {
namespace {

using platform::LogLevel;
using platform::Preferences;

const std::filesystem::path kTestData = std::filesystem::path(BRIM_SOURCE_DIR) / "seasonpass/securestore/testdata";

// A world whose settings hold the test key and salt of testdata/data.
struct TestKeyWorld : platform::testing::HeadlessWorld {
    TestKeyWorld() { UseData(kTestData / "data"); }
};

// Two digits make one byte, so "E282AC" gives three bytes; a lone last digit is ignored.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// One line of the known answers file: the kind, the value to save and the exact text the store
// must hold for it.
struct KnownAnswer {
    std::string kind;
    std::string value;
    std::string stored;
};

// Made by testdata/make_known_answers.sh with the openssl command line alone.
std::vector<KnownAnswer> KnownAnswers() {
    std::ifstream file(kTestData / "known_answers.txt");
    std::vector<KnownAnswer> answers;
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        KnownAnswer answer;
        fields >> answer.kind >> answer.value >> answer.stored;
        // Fields are split at whitespace, so an empty text could not appear as a field; "-" stands
        // for it. Other texts are in hex so that they may contain spaces or any other byte.
        if (answer.kind == "text") answer.value = answer.value == "-" ? "" : FromHex(answer.value);
        answers.push_back(answer);
    }
    return answers;
}

TEST(EncryptedStore, StoredTextsMatchOnesMadeWithTheOpensslCommandLine) {
    const auto answers = KnownAnswers();
    // A file that failed to open would give no answers, and the loop below would pass without
    // checking anything.
    ASSERT_EQ(answers.size(), 5u);
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.kind + " " + answer.value);
        TestKeyWorld world;
        if (answer.kind == "int") {
            EncryptionManager::SaveInt("written", std::stoi(answer.value));
            // Reading uses the given text and not the one just written. A mistake made alike in
            // writing and reading would survive a round trip, but not this.
            Preferences::SetString("given", answer.stored);
            EXPECT_EQ(EncryptionManager::LoadInt("given", 7), std::stoi(answer.value));
        } else {
            EncryptionManager::Save("written", answer.value);
            Preferences::SetString("given", answer.stored);
            EXPECT_EQ(EncryptionManager::Load("given"), answer.value);
        }
        EXPECT_EQ(Preferences::GetString("written"), answer.stored);
        EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    }
}

TEST(EncryptedStore, ValuesRoundTripAndEqualValuesStoreEqualTexts) {
    TestKeyWorld world;
    // The default passed to LoadInt, 7, is not among these values, so a failed read cannot look
    // like a success.
    for (const int value : {0, -1, 1, INT_MAX, INT_MIN}) {
        EncryptionManager::SaveInt("n", value);
        EXPECT_EQ(EncryptionManager::LoadInt("n", 7), value);
    }
    const std::string longText(300, 'g');  // a two-byte length prefix
    // The euro sign is three bytes in UTF-8, and 300 is more than the 127 that one 7-bit length
    // byte can hold: it is written as AC 02.
    for (const std::string& text : {std::string("Gems,60;"), std::string("\xE2\x82\xAC"), longText}) {
        EncryptionManager::Save("t", text);
        EXPECT_EQ(EncryptionManager::Load("t"), text);
    }
    EncryptionManager::Save("a", "same");
    EncryptionManager::Save("b", "same");
    // The key name takes no part in the enciphering, so the two stored texts must be identical.
    EXPECT_EQ(Preferences::GetString("a"), Preferences::GetString("b"));
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST(EncryptedStore, AnEmptyTextIsStoredAndReadBackWhileAnAbsentKeyReadsAsNothing) {
    TestKeyWorld world;
    EncryptionManager::Save("empty", "");
    // 44 Base64 characters hold 32 bytes, two cipher blocks, so even an empty text leaves
    // something to store.
    EXPECT_EQ(Preferences::GetString("empty").size(), 44u);
    EXPECT_EQ(EncryptionManager::Load("empty"), std::optional<std::string>(""));

    // An absent key is worth a warning and not an error, which the count of zero errors below
    // confirms.
    EXPECT_EQ(EncryptionManager::Load("absent"), std::nullopt);
    EXPECT_EQ(EncryptionManager::LoadInt("absent", 5), 5);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "No encrypted data found for key absent"));
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST(EncryptedStore, EveryWriteReachesThePreferenceFileAtOnce) {
    TestKeyWorld world;
    EncryptionManager::SaveInt("SeasonEnded", 1);
    std::string error;
    // Reads the file itself, since asking Preferences would also succeed for a value held only in
    // memory.
    const auto file = platform::DataFolder::Read(Preferences::kFileName, error);
    ASSERT_TRUE(file) << error;
    EXPECT_NE(file->find(Preferences::GetString("SeasonEnded")), std::string::npos);
}

TEST(EncryptedStore, AWriteThePreferenceFileRefusesIsLoggedAndTheGameGoesOn) {
    TestKeyWorld world;
    std::string error;
    const auto disk = platform::testing::SmallDisk::Mount(world.dataFolder(), 1 << 16, error);
    // Without a disk that can be made read-only the refusal cannot be staged, so the test is
    // skipped and not failed.
    if (!disk) GTEST_SKIP() << "a memory disk is needed: " << error;
    // Saved while the disk is still writable, so 40 is the older value that the read at the end
    // must not return.
    EncryptionManager::SaveInt("XP", 40);
    ASSERT_TRUE(disk->SetReadOnly(true, error)) << error;
    EncryptionManager::SaveInt("XP", 90);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Error saving encrypted data: the preference file could not be written"));
    EXPECT_EQ(EncryptionManager::LoadInt("XP", 0), 90) << "kept in memory for the next flush";
}

// The length counts bytes, not characters: 20 bytes become 28 characters of valid Base64.
std::string RandomBase64(std::mt19937& random, std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return EncodeBase64(bytes);
}

// Stored texts the reader must refuse, each giving the default and an error, and each left as it was.
TEST(EncryptedStore, UnreadableStoredTextsGiveTheDefaultWithAnErrorAndStayAsTheyWere) {
    // A fixed seed gives the same random bytes on every run.
    std::mt19937 random(16);
    std::string textStream, intStream;
    {
        // The valid texts are made in a world of their own, which is gone before the cases below
        // start theirs.
        TestKeyWorld writer;
        EncryptionManager::Save("t", "x");
        EncryptionManager::SaveInt("i", 1);
        textStream = Preferences::GetString("t");
        intStream = Preferences::GetString("i");
    }
    // A stored text and a part of the error it must cause, which shows which step refused it.
    struct Case {
        const char* what;
        std::string stored;
        const char* reason;
    };
    // Each case gets one step further than the one before. "hello" fails on its length of five;
    // the "*" replaces one character, so the length still fits and the alphabet check refuses it;
    // 20 bytes decode but are not whole blocks; the last deciphers but holds the wrong type.
    const std::vector<Case> cases{
        {"plain text", "hello", "not Base64"},
        {"damaged Base64", textStream.substr(0, 20) + "*" + textStream.substr(21), "outside its alphabet"},
        {"20 random bytes", RandomBase64(random, 20), "not a whole number of 16-byte blocks"},
        {"a text read as an integer", textStream, "no 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestKeyWorld world;
        Preferences::SetString("k", c.stored);
        EXPECT_EQ(EncryptionManager::LoadInt("k", 5), 5);
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Error loading encrypted data: "));
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, c.reason));
        // A failed read must not erase or rewrite the text.
        EXPECT_EQ(Preferences::GetString("k"), c.stored);
    }
    TestKeyWorld world;
    // The reverse of the last case above: the stream deciphers, but Load finds an integer in it.
    Preferences::SetString("i", intStream);
    EXPECT_EQ(EncryptionManager::Load("i"), std::nullopt) << "an integer read as a text";
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Error loading encrypted data: the stream holds no text"));
}

// Under another key the padding checks by chance about once in 256 values; the stream reader
// then meets random bytes. Either way the default comes back.
TEST(EncryptedStore, ValuesWrittenUnderAnotherKeyReadAsTheDefault) {
    std::string error;
    // Enciphers directly with ValueCipher, so these texts can be made under the test key before
    // the world with different settings exists.
    const auto testKey = StoreKey::Parse("1234567890123456", "0102030405060708", error);
    const auto cipher = ValueCipher::Derive(*testKey, error);
    ASSERT_TRUE(cipher) << error;
    std::vector<std::string> stored;
    // At about one in 256, some 5 of 1200 texts can be expected to get past the padding check, so
    // the stream reader has its turn as well.
    for (int value = 0; value < 1200; ++value) {
        const auto plain = platform::nrbf::WriteStringRoot("gems " + std::to_string(value));
        stored.push_back(EncodeBase64(*cipher->Encrypt(*plain, error)));
    }
    platform::testing::HeadlessWorld shipped;
    shipped.UseData();
    for (const auto& text : stored) {
        Preferences::SetString("t", text);
        EXPECT_EQ(EncryptionManager::Load("t"), std::nullopt);
    }
    // Whichever step refuses a text, it logs exactly one error, so the count must equal the number
    // of texts.
    EXPECT_EQ(shipped.log().Count(LogLevel::Error), stored.size());
    EXPECT_TRUE(shipped.log().Contains(LogLevel::Error, "Error loading encrypted data: the padding"));
    EXPECT_TRUE(shipped.log().Contains(LogLevel::Error, "Error loading encrypted data: "));
}

TEST(EncryptedStore, WithoutUsableSettingsNothingIsWrittenAndReadsGiveTheDefault) {
    // A settings folder and the reason that both saving and loading must report for it.
    struct Case {
        const char* folder;
        const char* reason;
    };
    for (const Case& c : {Case{"no_settings", "the settings resource \"SecureStore\" is missing"},
                          Case{"short_key", "the settings resource \"SecureStore\" is malformed: the key must be 16 decimal digits"}}) {
        SCOPED_TRACE(c.folder);
        platform::testing::HeadlessWorld world;
        world.UseData(kTestData / c.folder);
        EncryptionManager::SaveInt("n", 3);
        // The save stops before it touches the preference store, so not even an empty entry
        // appears.
        EXPECT_FALSE(Preferences::HasKey("n"));
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, std::string("Error saving encrypted data: ") + c.reason));
        // The text must be valid Base64, because LoadData decodes it before asking for the key. A
        // damaged one would be reported for its own fault and the settings would never be reached.
        Preferences::SetString("n", "zTabH24LfyiM+VRb5jfvfmA7sBZ9m5Js3895uBQeEQY=");
        EXPECT_EQ(EncryptionManager::Load("n"), std::nullopt);
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, std::string("Error loading encrypted data: ") + c.reason));
    }
}

} // namespace
} // namespace Orrindale
