// Feeds arbitrary bytes to the stream reader. Besides not crashing, whatever the reader accepts
// must be writable, and writing is a fixed point: read(write(g)) writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_int_set_graph.h"
#include "platform/serialization/clr_list_graph.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_roots.h"
#include "platform/serialization/nrbf_writer.h"

using platform::ClrIntSet;
using platform::ClrList;
using namespace platform::nrbf;

namespace {

// Holds the two members that WriteShelf stores and that the ReadList callback in the fuzz target
// reads back, so the three change together.
struct Shelf {
    std::int32_t productId;
    std::int32_t quantity;
};

// AddList calls this for the list's elements; the returned id is what the list's array refers to.
NodeId WriteShelf(Graph& graph, const Shelf& shelf) {
    return ClassBuilder(graph, GameClass("ShelfData"))
        .Int32(BackingField("ProductID"), shelf.productId)
        .Int32(BackingField("Quantity"), shelf.quantity)
        .Add();
}

// Makes an inline value, which is written inside its holder and not as an object others can refer
// to, so StoreSeed makes one for each member that needs it. An x of 1.5 gives (1.5, 0, -1.5).
NodeId WriteLocation(Graph& graph, float x) {
    return ClassBuilder::InlineValue(graph, GameClass("Location")).Single("X", x).Single("Y", 0).Single("Z", -x).Add();
}

// Every shape the game writes, in one graph.
std::vector<std::uint8_t> StoreSeed() {
    Graph graph;
    ClrList<Shelf> shelves;
    // Five adds, a clear and one more add leave a single element, {7, 2}, in a list that has
    // already grown. A CLR list keeps its array when cleared, so the seed covers an array longer
    // than its count.
    for (int i = 0; i < 5; ++i) shelves.Add({i, i * 3});
    shelves.Clear();
    shelves.Add({7, 2});
    ClrList<std::int32_t> ints;
    ints.Add(4);
    ClrIntSet set;
    for (std::int32_t id : {3, 1, 4}) set.Add(id);
    const NodeId list = AddList(graph, shelves, GameClass("ShelfData"), WriteShelf);
    const NodeId first = WriteLocation(graph, 1.5f);
    const NodeId second = WriteLocation(graph, -2.0f);
    // Parts are added to the graph before the root that names them, since members hold node ids.
    // The members cover both a present and a null text, both a present and a null reference, and
    // two inline values of one class.
    graph.setRoot(ClassBuilder(graph, GameClass("GameData"))
                      .String(BackingField("StoreName"), "Corner")
                      .String(BackingField("Motto"), std::nullopt)
                      .Decimal(BackingField("PlayerMoney"), *DecimalText::Parse("12.50"))
                      .Boolean(BackingField("Open"), true)
                      .Int64("PriceInCents", 199)
                      .Inline(BackingField("Location"), first)
                      .Inline(BackingField("Door"), second)
                      .Reference(BackingField("SavedShelves"), ListMemberType(GameClass("ShelfData")), list)
                      .Reference(BackingField("Counts"), Int32ListMemberType(), AddInt32List(graph, ints))
                      .Reference(BackingField("LicensedProducts"), IntSetMemberType(), AddIntSet(graph, set))
                      .Reference(BackingField("CurrentMission"), MemberType::OfClass(GameClass("MissionData")),
                                 std::nullopt)
                      .Add());
    // On a failed Result, value() throws from std::get and nothing here catches it, so a seed the
    // writer refuses stops the fuzzer at startup.
    return WriteStream(graph).value();
}

// Binary mode matters: in text mode Windows would put a 0D before each 0A byte and change the
// stream. A seed of the same name is overwritten.
void WriteSeed(const std::filesystem::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// The test names its corpus folder; the seeds are written by the writer itself, so they follow it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Without the variable no seeds are written, and the fuzzer runs on whatever corpus it was
    // given.
    const char* folder = std::getenv("BRIM_FUZZ_SEED_DIR");
    if (!folder) return 0;
    // The overload taking an error code does not throw, and a folder that already exists is no
    // error to it.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    WriteSeed(folder, "seed-store", StoreSeed());
    WriteSeed(folder, "seed-int", WriteInt32Root(-5).value());
    WriteSeed(folder, "seed-text", WriteStringRoot("gems \xE2\x82\xAC").value());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto graph = ReadStream({data, size});
    // These two run before the early return, so they also see input that ReadStream refuses. Their
    // results are dropped; only a crash in them counts.
    ReadInt32Root({data, size});
    ReadStringRoot({data, size});
    if (!graph) return 0;

    const auto once = WriteStream(*graph);
    // Refused input is normal, but a graph the reader let through must be writable. Aborting makes
    // libFuzzer save the input that broke this rule.
    if (!once) {
        std::fprintf(stderr, "accepted but not writable: %s\n", once.error().c_str());
        std::abort();
    }
    const auto again = ReadStream(*once);
    if (!again) {
        std::fprintf(stderr, "own output not readable: %s\n", again.error().c_str());
        std::abort();
    }
    const auto twice = WriteStream(*again);
    // The second output is compared with the first, not with the input: accepted input may order
    // its records differently from the writer, so its bytes need not come back.
    if (!twice || *twice != *once) std::abort();

    // The mapping helpers on whatever the root is, each with a reader of its own: a reader
    // refuses to map one object twice.
    GraphReader setReader(*graph);
    // A root of another shape is an expected failure here, so the mapping results are ignored.
    ReadIntSet(setReader, graph->root());
    GraphReader intsReader(*graph);
    ReadInt32List(intsReader, graph->root());
    GraphReader reader(*graph);
    ReadList<Shelf>(reader, graph->root(), GameClass("ShelfData"), [](ClassView shelf) {
        return Shelf{shelf.Int32(BackingField("ProductID")), shelf.Int32(BackingField("Quantity"))};
    });
    return 0;
}
