/*
 * Checks writer and reader together by sending plain records through a graph, a stream and back.
 * The Write functions turn records into nodes, children before their owner, and ToGraph ties them
 * to one root. FromGraph looks up the same members by the same names, so a member changed on one
 * side must change on the other. SampleStore supplies the data, which the main test compares both
 * as records and as bytes; the others cut the stream short or offer FromGraph a root that does not
 * match.
 */
#include <gtest/gtest.h>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_int_set_graph.h"
#include "platform/serialization/clr_list_graph.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/graph_reader.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_test_bytes.h"
#include "platform/serialization/nrbf_writer.h"

// A store-shaped graph mapped to and from plain records the way the game's save layer does:
// inline structs of two classes, texts, decimals of several scales, lists cleared and refilled,
// lists inside list entries, a null list, a set, and a null record.
namespace platform::nrbf {
namespace {

struct Location {
    float x = 0, y = 0, z = 0;
    bool operator==(const Location&) const = default;
};
struct Orientation {
    // Since w starts at 1, an orientation given as {} is written as 0, 0, 0, 1 and not as four
    // zeros.
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Orientation&) const = default;
};
struct Shelf {
    std::int32_t productId = 0, quantity = 0;
    bool operator==(const Shelf&) const = default;
};
struct Furniture {
    std::int32_t id = 0;
    std::optional<std::string> name;
    Location location;
    Orientation orientation;
    bool wasMoving = false;
    // No value stands for a null list, which has to come back different from an empty one.
    std::optional<ClrList<Shelf>> shelves;
    bool operator==(const Furniture&) const = default;
};
struct Price {
    std::int32_t productId = 0;
    std::int64_t cents = 0;
    bool operator==(const Price&) const = default;
};
struct Summary {
    std::int32_t customers = 0;
    DecimalText revenues;
    bool operator==(const Summary&) const = default;
};
struct Store {
    std::optional<std::string> name;
    DecimalText money;
    // The two lists and the set have no null state here: FromGraph turns a null reference into an
    // empty container.
    ClrList<Furniture> furniture;
    ClrList<Price> prices;
    ClrIntSet licensed;
    std::optional<Summary> summary;
    std::optional<Summary> yesterday;
    bool operator==(const Store&) const = default;
};

// Only for literals known to parse, as the result is dereferenced without a check.
DecimalText Dec(const char* text) { return *DecimalText::Parse(text); }

// The id returned is meant for the owner's Inline call; the writer then puts the three floats
// inside the owner's record instead of queueing a separate object.
NodeId WriteLocation(Graph& g, const Location& l) {
    return ClassBuilder::InlineValue(g, GameClass("Location"))
        .Single(BackingField("X"), l.x).Single(BackingField("Y"), l.y).Single(BackingField("Z"), l.z).Add();
}
NodeId WriteOrientation(Graph& g, const Orientation& o) {
    return ClassBuilder::InlineValue(g, GameClass("Orientation"))
        .Single(BackingField("X"), o.x).Single(BackingField("Y"), o.y).Single(BackingField("Z"), o.z)
        .Single(BackingField("W"), o.w).Add();
}
NodeId WriteShelf(Graph& g, const Shelf& s) {
    return ClassBuilder(g, GameClass("ShelfData"))
        .Int32(BackingField("ProductID"), s.productId).Int32(BackingField("Quantity"), s.quantity).Add();
}
// The list and both inline values must be nodes before the builder can name them. The order in
// which they are added does not show in the stream, because the writer hands out ids as it walks
// from the root. Without shelves the id stays empty and the member is written as null.
NodeId WriteFurniture(Graph& g, const Furniture& f) {
    std::optional<NodeId> shelves;
    if (f.shelves) shelves = AddList(g, *f.shelves, GameClass("ShelfData"), WriteShelf);
    const NodeId location = WriteLocation(g, f.location);
    const NodeId orientation = WriteOrientation(g, f.orientation);
    return ClassBuilder(g, GameClass("FurnitureData"))
        .Int32(BackingField("FurnitureID"), f.id)
        .String(BackingField("Name"), f.name)
        .Inline(BackingField("Location"), location)
        .Inline(BackingField("Orientation"), orientation)
        .Boolean(BackingField("WasMoving"), f.wasMoving)
        .Reference(BackingField("SavedShelves"), ListMemberType(GameClass("ShelfData")), shelves)
        .Add();
}
// These two members go by their plain names, without BackingField, and the lambda in FromGraph has
// to ask for them the same way.
NodeId WritePrice(Graph& g, const Price& p) {
    return ClassBuilder(g, GameClass("CustomPrice"))
        .Int32("ProductId", p.productId)
        .Int64("PriceInCents", p.cents)
        .Add();
}
// An absent summary adds no node; the empty id becomes a null reference in the root.
std::optional<NodeId> WriteSummary(Graph& g, const std::optional<Summary>& s) {
    if (!s) return std::nullopt;
    return ClassBuilder(g, GameClass("SummaryData"))
        .Int32(BackingField("TotalCustomers"), s->customers).Decimal(BackingField("TotalRevenues"), s->revenues).Add();
}

Graph ToGraph(const Store& store) {
    Graph g;
    const auto furniture = AddList(g, store.furniture, GameClass("FurnitureData"), WriteFurniture);
    const auto prices = AddList(g, store.prices, GameClass("CustomPrice"), WritePrice);
    const auto licensed = AddIntSet(g, store.licensed);
    const auto summary = WriteSummary(g, store.summary);
    const auto yesterday = WriteSummary(g, store.yesterday);
    // The calls below fix the member order of the root's record, so swapping two of them changes
    // the bytes even though FromGraph, which looks members up by name, would still succeed.
    g.setRoot(ClassBuilder(g, GameClass("GameData"))
                  .String(BackingField("StoreName"), store.name)
                  .Decimal(BackingField("PlayerMoney"), store.money)
                  .Reference(BackingField("SavedFurnitures"), ListMemberType(GameClass("FurnitureData")), furniture)
                  .Reference(BackingField("CustomPrices"), ListMemberType(GameClass("CustomPrice")), prices)
                  .Reference(BackingField("LicensedProducts"), IntSetMemberType(), licensed)
                  .Reference(BackingField("CurrentSummary"), MemberType::OfClass(GameClass("SummaryData")), summary)
                  .Reference(BackingField("LastSummary"), MemberType::OfClass(GameClass("SummaryData")), yesterday)
                  .Add());
    return g;
}

Location ReadLocation(ClassView v) {
    return {v.Single(BackingField("X")), v.Single(BackingField("Y")), v.Single(BackingField("Z"))};
}
Orientation ReadOrientation(ClassView v) {
    return {v.Single(BackingField("X")), v.Single(BackingField("Y")), v.Single(BackingField("Z")),
            v.Single(BackingField("W"))};
}
Shelf ReadShelf(ClassView v) { return {v.Int32(BackingField("ProductID")), v.Int32(BackingField("Quantity"))}; }
// An empty id is a null reference, not an error, and comes back as no summary.
std::optional<Summary> ReadSummary(GraphReader& r, std::optional<NodeId> node) {
    if (!node) return std::nullopt;
    ClassView v = r.Class(node, GameClass("SummaryData").name);
    return Summary{v.Int32(BackingField("TotalCustomers")), v.Decimal(BackingField("TotalRevenues"))};
}

// Reads all members first and asks about failure once at the end, which works because the reader
// remembers a mismatch while the calls after it still return something. On failure the partly
// filled store is dropped and error is set, so the pointer must be valid; on success error is left
// as it was.
std::optional<Store> FromGraph(const Graph& graph, std::string* error) {
    GraphReader r(graph);
    ClassView root = r.Root(GameClass("GameData").name);
    Store store;
    store.name = root.String(BackingField("StoreName"));
    store.money = root.Decimal(BackingField("PlayerMoney"));
    // Captures the reader as well, because each piece of furniture reads a list of its own, and a
    // mismatch in there must end up in the same failed state.
    auto readFurniture = [&](ClassView v) {
        Furniture f;
        f.id = v.Int32(BackingField("FurnitureID"));
        f.name = v.String(BackingField("Name"));
        f.location = ReadLocation(v.Inline(BackingField("Location"), GameClass("Location").name));
        f.orientation = ReadOrientation(v.Inline(BackingField("Orientation"), GameClass("Orientation").name));
        f.wasMoving = v.Boolean(BackingField("WasMoving"));
        // Kept as an optional, without value_or, so that null shelves stay null.
        f.shelves = ReadList<Shelf>(r, v.Reference(BackingField("SavedShelves")), GameClass("ShelfData"), ReadShelf);
        return f;
    };
    const auto furniture = root.Reference(BackingField("SavedFurnitures"));
    store.furniture =
        ReadList<Furniture>(r, furniture, GameClass("FurnitureData"), readFurniture).value_or(ClrList<Furniture>{});
    store.prices = ReadList<Price>(r, root.Reference(BackingField("CustomPrices")), GameClass("CustomPrice"),
                                   [](ClassView v) { return Price{v.Int32("ProductId"), v.Int64("PriceInCents")}; })
                       .value_or(ClrList<Price>{});
    store.licensed = ReadIntSet(r, root.Reference(BackingField("LicensedProducts"))).value_or(ClrIntSet{});
    store.summary = ReadSummary(r, root.Reference(BackingField("CurrentSummary")));
    store.yesterday = ReadSummary(r, root.Reference(BackingField("LastSummary")));
    if (r.failed()) {
        *error = r.error();
        return std::nullopt;
    }
    return store;
}

// Each entry is there for a case: text outside ASCII, decimals with and without a fraction, lists
// with a past, null members, a repeated set entry. The version and capacity numbers expected by
// the first test follow from the calls made here, so an extra Add or Clear changes them.
Store SampleStore() {
    Store store;
    // The escape is the euro sign in UTF-8, three bytes for one character, so the text is 15 bytes
    // long but 13 characters.
    store.name = "Corner Mart \xE2\x82\xAC";
    store.money = Dec("12.50");
    ClrList<Shelf> shelves;
    shelves.Add({3, 12});
    shelves.Add({0, 0});
    shelves.Add({7, 1});
    // Six entries force the backing array past four slots to eight, and Clear empties the list
    // without giving them back. That makes six adds, one clear and the three adds below: version
    // 10, capacity 8, three entries.
    for (int i = 0; i < 6; ++i) store.furniture.Add({});
    store.furniture.Clear();
    store.furniture.Add({4, "Shelf A", {1.5f, 0, -2}, {0, 0.7071068f, 0, 0.7071068f}, false, shelves});
    store.furniture.Add({9, std::nullopt, {0, -1, 0}, {}, true, std::nullopt});
    // The first piece already holds its own list object with three entries; this reuse gives the
    // later one a list that has been cleared and refilled.
    shelves.Clear();
    shelves.Add({5, 30});
    store.furniture.Add({4, "Shelf B", {-3, 0, 8.25f}, {}, false, shelves});
    store.prices.Add({3, 199});
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would show
    // up as a different price.
    store.prices.Add({7, 9007199254740993});
    for (std::int32_t id : {3, 7, 5, 11, 13}) store.licensed.Add(id);
    // Already present, so it must change neither the set nor its version, which stays at 5 for the
    // five distinct ids.
    store.licensed.Add(7);
    // Only the current summary is set; yesterday stays empty and covers the null record.
    store.summary = Summary{8, Dec("2000")};
    return store;
}

TEST(NrbfRoundTrip, AStoreComesBackWholeAndRewritesByteForByte) {
    const Store original = SampleStore();
    const auto bytes = WriteStream(ToGraph(original));
    ASSERT_TRUE(bytes) << bytes.error();

    const auto graph = ReadStream(*bytes);
    ASSERT_TRUE(graph) << graph.error();
    std::string error;
    const auto back = FromGraph(*graph, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, original);
    // The digits are compared as text because the scale matters: 12.50 must not return as 12.5,
    // nor 2000 with a fraction.
    EXPECT_EQ(back->money.text(), "12.50");
    EXPECT_EQ(back->summary->revenues.text(), "2000");
    EXPECT_EQ(back->furniture.capacity(), 8);
    EXPECT_EQ(back->furniture.version(), 10);
    EXPECT_EQ(back->licensed.capacity(), 7);
    EXPECT_EQ(back->licensed.version(), 5);

    // Writes the graph just as it was read, which shows that the reader kept everything the writer
    // needs.
    const auto rewritten = WriteStream(*graph);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(ToHex(*rewritten), ToHex(*bytes));
    // Goes through the plain records once more, so whatever the records fail to carry, such as a
    // list's version or spare slots, would show up as differing bytes.
    const auto remapped = WriteStream(ToGraph(*back));
    ASSERT_TRUE(remapped);
    EXPECT_EQ(ToHex(*remapped), ToHex(*bytes));
}

TEST(NrbfRoundTrip, EveryCutOffStreamFails) {
    const auto bytes = WriteStream(ToGraph(SampleStore()));
    ASSERT_TRUE(bytes);
    // Runs from no bytes at all to one byte short, where just the closing MessageEnd is missing;
    // even that last case must not pass as a whole stream.
    for (std::size_t length = 0; length < bytes->size(); ++length) {
        EXPECT_FALSE(ReadStream(std::span(*bytes).first(length))) << length << " of " << bytes->size() << " bytes";
    }
}

TEST(NrbfRoundTrip, MappingReportsAGraphOfAnotherShape) {
    Store store = SampleStore();
    Graph graph = ToGraph(store);
    std::string error;
    // The graph comes straight from ToGraph here, which shows that the mapping does not depend on
    // a trip through a stream.
    EXPECT_TRUE(FromGraph(graph, &error));

    Graph other;
    // The right class, but with an int where the text belongs and no other members. The message
    // still has to name StoreName, so the later mismatches must not hide the first.
    other.setRoot(ClassBuilder(other, GameClass("GameData")).Int32(BackingField("StoreName"), 1).Add());
    EXPECT_FALSE(FromGraph(other, &error));
    EXPECT_NE(error.find("StoreName"), std::string::npos) << error;

    Graph boxed;
    // Here the root itself is of another class, and the message must name the class that was
    // expected.
    boxed.setRoot(ClassBuilder(boxed, {"System.Int32", {}}).Int32("m_value", 1).Add());
    EXPECT_FALSE(FromGraph(boxed, &error));
    EXPECT_NE(error.find("GameData"), std::string::npos) << error;
}

} // namespace
} // namespace platform::nrbf
