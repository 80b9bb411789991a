/*
 * Converts GameData to and from the bytes of a binary object-graph stream. Writing goes from the
 * records through GraphWriter to a graph and then to bytes; reading goes from bytes to a graph
 * under size limits, and then through Mapper to the records. Both directions share one Schema of
 * class layouts, but writing fills members by position while reading finds them by name. A new
 * saved member therefore needs a place in the record, the schema, the writer's chain of calls and
 * the mapper, with the schema and the writer in the same order.
 */
#include "store/state/game_data_stream.h"

#include <string>

#include "platform/serialization/clr_int_set_graph.h"
#include "platform/serialization/clr_list_graph.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/graph_reader.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"
#include "platform/serialization/object_builder.h"

namespace Velmora::Brimstall {

namespace {

using platform::Decimal;
using platform::nrbf::ClassView;
using platform::nrbf::DecimalText;
using platform::nrbf::GameClass;
using platform::nrbf::Graph;
using platform::nrbf::GraphReader;
using platform::nrbf::ListShape;
using platform::nrbf::MakeLayout;
using platform::nrbf::MemberType;
using platform::nrbf::NodeId;
using platform::nrbf::ObjectBuilder;
using platform::nrbf::PrimitiveType;
using platform::nrbf::SharedLayout;

// A property's member name in the file, "<Name>k__BackingField" (see BackingField), as one
// literal: reading looks members up by it for every record, and should build nothing to do so.
#define PROPERTY(name) "<" name ">k__BackingField"

MemberType BooleanType() { return MemberType::Primitive(PrimitiveType::Boolean); }
MemberType Int32Type() { return MemberType::Primitive(PrimitiveType::Int32); }
MemberType Int64Type() { return MemberType::Primitive(PrimitiveType::Int64); }
// Single is the stream's 32-bit float, the width of the float fields in Location and Orientation.
MemberType SingleType() { return MemberType::Primitive(PrimitiveType::Single); }
MemberType DecimalType() { return MemberType::Primitive(PrimitiveType::Decimal); }
MemberType StringType() { return MemberType::String(); }

// The member's type is taken from a finished layout, so that layout has to be made before the one
// that mentions it.
MemberType Of(const SharedLayout& layout) { return MemberType::OfClass(layout->type); }
MemberType Of(const ListShape& list) { return Of(list.list); }

// Every class the save holds, made once: the layouts that its objects share when written, and
// the class names that reading checks.
struct Schema {
    // Members are initialised in the order they are declared, so each layout stands below those it
    // uses. Moving location under furniture would make furniture read a layout that is not yet
    // built.
    SharedLayout location = MakeLayout(GameClass("Location"),
                                       {{PROPERTY("X"), SingleType()}, {PROPERTY("Y"), SingleType()}, {PROPERTY("Z"), SingleType()}});
    // X, Y, Z, W is the order in which GraphWriter::Orientation supplies the components. The
    // platform quaternion's constructor takes W first, so the two orders must not be mixed up.
    SharedLayout orientation = MakeLayout(GameClass("Orientation"), {{PROPERTY("X"), SingleType()},
                                                                      {PROPERTY("Y"), SingleType()},
                                                                      {PROPERTY("Z"), SingleType()},
                                                                      {PROPERTY("W"), SingleType()}});
    SharedLayout shelf =
        MakeLayout(GameClass("ShelfData"), {{PROPERTY("ProductID"), Int32Type()}, {PROPERTY("Quantity"), Int32Type()}});
    // A list's shape is derived from its element's class, so it follows the element's layout and
    // comes before the class that holds the list.
    ListShape shelves = ListShape::Of(shelf->type);
    // Location and SavedShelves are declared alike, by class. That the first is stored within the
    // piece and the second referred to is settled by the Inline and Reference calls in
    // GraphWriter::Furniture.
    SharedLayout furniture = MakeLayout(GameClass("FurnitureData"), {{PROPERTY("FurnitureID"), Int32Type()},
                                                                     {PROPERTY("Name"), StringType()},
                                                                     {PROPERTY("Location"), Of(location)},
                                                                     {PROPERTY("Orientation"), Of(orientation)},
                                                                     {PROPERTY("WasMoving"), BooleanType()},
                                                                     {PROPERTY("SavedShelves"), Of(shelves)}});
    ListShape furnitures = ListShape::Of(furniture->type);
    // Unlike a piece of furniture, a box starts with its name and carries its product and quantity
    // directly, with no shelf list.
    SharedLayout box = MakeLayout(GameClass("BoxData"), {{PROPERTY("Name"), StringType()},
                                                         {PROPERTY("Location"), Of(location)},
                                                         {PROPERTY("Orientation"), Of(orientation)},
                                                         {PROPERTY("ProductID"), Int32Type()},
                                                         {PROPERTY("Quantity"), Int32Type()},
                                                         {PROPERTY("IsOpen"), BooleanType()}});
    ListShape boxes = ListShape::Of(box->type);
    // Plain fields, so their names carry no decoration.
    SharedLayout price = MakeLayout(GameClass("CustomPrice"), {{"ProductId", Int32Type()}, {"PriceInCents", Int64Type()}});
    ListShape prices = ListShape::Of(price->type);
    // Money is declared Decimal, not a float type, so amounts such as 0.10 stay exact and keep
    // their scale.
    SharedLayout summary = MakeLayout(GameClass("SummaryData"), {{PROPERTY("TotalCustomers"), Int32Type()},
                                                                 {PROPERTY("PreviousBalance"), DecimalType()},
                                                                 {PROPERTY("TotalRevenues"), DecimalType()},
                                                                 {PROPERTY("TotalSpending"), DecimalType()}});
    SharedLayout mission = MakeLayout(GameClass("MissionData"), {{PROPERTY("MissionID"), Int32Type()},
                                                                 {PROPERTY("Progress"), Int32Type()},
                                                                 {PROPERTY("IsComplete"), BooleanType()}});
    // The root comes last because it names nearly every class above. Its sixteen members must
    // match, one for one and in this order, the chain of calls in GraphWriter::ToGraph.
    SharedLayout game = MakeLayout(GameClass("GameData"), {{PROPERTY("StoreName"), StringType()},
                                                           {PROPERTY("PlayerMoney"), DecimalType()},
                                                           {PROPERTY("PlayerPaidMoney"), DecimalType()},
                                                           {PROPERTY("CurrentLevel"), Int32Type()},
                                                           {PROPERTY("CurrentExperience"), Int32Type()},
                                                           {PROPERTY("SavedFurnitures"), Of(furnitures)},
                                                           {PROPERTY("SavedBoxes"), Of(boxes)},
                                                           {PROPERTY("CustomPrices"), Of(prices)},
                                                           {PROPERTY("PendingOrdersValue"), DecimalType()},
                                                           {PROPERTY("UnpaidProductsValue"), DecimalType()},
                                                           {PROPERTY("LicensedProducts"), platform::nrbf::IntSetMemberType()},
                                                           {PROPERTY("ExpansionLevel"), Int32Type()},
                                                           {PROPERTY("TotalDays"), Int32Type()},
                                                           {PROPERTY("TotalMinutes"), Int32Type()},
                                                           {PROPERTY("CurrentSummary"), Of(summary)},
                                                           {PROPERTY("CurrentMission"), Of(mission)}});
};

// Built on the first call and kept until the program ends, so writers and mappers can hold a plain
// reference to it. The language makes the initialisation of a local static happen once even when
// several threads arrive together.
const Schema& TheSchema() {
    static const Schema schema;
    return schema;
}

// Decimal's own text is the stream's notation, scale included.
DecimalText Text(const Decimal& value) { return DecimalText::Parse(value.ToString()).value(); }

// --- writing ---

class GraphWriter {
public:
    // Builds the graph from the leaves up: the root refers to its lists, summary and mission by
    // node id, so those are added first. The finished graph is moved out, which makes a writer
    // good for one call.
    Graph ToGraph(const GameData& d) {
        g_.Reserve(NodeCount(d));
        // The callbacks leave their Graph argument unused, because the methods they call add to
        // g_, the same graph that AddList is given.
        const NodeId furniture = AddList(g_, d.SavedFurnitures, s_.furnitures, [this](Graph&, const FurnitureData& f) { return Furniture(f); });
        const NodeId boxes = AddList(g_, d.SavedBoxes, s_.boxes, [this](Graph&, const BoxData& b) { return Box(b); });
        const NodeId prices = AddList(g_, d.CustomPrices, s_.prices, [this](Graph&, const CustomPrice& p) { return Price(p); });
        const NodeId licensed = AddIntSet(g_, d.LicensedProducts);
        // An absent summary or mission yields no id, yet its Reference call below is still made,
        // so the members keep their positions.
        const auto summary = Summary(d.CurrentSummary);
        const auto mission = Mission(d.CurrentMission);
        // The calls carry no member names; position alone ties a value to its member. Swapping two
        // calls of the same kind, such as TotalDays and TotalMinutes, would store each number
        // under the other's name.
        g_.setRoot(ObjectBuilder(g_, s_.game)
                       .String(d.StoreName)
                       .Decimal(Text(d.PlayerMoney))
                       .Decimal(Text(d.PlayerPaidMoney))
                       .Int32(d.CurrentLevel)
                       .Int32(d.CurrentExperience)
                       .Reference(furniture)
                       .Reference(boxes)
                       .Reference(prices)
                       .Decimal(Text(d.PendingOrdersValue))
                       .Decimal(Text(d.UnpaidProductsValue))
                       .Reference(licensed)
                       .Int32(d.ExpansionLevel)
                       .Int32(d.TotalDays)
                       .Int32(d.TotalMinutes)
                       .Reference(summary)
                       .Reference(mission)
                       .Add());
        // A member is not moved by a plain return, so without std::move the whole graph would be
        // copied.
        return std::move(g_);
    }

private:
    // A piece's object, name, location, orientation, shelf list, its array and shelves; a box's
    // object, name, location and orientation; a price; the root and a few more.
    static std::size_t NodeCount(const GameData& d) {
        // One box, two prices and one piece with four shelves come to 16 + 4 + 2 + 6 + 4 = 32. The
        // cast has the multiplication done in size_t.
        std::size_t nodes = 16 + 4 * static_cast<std::size_t>(d.SavedBoxes.count()) + d.CustomPrices.count();
        // A piece without shelves still counts six, a little more than it needs, which costs only
        // some spare room.
        for (const FurnitureData& f : d.SavedFurnitures) nodes += 6 + (f.SavedShelves ? f.SavedShelves->count() : 0);
        return nodes;
    }

    // Made as an inline value, to be placed in its owner with Inline and not with Reference. The
    // parameter's type is written with its namespace because this method has the same name as the
    // struct.
    NodeId Location(const Brimstall::Location& l) {
        return ObjectBuilder::InlineValue(g_, s_.location).Single(l.X).Single(l.Y).Single(l.Z).Add();
    }

    // Stores the components as they are, without normalising; that is left to ToQuaternion when
    // the rotation is used.
    NodeId Orientation(const Brimstall::Orientation& o) {
        return ObjectBuilder::InlineValue(g_, s_.orientation).Single(o.X).Single(o.Y).Single(o.Z).Single(o.W).Add();
    }

    // Empty shelves are written like full ones, since a shelf is known only by its place in the
    // list.
    NodeId Shelf(const ShelfData& shelf) {
        return ObjectBuilder(g_, s_.shelf).Int32(shelf.ProductID).Int32(shelf.Quantity).Add();
    }

    NodeId Furniture(const FurnitureData& f) {
        std::optional<NodeId> shelves;
        // No list and an empty list stay different: without SavedShelves there is no id to refer
        // to, while an empty list still gets its own node. Mapper::Furniture keeps the same
        // distinction.
        if (f.SavedShelves) shelves = AddList(g_, *f.SavedShelves, s_.shelves, [this](Graph&, const ShelfData& shelf) { return Shelf(shelf); });
        // Inline takes the id of a finished value, so both are added before the piece itself is
        // begun.
        const NodeId location = Location(f.Location);
        const NodeId orientation = Orientation(f.Orientation);
        return ObjectBuilder(g_, s_.furniture)
            .Int32(f.FurnitureID)
            .String(f.Name)
            .Inline(location)
            .Inline(orientation)
            .Boolean(f.WasMoving)
            .Reference(shelves)
            .Add();
    }

    // Follows the box layout in the schema, name first. The two inline values are again added
    // ahead of their owner.
    NodeId Box(const BoxData& b) {
        const NodeId location = Location(b.Location);
        const NodeId orientation = Orientation(b.Orientation);
        return ObjectBuilder(g_, s_.box)
            .String(b.Name)
            .Inline(location)
            .Inline(orientation)
            .Int32(b.ProductID)
            .Int32(b.Quantity)
            .Boolean(b.IsOpen)
            .Add();
    }

    // The id is 32 bits wide and the price 64, as the schema declares them; the calls have to
    // agree with those widths.
    NodeId Price(const CustomPrice& p) { return ObjectBuilder(g_, s_.price).Int32(p.ProductId).Int64(p.PriceInCents).Add(); }

    // Returns no id when there is no summary, which the mapper reads back as none and not as a
    // summary of zeros.
    std::optional<NodeId> Summary(const std::optional<SummaryData>& s) {
        if (!s) return std::nullopt;
        return ObjectBuilder(g_, s_.summary)
            .Int32(s->TotalCustomers)
            .Decimal(Text(s->PreviousBalance))
            .Decimal(Text(s->TotalRevenues))
            .Decimal(Text(s->TotalSpending))
            .Add();
    }

    // A finished mission chain has no mission object at all; a mission with IsComplete set is
    // still written.
    std::optional<NodeId> Mission(const std::optional<MissionData>& m) {
        if (!m) return std::nullopt;
        return ObjectBuilder(g_, s_.mission).Int32(m->MissionID).Int32(m->Progress).Boolean(m->IsComplete).Add();
    }

    const Schema& s_ = TheSchema();
    Graph g_;
};

// --- reading ---

class Mapper {
public:
    // The graph is taken by reference, and ReadGameDataStream keeps it alive for as long as the
    // mapper is in use.
    explicit Mapper(const Graph& graph) : r_(graph) {}

    // Reads the whole record without checking after each step. Problems gather in r_, and the one
    // check at the end decides whether the record is handed out or dropped, so any new read
    // belongs above that check.
    std::optional<GameData> Map() {
        // The root's class name is compared with the schema's, so a stream of some other type is
        // refused.
        ClassView root = r_.Root(s_.game->type.name);
        GameData d;
        d.StoreName = root.String(PROPERTY("StoreName"));
        d.PlayerMoney = Money(root.Decimal(PROPERTY("PlayerMoney")));
        d.PlayerPaidMoney = Money(root.Decimal(PROPERTY("PlayerPaidMoney")));
        d.CurrentLevel = root.Int32(PROPERTY("CurrentLevel"));
        d.CurrentExperience = root.Int32(PROPERTY("CurrentExperience"));
        // The last argument bounds the list's backing array and not only its count, so a short
        // list with a huge capacity is refused too.
        d.SavedFurnitures = List<FurnitureData>(
            root.Reference(PROPERTY("SavedFurnitures")), s_.furnitures, [this](ClassView v) { return Furniture(v); },
            SaveLimits::kFurniture);
        d.SavedBoxes = List<BoxData>(
            root.Reference(PROPERTY("SavedBoxes")), s_.boxes, [this](ClassView v) { return Box(v); }, SaveLimits::kBoxes);
        // These names are undecorated, as in the schema, and ProductId ends in a small d, unlike
        // ProductID in the other records. PROPERTY here would look for a member that the writer
        // never makes.
        d.CustomPrices = List<CustomPrice>(
            root.Reference(PROPERTY("CustomPrices")), s_.prices,
            [](ClassView v) { return CustomPrice{v.Int32("ProductId"), v.Int64("PriceInCents")}; }, SaveLimits::kPrices);
        d.PendingOrdersValue = Money(root.Decimal(PROPERTY("PendingOrdersValue")));
        d.UnpaidProductsValue = Money(root.Decimal(PROPERTY("UnpaidProductsValue")));
        // A null set becomes an empty one, in the same way as the lists.
        d.LicensedProducts = ReadIntSet(r_, root.Reference(PROPERTY("LicensedProducts")), SaveLimits::kLicensedProducts)
                                 .value_or(platform::ClrIntSet{});
        d.ExpansionLevel = root.Int32(PROPERTY("ExpansionLevel"));
        d.TotalDays = root.Int32(PROPERTY("TotalDays"));
        d.TotalMinutes = root.Int32(PROPERTY("TotalMinutes"));
        d.CurrentSummary = Summary(root.Reference(PROPERTY("CurrentSummary")));
        d.CurrentMission = Mission(root.Reference(PROPERTY("CurrentMission")));
        // Values read after a failure may be mere defaults, so nothing of the record is returned.
        if (r_.failed()) return std::nullopt;
        return d;
    }

    // Has a meaning once Map has returned none.
    const std::string& error() const { return r_.error(); }

private:
    // Text that is not a decimal marks the whole read as failed and gives zero in its place, so
    // the caller can carry on to the check in Map.
    Decimal Money(const DecimalText& text) {
        const auto value = Decimal::Parse(text.text());
        if (!value) r_.Fail("'" + text.text() + "' is not an amount of money");
        return value.value_or(Decimal());
    }

    // A null list reads as an empty one: the game never keeps a list as none.
    template <class T, class Read>
    platform::ClrList<T> List(std::optional<NodeId> list, const ListShape& shape, Read&& read, std::int32_t maxLength) {
        // T appears in no parameter, so callers have to name it, as in List<BoxData>.
        return ReadList<T>(r_, list, shape, read, maxLength).value_or(platform::ClrList<T>{});
    }

    // The three numbers go through a Vector3, which is what Location's constructor takes. The Read
    // prefix leaves the name Location free to mean the struct in this class.
    static Location ReadLocation(ClassView v) { return Location({v.Single(PROPERTY("X")), v.Single(PROPERTY("Y")), v.Single(PROPERTY("Z"))}); }

    // Zero or non-finite components are accepted as stored; ToQuaternion turns them into no
    // rotation later.
    static Orientation ReadOrientation(ClassView v) {
        Orientation o;
        o.X = v.Single(PROPERTY("X"));
        o.Y = v.Single(PROPERTY("Y"));
        o.Z = v.Single(PROPERTY("Z"));
        o.W = v.Single(PROPERTY("W"));
        return o;
    }

    // Members are looked up by name, so the order of these lines is free, unlike in the writer.
    // The inline values are also checked against their class names.
    FurnitureData Furniture(ClassView v) {
        FurnitureData f;
        f.FurnitureID = v.Int32(PROPERTY("FurnitureID"));
        f.Name = v.String(PROPERTY("Name"));
        f.Location = ReadLocation(v.Inline(PROPERTY("Location"), s_.location->type.name));
        f.Orientation = ReadOrientation(v.Inline(PROPERTY("Orientation"), s_.orientation->type.name));
        f.WasMoving = v.Boolean(PROPERTY("WasMoving"));
        // Calls ReadList directly and not List, which would turn a missing shelf list into an
        // empty one and make a piece without shelves look like a shelving unit.
        f.SavedShelves = ReadList<ShelfData>(
            r_, v.Reference(PROPERTY("SavedShelves")), s_.shelves,
            [](ClassView s) { return ShelfData{s.Int32(PROPERTY("ProductID")), s.Int32(PROPERTY("Quantity"))}; },
            SaveLimits::kShelvesPerPiece);
        return f;
    }

    // ProductID and Quantity are taken as they stand, with no check against the product catalogue.
    BoxData Box(ClassView v) {
        BoxData b;
        b.Name = v.String(PROPERTY("Name"));
        b.Location = ReadLocation(v.Inline(PROPERTY("Location"), s_.location->type.name));
        b.Orientation = ReadOrientation(v.Inline(PROPERTY("Orientation"), s_.orientation->type.name));
        b.ProductID = v.Int32(PROPERTY("ProductID"));
        b.Quantity = v.Int32(PROPERTY("Quantity"));
        b.IsOpen = v.Boolean(PROPERTY("IsOpen"));
        return b;
    }

    // A null reference is a valid state here and gives none without marking a failure. An object
    // that is present must be of the summary class.
    std::optional<SummaryData> Summary(std::optional<NodeId> node) {
        if (!node) return std::nullopt;
        ClassView v = r_.Class(node, s_.summary->type.name);
        SummaryData s;
        s.TotalCustomers = v.Int32(PROPERTY("TotalCustomers"));
        s.PreviousBalance = Money(v.Decimal(PROPERTY("PreviousBalance")));
        s.TotalRevenues = Money(v.Decimal(PROPERTY("TotalRevenues")));
        s.TotalSpending = Money(v.Decimal(PROPERTY("TotalSpending")));
        return s;
    }

    // None stands for a finished mission chain, so null must not be replaced by a default mission,
    // whose id would be 0.
    std::optional<MissionData> Mission(std::optional<NodeId> node) {
        if (!node) return std::nullopt;
        ClassView v = r_.Class(node, s_.mission->type.name);
        MissionData m;
        m.MissionID = v.Int32(PROPERTY("MissionID"));
        m.Progress = v.Int32(PROPERTY("Progress"));
        m.IsComplete = v.Boolean(PROPERTY("IsComplete"));
        return m;
    }

    const Schema& s_ = TheSchema();
    GraphReader r_;
};

} // namespace

// Uses a new writer for each save, since ToGraph empties the one it runs on.
platform::nrbf::Result<std::vector<std::uint8_t>> WriteGameDataStream(const GameData& data) {
    return platform::nrbf::WriteStream(GraphWriter().ToGraph(data));
}

// Works in two stages, each with its own way to fail: ReadStream checks the bytes and the overall
// sizes, then Mapper checks the classes, members and single lists. An error from either is passed
// on as the result.
platform::nrbf::Result<GameData> ReadGameDataStream(std::span<const std::uint8_t> bytes) {
    // Arrays no longer than the longest list grows to, and no more slots than every list together.
    platform::nrbf::ReadOptions options;
    // 2 * 16384 = 32768 for any one array, whichever list owns it. The closer limits for each list
    // are applied later by the mapper, which knows what the array is for.
    options.limits.maxArrayLength = 2 * SaveLimits::kBoxes;
    // 2048 * (1 + 64) = 133120 slots for the furniture and its shelves, and 20480 for boxes and
    // prices; doubled, that is 307200. Raising a figure in SaveLimits raises this total with it.
    options.limits.maxArraySlots =
        2 * (SaveLimits::kFurniture * (1 + SaveLimits::kShelvesPerPiece) + SaveLimits::kBoxes + SaveLimits::kPrices);
    auto graph = platform::nrbf::ReadStream(bytes, options);
    if (!graph) return platform::nrbf::Error{graph.error()};
    // Kept in a variable because its error text is needed after Map has returned.
    Mapper mapper(*graph);
    auto data = mapper.Map();
    if (!data) return platform::nrbf::Error{mapper.error()};
    // Moves the record out of the optional, which spares a copy of all its lists.
    return std::move(*data);
}

} // namespace Velmora::Brimstall
