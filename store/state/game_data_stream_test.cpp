/*
 * Pins the binary form of a saved game: a hand-assembled stream has to match the writer's output
 * byte for byte, and what is read back has to equal what was written. The builders append hex and
 * length-prefixed text to one Bytes buffer in strict record order, and NewGameStream joins them
 * into a whole stream. Write and Read go between games and hex and report failures as test
 * expectations. The later tests hand the reader foreign, oversized and record-sharing streams,
 * which it must refuse.
 */
#include "store/state/game_data_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "platform/serialization/nrbf_roots.h"
#include "platform/serialization/nrbf_test_bytes.h"
#include "store/state/game_config.h"
#include "store/testing/crafted_save.h"
#include "store/testing/large_store.h"

namespace Velmora::Brimstall {
namespace {

using platform::Decimal;
using platform::nrbf::Bytes;
using platform::nrbf::ToHex;

Decimal Money(const char* text) { return *Decimal::Parse(text); }

// A new game as the shipped configuration starts it: 08:00 opening, two licensed products.
GameData NewGame() {
    GameData data;
    data.Initialize(GameConfig());
    data.TotalMinutes = 480;
    data.LicensedProducts.Add(1);
    data.LicensedProducts.Add(2);
    return data;
}

// A text with its one-byte length prefix.
Bytes& Name(Bytes& b, std::string_view text) {
    // Two hex digits and the terminator. One byte holds the whole length only up to 127, because
    // the high bit announces a further byte; kLib, at 64 bytes, becomes 40 and fits.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(text.size()));
    return b.Hex(hex).Ascii(text);
}

// "<Name>k__BackingField" with its length prefix.
Bytes& Property(Bytes& b, std::string_view name) { return Name(b, "<" + std::string(name) + ">k__BackingField"); }

constexpr std::string_view kLib = "Brimstall, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::string ListOf(std::string_view element) {
    return "System.Collections.Generic.List`1[[Velmora.Brimstall." + std::string(element) + ", " + std::string(kLib) + "]]";
}

// A list class record names a long type: its length takes two bytes.
Bytes& LongName(Bytes& b, std::string_view text) {
    // The low seven bits go first with the high bit set, then the rest. The list of BoxData has a
    // name of exactly 128 bytes and gets 80 01; that of FurnitureData has 134 and gets 86 01.
    // Texts below 128 bytes belong in Name.
    const auto n = static_cast<unsigned>(text.size());
    char hex[20];
    std::snprintf(hex, sizeof hex, "%02X%02X", (n & 0x7F) | 0x80, n >> 7);
    return b.Hex(hex).Ascii(text);
}

// The values hold the three fields in the order they are named here: the reference to the backing
// array, the size and the version. The array record itself comes later in the stream, under the id
// the reference gives.
Bytes& ListRecord(Bytes& b, const char* id, std::string_view element, const char* values) {
    b.Hex("04").Hex(id);
    LongName(b, ListOf(element)).Hex("03000000");
    Name(b, "_items");
    Name(b, "_size");
    Name(b, "_version");
    b.Hex("04 00 00");
    Name(b, "Velmora.Brimstall." + std::string(element) + "[]").Hex("02000000 08 08");
    return b.Hex(values);
}

constexpr std::string_view kSet =
    "System.Collections.Generic.HashSet`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The whole stream of NewGame(), with the boxes list's values and what follows the last record
// left to the caller.
Bytes NewGameStream(const char* boxList, const char* boxArray, const char* tail) {
    // Ids run in sequence: the root is 1, the libraries 2 and 3, the store's name 4, its lists,
    // set, summary and mission 5 to 0A, then their arrays and the comparer 0B to 0F. Object
    // records follow in that order, so the first object in a caller's tail takes id 10.
    Bytes b;
    b.Hex(platform::nrbf::kHeaderHex).Hex("0C 02000000");
    Name(b, kLib).Hex("0C 03000000");
    Name(b, "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
    b.Hex("05 01000000");
    Name(b, "Velmora.Brimstall.GameData").Hex("10000000");
    // The kinds, the type details and the values below follow this order of names, so a member
    // moved or added here has to move in all of them, and the count above, 16 as hex 10, has to
    // agree.
    for (const char* member : {"StoreName", "PlayerMoney", "PlayerPaidMoney", "CurrentLevel", "CurrentExperience",
                               "SavedFurnitures", "SavedBoxes", "CustomPrices", "PendingOrdersValue",
                               "UnpaidProductsValue", "LicensedProducts", "ExpansionLevel", "TotalDays", "TotalMinutes",
                               "CurrentSummary", "CurrentMission"})
        Property(b, member);
    b.Hex("01 00 00 00 00 03 03 03 00 00 04 00 00 00 04 04");
    b.Hex("05 05 08 08");
    LongName(b, ListOf("FurnitureData"));
    LongName(b, ListOf("BoxData"));
    LongName(b, ListOf("CustomPrice"));
    b.Hex("05 05");
    LongName(b, kSet).Hex("03000000 08 08 08");
    Name(b, "Velmora.Brimstall.SummaryData").Hex("02000000");
    Name(b, "Velmora.Brimstall.MissionData").Hex("02000000  02000000");
    // Values: the name, money 2000 and 0, level 1, experience 0, three lists, two zero amounts,
    // the set, expansion 0, day 1, minute 480, the summary and the mission.
    b.Hex("06 04000000");
    Name(b, "AWESOME MART").Hex("04").Ascii("2000").Hex("01").Ascii("0");
    b.Hex("01000000 00000000  09 05000000  09 06000000  09 07000000").Hex("01").Ascii("0").Hex("01").Ascii("0");
    // The minute shows the byte order: 480 is 0x1E0 and is stored low byte first as E0 01 00 00.
    b.Hex("09 08000000  00000000 01000000 E0010000  09 09000000  09 0A000000");
    ListRecord(b, "05000000", "FurnitureData", "09 0B000000 00000000 00000000");
    ListRecord(b, "06000000", "BoxData", boxList);
    ListRecord(b, "07000000", "CustomPrice", "09 0D000000 00000000 00000000");
    b.Hex("05 08000000");
    LongName(b, kSet).Hex("04000000");
    for (const char* member : {"Version", "Comparer", "Capacity", "Elements"}) Name(b, member);
    b.Hex("00 03 00 07  08");
    LongName(b, kComparer).Hex("08 08  03000000");
    // The two licensed products leave version 2, one for each add, and a capacity of 3, while the
    // element array 0F below holds just the two values.
    b.Hex("02000000  09 0E000000  03000000  09 0F000000");
    b.Hex("05 09000000");
    Name(b, "Velmora.Brimstall.SummaryData").Hex("04000000");
    for (const char* member : {"TotalCustomers", "PreviousBalance", "TotalRevenues", "TotalSpending"}) Property(b, member);
    b.Hex("00 00 00 00  08 05 05 05  02000000  00000000 04").Ascii("2000").Hex("01").Ascii("0").Hex("01").Ascii("0");
    b.Hex("05 0A000000");
    Name(b, "Velmora.Brimstall.MissionData").Hex("03000000");
    for (const char* member : {"MissionID", "Progress", "IsComplete"}) Property(b, member);
    b.Hex("00 00 00  08 08 01  02000000  01000000 00000000 00");
    // The lists' backing arrays, the set's comparer and its elements.
    b.Hex("07 0B000000 00 01000000 00000000 04");
    Name(b, "Velmora.Brimstall.FurnitureData").Hex("02000000");
    b.Hex(boxArray);
    b.Hex("07 0D000000 00 01000000 00000000 04");
    Name(b, "Velmora.Brimstall.CustomPrice").Hex("02000000");
    b.Hex("04 0E000000");
    LongName(b, kComparer).Hex("00000000");
    b.Hex("0F 0F000000 02000000 08 01000000 02000000");
    b.Hex(tail).Hex("0B");
    return b;
}

// Id 0C is fixed because the boxes list refers to it. The length counts empty slots too, so it can
// exceed the references given. The result is in ToHex's own form, fit both for splicing into a
// stream and for searching in written output.
std::string BoxArray(const char* length, const char* slots) {
    Bytes b;
    b.Hex("07 0C000000 00 01000000").Hex(length).Hex("04");
    Name(b, "Velmora.Brimstall.BoxData").Hex("02000000").Hex(slots);
    return ToHex(b.get());
}

std::string Write(const GameData& data) {
    const auto bytes = WriteGameDataStream(data);
    // The message is evaluated only when the expectation fails, so error() is not asked of a good
    // result. The empty string returned then lets the caller's own checks fail without
    // dereferencing anything.
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes ? ToHex(*bytes) : std::string();
}

GameData Read(const std::string& hex) {
    // Held in a local so that the bytes stay alive for the whole read. A failed read is reported
    // and gives a default game.
    const Bytes bytes = Bytes().Hex(hex);
    auto data = ReadGameDataStream(bytes.get());
    EXPECT_TRUE(data) << data.error();
    return data ? std::move(*data) : GameData();
}

TEST(GameDataStream, ANewGameIsWrittenByteForByte) {
    const Bytes expected = NewGameStream("09 0C000000 00000000 00000000", BoxArray("00000000", "").c_str(), "");
    const std::string written = Write(NewGame());
    EXPECT_EQ(written, ToHex(expected.get()));
    const GameData back = Read(written);
    EXPECT_EQ(back, NewGame());
    EXPECT_EQ(Write(back), written);
}

TEST(GameDataStream, TheSecondBoxNamesTheFirstsClassAndBothReadBackAlike) {
    GameData data = NewGame();
    data.SavedBoxes.Add({"Box_Small", Location({1, 0, 2}), Orientation(platform::IdentityRotation()), 3, 12, true});
    data.SavedBoxes.Add({"Box_Small", Location({1, 0, 2}), Orientation(platform::IdentityRotation()), 3, 12, true});
    Bytes boxes;
    // Builds one box with the objects inside it. The first carries the full class descriptions of
    // box, location and orientation; the second names those records by id and gives values alone.
    const auto box = [&](bool first) {
        if (first) {
            boxes.Hex("05 10000000");
            Name(boxes, "Velmora.Brimstall.BoxData").Hex("06000000");
            for (const char* member : {"Name", "Location", "Orientation", "ProductID", "Quantity", "IsOpen"})
                Property(boxes, member);
            boxes.Hex("01 04 04 00 00 00");
            Name(boxes, "Velmora.Brimstall.Location").Hex("02000000");
            Name(boxes, "Velmora.Brimstall.Orientation").Hex("02000000  08 08 01  02000000");
            // One counter numbers everything, with the nested structs written as negatives: after
            // the boxes at 16 and 17 the name is 0x12, or 18, the location -19 and the orientation
            // -20.
            boxes.Hex("06 12000000");
            Name(boxes, "Box_Small").Hex("05 EDFFFFFF");
            Name(boxes, "Velmora.Brimstall.Location").Hex("03000000");
            for (const char* member : {"X", "Y", "Z"}) Property(boxes, member);
            boxes.Hex("00 00 00  0B 0B 0B  02000000  0000803F 00000000 00000040");
            boxes.Hex("05 ECFFFFFF");
            Name(boxes, "Velmora.Brimstall.Orientation").Hex("04000000");
            for (const char* member : {"X", "Y", "Z", "W"}) Property(boxes, member);
            boxes.Hex("00 00 00 00  0B 0B 0B 0B  02000000  00000000 00000000 00000000 0000803F");
        } else {
            // The equal name still gets a record of its own, 0x15, or 21, and the counter goes on
            // with -22 and -23.
            boxes.Hex("01 11000000 10000000  06 15000000");
            Name(boxes, "Box_Small").Hex("01 EAFFFFFF EDFFFFFF  0000803F 00000000 00000040");
            boxes.Hex("01 E9FFFFFF ECFFFFFF  00000000 00000000 00000000 0000803F");
        }
        boxes.Hex("03000000 0C000000 01");
    };
    box(true);
    box(false);
    // Two adds give four slots, size 2 and version 2; the two unused slots are one record, 0D 02.
    // The temporary strings behind c_str() live until this statement ends, long enough for
    // NewGameStream to take their text.
    const Bytes expected = NewGameStream("09 0C000000 02000000 02000000",
                                         BoxArray("04000000", "09 10000000  09 11000000  0D 02").c_str(),
                                         ToHex(boxes.get()).c_str());
    const std::string written = Write(data);
    EXPECT_EQ(written, ToHex(expected.get()));
    const GameData back = Read(written);
    ASSERT_EQ(back.SavedBoxes.count(), 2);
    EXPECT_EQ(back.SavedBoxes[0], data.SavedBoxes[0]);
    EXPECT_EQ(back.SavedBoxes[1], data.SavedBoxes[0]);
}

TEST(GameDataStream, ARefilledListKeepsItsLongerArrayWithOneRecordPerRunOfNulls) {
    GameData data = NewGame();
    // Five adds grow the array from 4 slots to 8 and count as version 5, Clear makes it 6 without
    // shrinking the array, and the two adds below bring it to 8. Two references and six nulls then
    // fill the eight slots.
    for (int i = 0; i < 5; ++i) data.SavedBoxes.Add({});
    data.SavedBoxes.Clear();
    for (int i = 0; i < 2; ++i) data.SavedBoxes.Add({"Box_Large", {}, {}, 0, 0, false});
    const std::string written = Write(data);
    EXPECT_NE(written.find(BoxArray("08000000", "09 10000000  09 11000000  0D 06")), std::string::npos) << written;
    const GameData back = Read(written);
    EXPECT_EQ(back.SavedBoxes.capacity(), 8);
    EXPECT_EQ(back.SavedBoxes.version(), 8);
}

TEST(GameDataStream, AFinishedMissionChainAndAPieceWithoutShelvesAreNull) {
    GameData data = NewGame();
    data.CurrentMission.reset();
    data.SavedFurnitures.Add({7, "Plant", Location({0, 0, 0}), Orientation(platform::IdentityRotation()), false, std::nullopt});
    const std::string written = Write(data);
    // The searched bytes start at minute 480, pass the reference to summary 09 and end in the null
    // that stands in place of a reference to the mission.
    EXPECT_NE(written.find("E0 01 00 00 09 09 00 00 00 0A"), std::string::npos) << "null after the summary";
    EXPECT_NE(written.find("00 00 80 3F 00 0A"), std::string::npos) << "not moving, no shelves";
    const GameData back = Read(written);
    EXPECT_FALSE(back.CurrentMission);
    ASSERT_EQ(back.SavedFurnitures.count(), 1);
    EXPECT_FALSE(back.SavedFurnitures[0].SavedShelves);
}

GameData FullStore() {
    GameData data = NewGame();
    data.StoreName = "Caf\xC3\xA9 Corner";
    data.PlayerMoney = Money("12.50");
    data.PlayerPaidMoney = Money("0.5");
    data.CurrentLevel = 7;
    data.CurrentExperience = 3;
    platform::ClrList<ShelfData> shelves;
    for (const ShelfData& s : {ShelfData{1, 12}, ShelfData{0, 0}, ShelfData{5, 3}, ShelfData{2, 1}, ShelfData{8, 24}})
        shelves.Add(s);
    data.SavedFurnitures.Add({1, "Shelving Unit", Location({-5, 0, 1}),
                              Orientation(platform::EulerRotation({0, 90, 0})), false, shelves});
    // The cleared list keeps its 8 slots, so the second piece is saved with one shelf in a longer
    // array.
    shelves.Clear();
    shelves.Add({3, 30});
    data.SavedFurnitures.Add({2, std::nullopt, Location({0, -1, 0}), Orientation(platform::IdentityRotation()), true, shelves});
    data.SavedBoxes.Add({"Box_Medium", Location({0.25f, 0, -3}), Orientation(platform::EulerRotation({0, 45, 0})), 8, 24, false});
    data.SavedBoxes.Add({std::nullopt, Location(), Orientation(), 0, 0, true});
    data.CustomPrices.Add({1, 399});
    // 2^53 + 1, which a double cannot hold, so a price that passed through one would come back
    // different.
    data.CustomPrices.Add({8, 9007199254740993});
    data.PendingOrdersValue = Money("-3.375");
    // 2^96 - 1, the largest value a decimal has room for.
    data.UnpaidProductsValue = Money("79228162514264337593543950335");
    data.LicensedProducts.Add(5);
    data.ExpansionLevel = 2;
    data.TotalDays = 12;
    data.TotalMinutes = 1439;
    data.CurrentSummary->TotalCustomers = 9;
    data.CurrentSummary->TotalRevenues = Money("120.00");
    data.CurrentMission = MissionData(4);
    data.CurrentMission->Progress = 1250;
    return data;
}

TEST(GameDataStream, AFullStoreComesBackWholeWithItsScalesAndRewritesByteForByte) {
    const GameData original = FullStore();
    const std::string written = Write(original);
    const GameData back = Read(written);
    EXPECT_EQ(back, original);
    // Text shows the scale: 12.50 must not come back as 12.5.
    EXPECT_EQ(back.PlayerMoney.ToString(), "12.50");
    EXPECT_EQ(back.CurrentSummary->PreviousBalance.ToString(), "2000");
    EXPECT_EQ(back.CurrentSummary->TotalRevenues.ToString(), "120.00");
    EXPECT_EQ(back.PendingOrdersValue.ToString(), "-3.375");
    EXPECT_EQ(back.SavedFurnitures[0].SavedShelves->capacity(), 8);
    EXPECT_EQ(back.LicensedProducts.version(), 3);
    EXPECT_EQ(Write(back), written);
}

// FNV-1a over the bytes: enough to tell one save from another.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // The exclusive or comes before the multiplication, and the product wraps modulo 2^64. Empty
    // input gives the starting value.
    for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// The sizes and fingerprints of these stores' saves as the writer made them before it shared
// one layout per class and built its graph in an arena: old saves and new ones must not differ.
TEST(GameDataStream, SavesAreTheBytesTheyHaveAlwaysBeen) {
    // The numbers depend on the stores as much as on the writer: changing a value in FullStore or
    // LargeStore changes its fingerprint, so those stores have to stay as they are.
    const struct {
        const char* store;
        GameData data;
        std::size_t size;
        std::uint64_t fingerprint;
    } cases[] = {
        {"full", FullStore(), 4986, 0xd76604e347b266ffull},
        {"large", testing::LargeStore(), 218692, 0x5c518db5ce6f8afeull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        const auto bytes = WriteGameDataStream(c.data);
        ASSERT_TRUE(bytes) << bytes.error();
        EXPECT_EQ(bytes->size(), c.size);
        EXPECT_EQ(Fingerprint(*bytes), c.fingerprint);
        const auto back = ReadGameDataStream(*bytes);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(*back, c.data);
    }
}

TEST(GameDataStream, StreamsThatAreNotASavedGameFail) {
    // Three kinds of wrong input follow: a well-formed stream whose root is a boxed int, a real
    // save cut in half, and plain text.
    const auto boxed = platform::nrbf::WriteInt32Root(5);
    ASSERT_TRUE(boxed);
    const auto bytes = WriteGameDataStream(NewGame());
    ASSERT_TRUE(bytes);
    const std::vector<std::uint8_t> cut(bytes->begin(), bytes->begin() + static_cast<long>(bytes->size() / 2));
    const std::vector<std::uint8_t> text{'{', '"', 'a', '"', '}'};
    for (const auto& stream : {*boxed, cut, text}) EXPECT_FALSE(ReadGameDataStream(stream));
    EXPECT_NE(ReadGameDataStream(*boxed).error().find("GameData"), std::string::npos) << ReadGameDataStream(*boxed).error();
}

// Fills a new game to exact counts. A piece gets a list of shelves even when the count is 0, so
// the list is empty, not null.
GameData StoreOf(int pieces, int shelves, int boxes, int prices, int licences) {
    GameData data = NewGame();
    for (int i = 0; i < pieces; ++i) {
        FurnitureData piece{1, "Shelving Unit", Location(), Orientation(), false, platform::ClrList<ShelfData>{}};
        for (int s = 0; s < shelves; ++s) piece.SavedShelves->Add({1, 3});
        data.SavedFurnitures.Add(std::move(piece));
    }
    for (int i = 0; i < boxes; ++i) data.SavedBoxes.Add({"Box_Small", Location(), Orientation(), 1, 4, false});
    for (int i = 0; i < prices; ++i) data.CustomPrices.Add({i + 1, 199});
    // Drops the two products of NewGame so that the set ends with exactly the count asked for; the
    // ids from 100 up are distinct, as a set would merge equal ones.
    data.LicensedProducts = {};
    for (int i = 0; i < licences; ++i) data.LicensedProducts.Add(i + 100);
    return data;
}

TEST(GameDataStream, CountsPastWhatAStoreEverHoldsAreRefused) {
    struct Case {
        const char* what;
        int pieces, shelves, boxes, prices, licences;
        bool readable;
    };
    // Apart from prices, each limit is tried exactly and one past it, so a bound off by one in
    // either direction shows.
    const std::vector<Case> cases{
        {"pieces at the limit", SaveLimits::kFurniture, 1, 0, 0, 0, true},
        {"one piece more", SaveLimits::kFurniture + 1, 0, 0, 0, 0, false},
        {"shelves of a piece at the limit", 1, SaveLimits::kShelvesPerPiece, 0, 0, 0, true},
        {"one shelf more", 1, SaveLimits::kShelvesPerPiece + 1, 0, 0, 0, false},
        {"boxes at the limit", 0, 0, SaveLimits::kBoxes, 0, 0, true},
        {"one box more", 0, 0, SaveLimits::kBoxes + 1, 0, 0, false},
        {"one price more", 0, 0, 0, SaveLimits::kPrices + 1, 0, false},
        {"licensed products at the limit", 0, 0, 0, 0, SaveLimits::kLicensedProducts, true},
        {"one licensed product more", 0, 0, 0, 0, SaveLimits::kLicensedProducts + 1, false},
    };
    for (const Case& c : cases) {
        // The limits belong to the reader: the writer's result is dereferenced directly, so it has
        // to accept even the stores that are one over.
        const auto read = ReadGameDataStream(*WriteGameDataStream(StoreOf(c.pieces, c.shelves, c.boxes, c.prices, c.licences)));
        EXPECT_EQ(static_cast<bool>(read), c.readable) << c.what << ": " << (read ? "" : read.error());
        if (!c.readable && !read) {
            EXPECT_NE(read.error().find("allowed"), std::string::npos) << c.what << ": " << read.error();
        }
    }
}

TEST(GameDataStream, ARecordReferredToManyTimesIsRefusedAtOnce) {
    const GameData two = StoreOf(2, 2, 2, 0, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stream;
    };
    // The streams are built here, before the clock starts, so only the reading is timed.
    const std::vector<Case> cases{
        {"100,000 boxes that are one", testing::SharingFirst(two, "BoxData", 100'000)},
        {"1,000 boxes that are one", testing::SharingFirst(two, "BoxData", 1'000)},
        {"2,000 pieces that are one", testing::SharingFirst(two, "FurnitureData", 2'000)},
        {"shelves that are one", testing::SharingFirst(two, "ShelfData", 2)},
    };
    for (const Case& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        const auto read = ReadGameDataStream(c.stream);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(read) << c.what;
        EXPECT_LT(took.count(), testing::RefusalBudget()) << c.what;
        // A reference takes five bytes, 09 and a four-byte id, so 100,000 of them come to about
        // 500,000: little data standing for many boxes.
        EXPECT_LT(c.stream.size(), 600'000u) << c.what << ": a small file";
    }
    // At 1,000 references the reason given has to be the sharing itself, not a limit on the count.
    EXPECT_NE(ReadGameDataStream(testing::SharingFirst(two, "BoxData", 1'000)).error().find("more than one record"), std::string::npos);
    EXPECT_TRUE(ReadGameDataStream(testing::SharingFirst(two, "BoxData", 1))) << "one reference is no sharing";
}

} // namespace
} // namespace Velmora::Brimstall
