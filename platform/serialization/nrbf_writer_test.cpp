/*
 * Pins the writer's output to exact bytes. Small functions build one graph each, and Fixtures
 * pairs them with hand-spelled streams; one test writes each graph, compares it, then reads the
 * expected bytes and writes them again. The remaining tests cover single-value roots, runs of null
 * slots, a shared text and graphs that must be refused. Lengths, ids and counts in the hex depend
 * on the names and the order of calls in the builders, so the two must be changed together.
 */
#include "platform/serialization/nrbf_writer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_int_set_graph.h"
#include "platform/serialization/clr_list_graph.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_roots.h"
#include "platform/serialization/nrbf_test_bytes.h"

namespace platform::nrbf {
namespace {

// The graph is held as a function and built only when the loop reaches it; the name appears in the
// trace of a failure.
struct Fixture {
    const char* name;
    std::function<Graph()> graph;
    Bytes expected;
};

// The header and the game library's record, which opens any stream whose first record needs that
// library. Its id is 2 because the root has already taken 1.
Bytes GameStream() {
    Bytes bytes;
    bytes.Hex(kHeaderHex).Hex("0C 02000000 40").Ascii(kGameLibraryText);
    return bytes;
}

Graph PrimitiveMembers() {
    Graph graph;
    graph.setRoot(ClassBuilder(graph, GameClass("Probe"))
                      .Boolean("Flag", true)
                      .Int32("Count", -2)
                      .Int64("Cents", 1234567890123)
                      .Single("Ratio", 0.5f)
                      .Decimal("Amount", *DecimalText::Parse("12.50"))
                      .Add());
    return graph;
}

// Both values are nodes of the graph but go out inside the segment. After root 1 and library 2
// they take 3 and 4, written negated as FDFFFFFF and FCFFFFFF, and the second names the first as
// its class record.
Graph TwoInlineLocations() {
    Graph graph;
    auto location = [&](float x, float y, float z) {
        return ClassBuilder::InlineValue(graph, GameClass("Location"))
            .Single("X", x)
            .Single("Y", y)
            .Single("Z", z)
            .Add();
    };
    const NodeId start = location(1.0f, 2.0f, -0.5f);
    const NodeId end = location(0.0f, 0.0f, 3.0f);
    graph.setRoot(ClassBuilder(graph, GameClass("Segment"))
                      .Inline(BackingField("Start"), start)
                      .Inline(BackingField("End"), end)
                      .Add());
    return graph;
}

struct Shelf {
    std::int32_t productId;
    std::int32_t quantity;
};

NodeId WriteShelf(Graph& graph, const Shelf& shelf) {
    return ClassBuilder(graph, GameClass("ShelfData"))
        .Int32(BackingField("ProductID"), shelf.productId)
        .Int32(BackingField("Quantity"), shelf.quantity)
        .Add();
}

// Filled with five, emptied and refilled with two: the backing array keeps its eight slots.
Graph RefilledList() {
    ClrList<Shelf> shelves;
    // Five adds, a clear and two more adds make version 8 with a size of 2, the 08000000 and
    // 02000000 after the reference to the array.
    for (int i = 0; i < 5; ++i) shelves.Add({i, i});
    shelves.Clear();
    shelves.Add({11, 3});
    shelves.Add({12, 0});
    Graph graph;
    graph.setRoot(AddList(graph, shelves, GameClass("ShelfData"), WriteShelf));
    return graph;
}

// A null text and a null object look the same in the stream, 0A each; only the member types tell
// them apart. Next is of the class's own type, so the class name appears twice.
Graph NullMembers() {
    Graph graph;
    const ClassType mission = GameClass("MissionData");
    graph.setRoot(ClassBuilder(graph, mission)
                      .String(BackingField("Label"), std::nullopt)
                      .Reference(BackingField("Next"), MemberType::OfClass(mission), std::nullopt)
                      .Add());
    return graph;
}

// The second 5 is already there, so the set ends with two elements and version 2, while its
// capacity is written as 3.
Graph SetOfTwo() {
    ClrIntSet set;
    set.Add(5);
    set.Add(7);
    set.Add(5);
    Graph graph;
    graph.setRoot(AddIntSet(graph, set));
    return graph;
}

// At 130 characters the name needs a two-byte length, seven bits at a time with the low ones
// first: 82 01 is 2 + 128. The two names below have 129 and 145 characters, hence 81 01 and 91 01.
constexpr std::string_view kListName =
    "System.Collections.Generic.List`1[[Velmora.Brimstall.ShelfData, Brimstall, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
constexpr std::string_view kSetName =
    "System.Collections.Generic.HashSet`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Each stream is laid out record by record and closes with 0B. In the list case the root is 1, the
// library 2, the array 3 and the two entries 4 and 5. The library comes first although the list is
// itself a system class, because its _items member has a game type. The array's record holds
// references to 4 and 5 and then 0D 06 for the six spare slots, and the entries follow after it.
std::vector<Fixture> Fixtures() {
    return {
        {"class with primitive members", PrimitiveMembers,
         GameStream()
             .Hex("05 01000000 17").Ascii("Velmora.Brimstall.Probe").Hex("05000000")
             .Hex("04").Ascii("Flag").Hex("05").Ascii("Count").Hex("05").Ascii("Cents").Hex("05").Ascii("Ratio")
             .Hex("06").Ascii("Amount")
             .Hex("00 00 00 00 00  01 08 09 0B 05  02000000")
             .Hex("01  FEFFFFFF  CB04FB711F010000  0000003F  05").Ascii("12.50")
             .Hex("0B")},
        {"inline values: full record, then ClassWithId, negative ids", TwoInlineLocations,
         GameStream()
             .Hex("05 01000000 19").Ascii("Velmora.Brimstall.Segment").Hex("02000000")
             .Hex("16").Ascii("<Start>k__BackingField").Hex("14").Ascii("<End>k__BackingField")
             .Hex("04 04  1A").Ascii("Velmora.Brimstall.Location").Hex("02000000")
             .Hex("1A").Ascii("Velmora.Brimstall.Location")
             .Hex("02000000  02000000")
             .Hex("05 FDFFFFFF 1A").Ascii("Velmora.Brimstall.Location").Hex("03000000")
             .Hex("01").Ascii("X").Hex("01").Ascii("Y").Hex("01").Ascii("Z").Hex("00 00 00  0B 0B 0B  02000000")
             .Hex("0000803F 00000040 000000BF")
             .Hex("01 FCFFFFFF FDFFFFFF  00000000 00000000 00004040")
             .Hex("0B")},
        {"list with a run of null slots, second entry as ClassWithId", RefilledList,
         GameStream()
             .Hex("04 01000000 82 01").Ascii(kListName).Hex("03000000")
             .Hex("06").Ascii("_items").Hex("05").Ascii("_size").Hex("08").Ascii("_version")
             .Hex("04 00 00  1D").Ascii("Velmora.Brimstall.ShelfData[]").Hex("02000000  08 08")
             .Hex("09 03000000  02000000  08000000")
             .Hex("07 03000000 00 01000000 08000000 04 1B").Ascii("Velmora.Brimstall.ShelfData").Hex("02000000")
             .Hex("09 04000000  09 05000000  0D 06")
             .Hex("05 04000000 1B").Ascii("Velmora.Brimstall.ShelfData").Hex("02000000")
             .Hex("1A").Ascii("<ProductID>k__BackingField").Hex("19").Ascii("<Quantity>k__BackingField")
             .Hex("00 00 08 08 02000000  0B000000 03000000")
             .Hex("01 05000000 04000000  0C000000 00000000")
             .Hex("0B")},
        {"null members", NullMembers,
         GameStream()
             .Hex("05 01000000 1D").Ascii("Velmora.Brimstall.MissionData").Hex("02000000")
             .Hex("16").Ascii("<Label>k__BackingField").Hex("15").Ascii("<Next>k__BackingField")
             .Hex("01 04  1D").Ascii("Velmora.Brimstall.MissionData").Hex("02000000  02000000")
             .Hex("0A 0A")
             .Hex("0B")},
        {"set of ints with its comparer and elements", SetOfTwo,
         Bytes().Hex(kHeaderHex).Hex("0C 02000000 4E")
             .Ascii("System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089")
             .Hex("05 01000000 81 01").Ascii(kSetName).Hex("04000000")
             .Hex("07").Ascii("Version").Hex("08").Ascii("Comparer")
             .Hex("08").Ascii("Capacity").Hex("08").Ascii("Elements")
             .Hex("00 03 00 07  08  91 01").Ascii(kComparerName).Hex("08  08  02000000")
             .Hex("02000000  09 03000000  03000000  09 04000000")
             .Hex("04 03000000 91 01").Ascii(kComparerName).Hex("00000000")
             .Hex("0F 04000000 02000000 08 05000000 07000000")
             .Hex("0B")},
    };
}

TEST(NrbfWriter, WritesFixturesByteForByteAndReadsThemBack) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        const auto written = WriteStream(fixture.graph());
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(ToHex(*written), ToHex(fixture.expected.get()));
        // Reads the expected bytes, not the ones just written, so the reader is tested even where
        // the writer has gone wrong.
        const auto read = ReadStream(fixture.expected.get());
        ASSERT_TRUE(read) << read.error();
        // Writing the graph that was read must give the same bytes, so ids, record order and
        // layouts have to survive the trip.
        const auto rewritten = WriteStream(*read);
        ASSERT_TRUE(rewritten) << rewritten.error();
        EXPECT_EQ(ToHex(*rewritten), ToHex(fixture.expected.get()));
    }
}

TEST(NrbfWriter, WritesRootIntAndRootText) {
    const auto seven = WriteInt32Root(7);
    ASSERT_TRUE(seven);
    // No library record comes before the class, since System.Int32 belongs to the core library.
    // The member's type is 00 08, and its value 7 follows bare.
    EXPECT_EQ(ToHex(*seven), ToHex(Bytes()
                                       .Hex(kHeaderHex)
                                       .Hex("04 01000000 0C").Ascii("System.Int32").Hex("01000000 07").Ascii("m_value")
                                       .Hex("00 08  07000000  0B")
                                       .get()));
    const auto text = WriteStringRoot("ab");
    ASSERT_TRUE(text);
    // A root text needs no class around it: record 06, id 1, length 2 and the two letters.
    EXPECT_EQ(ToHex(*text), ToHex(Bytes().Hex(kHeaderHex).Hex("06 01000000 02 6162 0B").get()));
}

// An array of N empty slots: one null record for the whole run, of the size the count needs.
TEST(NrbfWriter, WritesRunsOfNullSlotsAsOneRecord) {
    const struct {
        std::int32_t slots;
        const char* hex;
    } cases[] = {{1, "0A"}, {2, "0D 02"}, {255, "0D FF"}, {256, "0E 00010000"}, {312, "0E 38010000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slots);
        Graph graph;
        // The vector is created with its full number of slots, each an empty optional, so the
        // array holds nulls and nothing else.
        graph.setRoot(graph.Add(ObjectArray{MemberType::OfClass(GameClass("ShelfData")),
                                            std::pmr::vector<std::optional<NodeId>>(c.slots)}));
        const auto written = WriteStream(graph);
        ASSERT_TRUE(written);
        // The array length as four little-endian bytes. The upper two can be fixed at zero because
        // the cases stay below 65536.
        const std::vector<std::uint8_t> length{static_cast<std::uint8_t>(c.slots & 0xFF),
                                               static_cast<std::uint8_t>(c.slots >> 8), 0, 0};
        EXPECT_EQ(ToHex(*written), ToHex(GameStream()
                                             .Hex("07 01000000 00 01000000")
                                             .Append(length)
                                             .Hex("04 1B").Ascii("Velmora.Brimstall.ShelfData").Hex("02000000")
                                             .Hex(c.hex)
                                             .Hex("0B")
                                             .get()));
    }
}

TEST(NrbfWriter, WritesATextHeldTwiceOnceAndRefersToItAfter) {
    Graph graph;
    // One node given to two members. Reference is used because it takes a node id, which lets both
    // members point to the same text.
    const NodeId name = graph.Add(StringObject{"Corner"});
    const ClassType box = GameClass("BoxData");
    graph.setRoot(ClassBuilder(graph, box)
                      .Reference("First", MemberType::String(), name)
                      .Reference("Second", MemberType::String(), name)
                      .Add());
    const auto written = WriteStream(graph);
    ASSERT_TRUE(written);
    const std::string hex = ToHex(*written);
    // With root 1 and library 2, the text becomes 3. The closing 0B is part of the search, so the
    // match also shows that the second member is a bare reference and that no other record
    // follows.
    const std::string once = ToHex(Bytes().Hex("06 03000000 06").Ascii("Corner").Hex("09 03000000 0B").get());
    EXPECT_NE(hex.find(once), std::string::npos) << hex;
}

TEST(NrbfWriter, RefusesGraphsThatDoNotFitTheFormat) {
    Graph noRoot;
    EXPECT_FALSE(WriteStream(noRoot));

    Graph wrongValue;
    // A text in a member declared as a list of shelves, which the Conforms check must reject
    // before anything is written for it.
    wrongValue.setRoot(ClassBuilder(wrongValue, GameClass("ShelfData"))
                           .Reference("Shelves", ListMemberType(GameClass("ShelfData")),
                                      wrongValue.Add(StringObject{"x"}))
                           .Add());
    EXPECT_FALSE(WriteStream(wrongValue));

    Graph selfHolding;
    // Added empty first, because the object has to contain its own id, which exists only after
    // Add; its contents are then filled in through FindMutable.
    const NodeId value = selfHolding.Add(ClassObject{});
    const ClassType location = GameClass("Location");
    auto layout = std::make_shared<ClassLayout>(ClassLayout{location, {"Self"}, {MemberType::OfClass(location)}});
    *selfHolding.FindMutable(value) = ClassObject{layout, {Ref{value}}, true};
    selfHolding.setRoot(value);
    const auto written = WriteStream(selfHolding);
    ASSERT_FALSE(written);
    // Looks for the nesting message in particular, so that a refusal for some other reason, such
    // as a missing layout, does not pass.
    EXPECT_NE(written.error().find("nest"), std::string::npos);
}

} // namespace
} // namespace platform::nrbf
