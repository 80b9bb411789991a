#include "store/state/game_data_stream.h"

#include <string>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_int_set_graph.h"
#include "platform/serialization/clr_list_graph.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/graph_reader.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"

namespace Velmora::Brimstall {

namespace {

using platform::Decimal;
using platform::nrbf::BackingField;
using platform::nrbf::ClassBuilder;
using platform::nrbf::ClassView;
using platform::nrbf::DecimalText;
using platform::nrbf::GameClass;
using platform::nrbf::Graph;
using platform::nrbf::GraphReader;
using platform::nrbf::ListMemberType;
using platform::nrbf::MemberType;
using platform::nrbf::NodeId;

// A property's member name in the file.
std::string P(std::string_view property) { return BackingField(property); }

// Decimal's own text is the stream's notation, scale included.
DecimalText Text(const Decimal& value) { return DecimalText::Parse(value.ToString()).value(); }

// --- writing ---

NodeId WriteLocation(Graph& g, const Location& l) {
    return ClassBuilder::InlineValue(g, GameClass("Location")).Single(P("X"), l.X).Single(P("Y"), l.Y).Single(P("Z"), l.Z).Add();
}

NodeId WriteOrientation(Graph& g, const Orientation& o) {
    return ClassBuilder::InlineValue(g, GameClass("Orientation"))
        .Single(P("X"), o.X)
        .Single(P("Y"), o.Y)
        .Single(P("Z"), o.Z)
        .Single(P("W"), o.W)
        .Add();
}

NodeId WriteShelf(Graph& g, const ShelfData& s) {
    return ClassBuilder(g, GameClass("ShelfData")).Int32(P("ProductID"), s.ProductID).Int32(P("Quantity"), s.Quantity).Add();
}

NodeId WriteFurniture(Graph& g, const FurnitureData& f) {
    std::optional<NodeId> shelves;
    if (f.SavedShelves) shelves = AddList(g, *f.SavedShelves, GameClass("ShelfData"), WriteShelf);
    const NodeId location = WriteLocation(g, f.Location);
    const NodeId orientation = WriteOrientation(g, f.Orientation);
    return ClassBuilder(g, GameClass("FurnitureData"))
        .Int32(P("FurnitureID"), f.FurnitureID)
        .String(P("Name"), f.Name)
        .Inline(P("Location"), location)
        .Inline(P("Orientation"), orientation)
        .Boolean(P("WasMoving"), f.WasMoving)
        .Reference(P("SavedShelves"), ListMemberType(GameClass("ShelfData")), shelves)
        .Add();
}

NodeId WriteBox(Graph& g, const BoxData& b) {
    const NodeId location = WriteLocation(g, b.Location);
    const NodeId orientation = WriteOrientation(g, b.Orientation);
    return ClassBuilder(g, GameClass("BoxData"))
        .String(P("Name"), b.Name)
        .Inline(P("Location"), location)
        .Inline(P("Orientation"), orientation)
        .Int32(P("ProductID"), b.ProductID)
        .Int32(P("Quantity"), b.Quantity)
        .Boolean(P("IsOpen"), b.IsOpen)
        .Add();
}

// Plain fields, so their names carry no decoration.
NodeId WritePrice(Graph& g, const CustomPrice& p) {
    return ClassBuilder(g, GameClass("CustomPrice")).Int32("ProductId", p.ProductId).Int64("PriceInCents", p.PriceInCents).Add();
}

std::optional<NodeId> WriteSummary(Graph& g, const std::optional<SummaryData>& s) {
    if (!s) return std::nullopt;
    return ClassBuilder(g, GameClass("SummaryData"))
        .Int32(P("TotalCustomers"), s->TotalCustomers)
        .Decimal(P("PreviousBalance"), Text(s->PreviousBalance))
        .Decimal(P("TotalRevenues"), Text(s->TotalRevenues))
        .Decimal(P("TotalSpending"), Text(s->TotalSpending))
        .Add();
}

std::optional<NodeId> WriteMission(Graph& g, const std::optional<MissionData>& m) {
    if (!m) return std::nullopt;
    return ClassBuilder(g, GameClass("MissionData"))
        .Int32(P("MissionID"), m->MissionID)
        .Int32(P("Progress"), m->Progress)
        .Boolean(P("IsComplete"), m->IsComplete)
        .Add();
}

Graph ToGraph(const GameData& d) {
    Graph g;
    const NodeId furniture = AddList(g, d.SavedFurnitures, GameClass("FurnitureData"), WriteFurniture);
    const NodeId boxes = AddList(g, d.SavedBoxes, GameClass("BoxData"), WriteBox);
    const NodeId prices = AddList(g, d.CustomPrices, GameClass("CustomPrice"), WritePrice);
    const NodeId licensed = AddIntSet(g, d.LicensedProducts);
    const auto summary = WriteSummary(g, d.CurrentSummary);
    const auto mission = WriteMission(g, d.CurrentMission);
    g.setRoot(ClassBuilder(g, GameClass("GameData"))
                  .String(P("StoreName"), d.StoreName)
                  .Decimal(P("PlayerMoney"), Text(d.PlayerMoney))
                  .Decimal(P("PlayerPaidMoney"), Text(d.PlayerPaidMoney))
                  .Int32(P("CurrentLevel"), d.CurrentLevel)
                  .Int32(P("CurrentExperience"), d.CurrentExperience)
                  .Reference(P("SavedFurnitures"), ListMemberType(GameClass("FurnitureData")), furniture)
                  .Reference(P("SavedBoxes"), ListMemberType(GameClass("BoxData")), boxes)
                  .Reference(P("CustomPrices"), ListMemberType(GameClass("CustomPrice")), prices)
                  .Decimal(P("PendingOrdersValue"), Text(d.PendingOrdersValue))
                  .Decimal(P("UnpaidProductsValue"), Text(d.UnpaidProductsValue))
                  .Reference(P("LicensedProducts"), platform::nrbf::IntSetMemberType(), licensed)
                  .Int32(P("ExpansionLevel"), d.ExpansionLevel)
                  .Int32(P("TotalDays"), d.TotalDays)
                  .Int32(P("TotalMinutes"), d.TotalMinutes)
                  .Reference(P("CurrentSummary"), MemberType::OfClass(GameClass("SummaryData")), summary)
                  .Reference(P("CurrentMission"), MemberType::OfClass(GameClass("MissionData")), mission)
                  .Add());
    return g;
}

// --- reading ---

class Mapper {
public:
    explicit Mapper(const Graph& graph) : r_(graph) {}

    std::optional<GameData> Map() {
        ClassView root = r_.Root(GameClass("GameData").name);
        GameData d;
        d.StoreName = root.String(P("StoreName"));
        d.PlayerMoney = Money(root.Decimal(P("PlayerMoney")));
        d.PlayerPaidMoney = Money(root.Decimal(P("PlayerPaidMoney")));
        d.CurrentLevel = root.Int32(P("CurrentLevel"));
        d.CurrentExperience = root.Int32(P("CurrentExperience"));
        d.SavedFurnitures = List<FurnitureData>(
            root, "SavedFurnitures", "FurnitureData", [this](ClassView v) { return Furniture(v); }, SaveLimits::kFurniture);
        d.SavedBoxes =
            List<BoxData>(root, "SavedBoxes", "BoxData", [this](ClassView v) { return Box(v); }, SaveLimits::kBoxes);
        d.CustomPrices = List<CustomPrice>(
            root, "CustomPrices", "CustomPrice",
            [](ClassView v) { return CustomPrice{v.Int32("ProductId"), v.Int64("PriceInCents")}; }, SaveLimits::kPrices);
        d.PendingOrdersValue = Money(root.Decimal(P("PendingOrdersValue")));
        d.UnpaidProductsValue = Money(root.Decimal(P("UnpaidProductsValue")));
        d.LicensedProducts = ReadIntSet(r_, root.Reference(P("LicensedProducts")), SaveLimits::kLicensedProducts)
                                 .value_or(platform::ClrIntSet{});
        d.ExpansionLevel = root.Int32(P("ExpansionLevel"));
        d.TotalDays = root.Int32(P("TotalDays"));
        d.TotalMinutes = root.Int32(P("TotalMinutes"));
        d.CurrentSummary = Summary(root.Reference(P("CurrentSummary")));
        d.CurrentMission = Mission(root.Reference(P("CurrentMission")));
        if (r_.failed()) return std::nullopt;
        return d;
    }

    const std::string& error() const { return r_.error(); }

private:
    Decimal Money(const DecimalText& text) {
        const auto value = Decimal::Parse(text.text());
        if (!value) r_.Fail("'" + text.text() + "' is not an amount of money");
        return value.value_or(Decimal());
    }

    // A null list reads as an empty one: the game never keeps a list as none.
    template <class T, class Read>
    platform::ClrList<T> List(ClassView& owner, std::string_view member, std::string_view element, Read&& read,
                              std::int32_t maxLength) {
        return ReadList<T>(r_, owner.Reference(P(member)), GameClass(element), read, maxLength)
            .value_or(platform::ClrList<T>{});
    }

    static Location ReadLocation(ClassView v) { return Location({v.Single(P("X")), v.Single(P("Y")), v.Single(P("Z"))}); }

    static Orientation ReadOrientation(ClassView v) {
        Orientation o;
        o.X = v.Single(P("X"));
        o.Y = v.Single(P("Y"));
        o.Z = v.Single(P("Z"));
        o.W = v.Single(P("W"));
        return o;
    }

    FurnitureData Furniture(ClassView v) {
        FurnitureData f;
        f.FurnitureID = v.Int32(P("FurnitureID"));
        f.Name = v.String(P("Name"));
        f.Location = ReadLocation(v.Inline(P("Location"), GameClass("Location").name));
        f.Orientation = ReadOrientation(v.Inline(P("Orientation"), GameClass("Orientation").name));
        f.WasMoving = v.Boolean(P("WasMoving"));
        f.SavedShelves = ReadList<ShelfData>(
            r_, v.Reference(P("SavedShelves")), GameClass("ShelfData"),
            [](ClassView s) { return ShelfData{s.Int32(P("ProductID")), s.Int32(P("Quantity"))}; },
            SaveLimits::kShelvesPerPiece);
        return f;
    }

    BoxData Box(ClassView v) {
        BoxData b;
        b.Name = v.String(P("Name"));
        b.Location = ReadLocation(v.Inline(P("Location"), GameClass("Location").name));
        b.Orientation = ReadOrientation(v.Inline(P("Orientation"), GameClass("Orientation").name));
        b.ProductID = v.Int32(P("ProductID"));
        b.Quantity = v.Int32(P("Quantity"));
        b.IsOpen = v.Boolean(P("IsOpen"));
        return b;
    }

    std::optional<SummaryData> Summary(std::optional<NodeId> node) {
        if (!node) return std::nullopt;
        ClassView v = r_.Class(node, GameClass("SummaryData").name);
        SummaryData s;
        s.TotalCustomers = v.Int32(P("TotalCustomers"));
        s.PreviousBalance = Money(v.Decimal(P("PreviousBalance")));
        s.TotalRevenues = Money(v.Decimal(P("TotalRevenues")));
        s.TotalSpending = Money(v.Decimal(P("TotalSpending")));
        return s;
    }

    std::optional<MissionData> Mission(std::optional<NodeId> node) {
        if (!node) return std::nullopt;
        ClassView v = r_.Class(node, GameClass("MissionData").name);
        MissionData m;
        m.MissionID = v.Int32(P("MissionID"));
        m.Progress = v.Int32(P("Progress"));
        m.IsComplete = v.Boolean(P("IsComplete"));
        return m;
    }

    GraphReader r_;
};

} // namespace

platform::nrbf::Result<std::vector<std::uint8_t>> WriteGameDataStream(const GameData& data) {
    return platform::nrbf::WriteStream(ToGraph(data));
}

platform::nrbf::Result<GameData> ReadGameDataStream(std::span<const std::uint8_t> bytes) {
    // Arrays no longer than the longest list grows to, and no more slots than every list together.
    platform::nrbf::ReadOptions options;
    options.limits.maxArrayLength = 2 * SaveLimits::kBoxes;
    options.limits.maxArraySlots =
        2 * (SaveLimits::kFurniture * (1 + SaveLimits::kShelvesPerPiece) + SaveLimits::kBoxes + SaveLimits::kPrices);
    auto graph = platform::nrbf::ReadStream(bytes, options);
    if (!graph) return platform::nrbf::Error{graph.error()};
    Mapper mapper(*graph);
    auto data = mapper.Map();
    if (!data) return platform::nrbf::Error{mapper.error()};
    return std::move(*data);
}

} // namespace Velmora::Brimstall
