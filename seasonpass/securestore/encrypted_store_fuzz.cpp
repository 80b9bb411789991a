// Feeds arbitrary stored texts to the encrypted store's reader, and the wallet's text to its
// parser. The first byte picks how deep the rest goes: as the stored text itself, as the bytes
// behind its Base64 (deciphering and padding), or as the plaintext enciphered under the store's
// key (the stream reader). Whatever reads back must write and read back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/serialization/nrbf_roots.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "seasonpass/gems/currency_amounts.h"
#include "seasonpass/securestore/base64.h"
#include "seasonpass/securestore/encryption_manager.h"
#include "seasonpass/securestore/secure_store_settings.h"
#include "seasonpass/securestore/value_cipher.h"

using namespace Orrindale;

namespace {

const char* kKey = "fuzzed";

platform::testing::HeadlessWorld& World() {
    static platform::testing::HeadlessWorld world;
    static const bool ready = [] {
        world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "seasonpass/securestore/testdata/data");
        return true;
    }();
    (void)ready;
    return world;
}

const ValueCipher& Cipher() {
    static const ValueCipher cipher = [] {
        std::string error;
        const auto key = SecureStoreSettings::CurrentKey(error);
        auto derived = key ? ValueCipher::Derive(*key, error) : std::nullopt;
        if (!derived) {
            std::fprintf(stderr, "no store key: %s\n", error.c_str());
            std::abort();
        }
        return *derived;
    }();
    return cipher;
}

std::string StoredText(std::uint8_t depth, const std::vector<std::uint8_t>& rest) {
    switch (depth % 3) {
    case 0: return {rest.begin(), rest.end()};
    case 1: return EncodeBase64(rest);
    default: {
        std::string error;
        return EncodeBase64(*Cipher().Encrypt(rest, error));
    }
    }
}

void WriteSeed(const std::filesystem::path& file, std::uint8_t depth, const std::vector<std::uint8_t>& rest) {
    std::ofstream out(file, std::ios::binary);
    out.put(static_cast<char>(depth));
    out.write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
}

// Seeds at each depth: a stored text as written, and the two streams the store writes.
void WriteSeeds(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    const auto number = platform::nrbf::WriteInt32Root(-5).value();
    const std::string stored = EncodeBase64(*Cipher().Encrypt(number, error));
    WriteSeed(folder / "seed-stored", 0, {stored.begin(), stored.end()});
    WriteSeed(folder / "seed-int", 2, number);
    WriteSeed(folder / "seed-text", 2, platform::nrbf::WriteStringRoot("Gems,60;Coins,-3;").value());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    World();
    Cipher();
    if (const char* folder = std::getenv("BRIM_FUZZ_SEED_DIR")) WriteSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    World().log().Clear();
    const std::vector<std::uint8_t> rest(data + 1, data + size);
    platform::Preferences::SetString(kKey, StoredText(data[0], rest));

    const int sentinel = static_cast<int>(0x5A5A5A5A);
    const int number = EncryptionManager::LoadInt(kKey, sentinel);
    const auto text = EncryptionManager::Load(kKey);
    std::vector<std::string> problems;
    ParseCurrencyAmounts({reinterpret_cast<const char*>(rest.data()), rest.size()}, problems);

    if (number != sentinel) {
        EncryptionManager::SaveInt(kKey, number);
        if (EncryptionManager::LoadInt(kKey, ~number) != number) std::abort();
    }
    if (text) {
        EncryptionManager::Save(kKey, *text);
        if (EncryptionManager::Load(kKey) != text) std::abort();
    }
    return 0;
}
