// Loads fuzzed saves into the shipped store scene. Whatever reads as a saved game must restore
// without a crash, run a few frames and save; the file it writes must read back as the game the
// store held, and write the same bytes again. The mutator changes the saved game's records, not
// its bytes, so most runs reach the restore; byte mutations still reach the reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/services/data_folder.h"
#include "platform/testing/headless_world.h"
#include "store/state/data_manager.h"
#include "store/state/game_config.h"
#include "store/state/game_data_stream.h"

using namespace Velmora::Brimstall;

// Supplied by the libFuzzer runtime. It changes the bytes in place and returns the new size, at
// most maxSize; the custom mutator falls back on it.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// The abort is what makes libFuzzer record the current input as a crash. As it never returns, the
// code after each check may rely on what was checked.
[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Copies the whole range, zero bytes included, since a save is binary data held in a string.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The save the shipped store writes after its first frames, and one that asks for everything
// the restore must put right: missing templates and products, stock past the last shelf,
// positions outside the store.
std::vector<std::vector<std::uint8_t>> Seeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    {
        // The block ends this world before the handmade save is built.
        platform::testing::HeadlessWorld world;
        world.UseData();
        world.LoadScene("Store");
        world.Step(2);
        // The pause notice is what makes the store write its save; without it there would be no
        // file to read back.
        world.world().NotifyApplicationPause(true);
        std::string error;
        // A failed read only drops this seed; the handmade one is still returned, and then takes
        // index 0.
        if (const auto saved = platform::DataFolder::Read("GameData.dat", error)) seeds.push_back(Bytes(*saved));
    }
    GameData odd;
    odd.Initialize(GameConfig());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    platform::ClrList<ShelfData> shelves;
    for (const ShelfData& s : {ShelfData{1, 5}, ShelfData{99, 3}, ShelfData{0, 0}, ShelfData{2, 1}, ShelfData{3, 2}})
        shelves.Add(s);
    odd.SavedFurnitures.Add({1, "Shelving Unit", Location({2, 0, 3}), Orientation(), false, shelves});
    // NaN compares false with every bound, so a test for "too small or too large" lets it through;
    // 1e9 is finite but far outside the store. The two reach different branches of a range check.
    odd.SavedFurnitures.Add({2, "Fridge", Location({nan, 0, 1e9f}), Orientation(), false, std::nullopt});
    odd.SavedFurnitures.Add({77, "Lost", Location(), Orientation(), true, std::nullopt});
    odd.SavedBoxes.Add({"Box_Small", Location({1, 0, -2}), Orientation(), 3, 10, true});
    odd.SavedBoxes.Add({"Box_Medium", Location({1, nan, -3}), Orientation(), 99, 4, false});
    odd.SavedBoxes.Add({"Box_Nope", Location(), Orientation(), 0, 0, false});
    odd.CustomPrices.Add({2, 250});
    seeds.push_back(*WriteGameDataStream(odd));
    return seeds;
}

float OddFloat(std::mt19937& random) {
    const float odd[] = {0, -1, 0.5f, 3, 250, -1e9f, 1e30f, std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
    return odd[random() % std::size(odd)];
}

int OddInt(std::mt19937& random) {
    // The minimum int has no positive counterpart, so code that negates it overflows.
    const int odd[] = {0, 1, 2, 3, 4, 5, 8, 26, 27, 99, -1, 1000000, std::numeric_limits<int>::min()};
    return odd[random() % std::size(odd)];
}

// Only one axis changes in a call, so the other two keep a position that may be good.
void MutateLocation(Location& l, std::mt19937& random) {
    float* axis[] = {&l.X, &l.Y, &l.Z};
    *axis[random() % 3] = OddFloat(random);
}

// One change to one record of the game.
void Mutate(GameData& data, std::mt19937& random) {
    // Gives null for an empty list, where the modulo would divide by zero; every caller tests the
    // pointer, so a change to an empty list does nothing. The return type is spelled out because
    // null and a record's address must give one type.
    const auto pick = [&](auto& list) -> decltype(&list[0]) {
        return list.count() == 0 ? nullptr : &list[random() % static_cast<unsigned>(list.count())];
    };
    // The draw gives 0 to 8: each of 0 to 7 has its own case and 8 falls to the default.
    switch (random() % 9) {
    case 0:
        if (auto* piece = pick(data.SavedFurnitures)) piece->FurnitureID = OddInt(random);
        break;
    case 1:
        if (auto* piece = pick(data.SavedFurnitures)) MutateLocation(piece->Location, random);
        break;
    case 2:
        // A piece without a shelf list is left alone. One whose list is empty gains a first shelf
        // instead.
        if (auto* piece = pick(data.SavedFurnitures); piece && piece->SavedShelves) {
            if (auto* shelf = pick(*piece->SavedShelves)) *shelf = {OddInt(random), OddInt(random)};
            else piece->SavedShelves->Add({OddInt(random), OddInt(random)});
        }
        break;
    case 3:
        if (auto* piece = pick(data.SavedFurnitures)) piece->WasMoving = !piece->WasMoving;
        break;
    case 4:
        // The new record is built in full before it is assigned, so reading the old name and pose
        // from the same box is fine. Braced values are evaluated left to right, so one seed always
        // gives one record.
        if (auto* box = pick(data.SavedBoxes)) *box = {box->Name, box->Location, box->Orientation, OddInt(random),
                                                       OddInt(random), random() % 2 == 0};
        break;
    case 5:
        if (auto* box = pick(data.SavedBoxes)) MutateLocation(box->Location, random);
        break;
    case 6: {
        const char* names[] = {"Box_Small", "Box_Medium", "Box_Large", "Box_Flat", "", "Box_Nope"};
        if (auto* box = pick(data.SavedBoxes)) box->Name = names[random() % std::size(names)];
        break;
    }
    case 7:
        // Copying the first piece gives two with the same FurnitureID, and the copied box lies
        // exactly where the first one does.
        if (data.SavedFurnitures.count() > 0) data.SavedFurnitures.Add(data.SavedFurnitures[0]);
        if (data.SavedBoxes.count() > 0) data.SavedBoxes.Add(data.SavedBoxes[0]);
        break;
    default:
        data.CustomPrices.Add({OddInt(random), OddInt(random)});
        data.LicensedProducts.Add(OddInt(random));
        break;
    }
}

void WriteSeed(const std::filesystem::path& folder, int index, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps the platform from translating newline bytes, which would corrupt the save.
    std::ofstream out(folder / ("seed-store-" + std::to_string(index)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// libFuzzer calls this once before the first input. Seeds are built only when the environment
// names a folder, as that means loading a whole store.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = std::getenv("BRIM_FUZZ_SEED_DIR");
    if (!folder) return 0;
    std::error_code error;
    // With the error code given, a failure does not throw out of the fuzzer's start.
    std::filesystem::create_directories(folder, error);
    int index = 0;
    for (const auto& seed : Seeds()) WriteSeed(folder, index++, seed);
    return 0;
}

// The buffer has room for maxSize bytes, of which size are in use; the result is the new size. All
// choices made here come from the given seed, so they can be repeated.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::mt19937 random(seed);
    auto game = ReadGameDataStream({data, size});
    // Input that does not read as a game can only be changed as bytes. One in four that does read
    // goes the same way, so the reader keeps getting damaged files.
    if (!game || random() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    Mutate(*game, random);
    const auto bytes = WriteGameDataStream(*game);
    // A larger game must not be copied past the buffer. The change was made to the parsed copy, so
    // data still holds the original input for the byte mutator.
    if (!bytes || bytes->size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(bytes->begin(), bytes->end(), data);
    return bytes->size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What the reader refuses is set aside unread; the reader's own target covers it.
    if (!ReadGameDataStream({data, size})) return 0;
    platform::testing::HeadlessWorld world;
    world.UseData();
    std::string error;
    // Written before the scene loads, so that the store finds it as its saved game.
    if (!platform::DataFolder::Write("GameData.dat", std::string(data, data + size), error)) Fault(error);
    if (!world.LoadScene("Store") || !DataManager::Instance) Fault("the store did not load");
    world.Step(3);
    world.world().NotifyApplicationPause(true);
    const auto saved = platform::DataFolder::Read("GameData.dat", error);
    if (!saved) Fault("nothing was saved: " + error);
    const std::vector<std::uint8_t> file = Bytes(*saved);
    // Games are compared as written bytes, not field by field: a NaN that survived would differ
    // from itself.
    const auto held = WriteGameDataStream(DataManager::Instance->Data());
    if (!held || *held != file) Fault("the file is not the game the store held");
    const auto back = ReadGameDataStream(file);
    if (!back) Fault("the store's own save does not read: " + back.error());
    const auto again = WriteGameDataStream(*back);
    if (!again || *again != file) Fault("the save does not read back as itself");
    return 0;
}
