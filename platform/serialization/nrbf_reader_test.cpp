/*
 * Checks the stream reader against streams spelled out byte by byte, and the graph mapping against
 * graphs built in memory. Small helpers assemble a valid prefix of a stream, and a test appends
 * the part it is about, closing with the end record 0B unless its absence is the point. Numbers in
 * the hex are little-endian, and a text is preceded by its byte length, so changing a name means
 * changing the hex before it. Failures are recognised by a fragment of the error message, which
 * ties these tests to the reader's wording.
 */
#include "platform/serialization/nrbf_reader.h"

#include <gtest/gtest.h>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_type_names.h"
#include "platform/serialization/graph_reader.h"
#include "platform/serialization/nrbf_roots.h"
#include "platform/serialization/nrbf_test_bytes.h"
#include "platform/serialization/nrbf_writer.h"

namespace platform::nrbf {
namespace {

// The header is 17 bytes long, which the offsets in ReadsTextsByTheirUtf8Length count on, and it
// names object 1 as the root.
Bytes Header() {
    Bytes bytes;
    bytes.Hex(kHeaderHex);
    return bytes;
}

Bytes GameStream() {
    Bytes bytes = Header();
    // Announces the game library under id 2, the id that the class records in this file give as
    // 02000000. The 40 is the length of the library text, 64 bytes, so it must follow
    // kGameLibraryText.
    bytes.Hex("0C 02000000 40").Ascii(kGameLibraryText);
    return bytes;
}

// A MissionData root whose one member, Next, refers to the given object id.
Bytes MissionReferring(std::string_view id) {
    Bytes bytes = GameStream();
    // The class name appears twice: once for the object itself and once as the declared type of
    // Next, which is what the reader holds the referenced object against. The end record is left
    // to the caller, so that more objects can follow.
    bytes.Hex("05 01000000 1D").Ascii("Velmora.Brimstall.MissionData").Hex("01000000 15").Ascii("<Next>k__BackingField")
        .Hex("04 1D").Ascii("Velmora.Brimstall.MissionData").Hex("02000000 02000000")
        .Hex("09").Hex(id);
    return bytes;
}

// A Probe root with one primitive member of the given primitive type, followed by valueHex.
Bytes ProbeWith(std::string_view primitiveHex, std::string_view valueHex) {
    Bytes bytes = GameStream();
    // A primitive member's value follows the class record directly, with no record byte before it.
    // A decimal is a length-prefixed text, so 03 and "1e3" make one value.
    bytes.Hex("05 01000000 17").Ascii("Velmora.Brimstall.Probe").Hex("01000000 05").Ascii("Value")
        .Hex("00").Hex(primitiveHex).Hex("02000000").Hex(valueHex);
    return bytes;
}

Bytes ShelfArray(std::string_view lengthHex, std::string_view elementsHex) {
    Bytes bytes = GameStream();
    // The declared length and the elements are passed separately so that they can disagree. With a
    // length of 2, the elements "0D 05" announce five nulls for two slots. The caller's elements
    // also carry the end record.
    bytes.Hex("07 01000000 00 01000000").Hex(lengthHex).Hex("04 1B").Ascii("Velmora.Brimstall.ShelfData")
        .Hex("02000000").Hex(elementsHex);
    return bytes;
}

// Some cases lie just past a boundary. The decimal 79228162514264337593543950336 is 2^96, one more
// than 96 bits hold. A run of no nulls is refused even though the run of two after it would fill
// the array exactly. The dangling reference names object 99 (hex 63), which no record defines, and
// in the two-object cycle object 2 takes its class from object 1 and refers back to it.
TEST(NrbfReader, RefusesDamagedAndForeignStreams) {
    // The reason is only a fragment of the expected message, so it shows that a stream was refused
    // for the intended cause and not for some other damage.
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty input", Bytes(), "no header record"},
        {"no header record", Bytes().Hex("0B"), "no header record"},
        {"another format version", Bytes().Hex("00 01000000 FFFFFFFF 02000000 00000000 0B"), "format version"},
        {"no end record", Header(), "ends before its end record"},
        {"bytes after the end record", Header().Hex("06 01000000 01 61 0B 00"), "bytes follow"},
        {"text longer than the stream", Header().Hex("06 01000000 FFFFFFFF07 6162 0B"), "cut off"},
        {"length prefix of six bytes", Header().Hex("06 01000000 FFFFFFFFFF01 0B"), "cut off"},
        {"huge member count", Header().Hex("04 01000000 0C").Ascii("System.Int32").Hex("FFFFFF7F 0B"), "member count"},
        {"huge array length", ShelfArray("FFFFFF7F", "0B"), "array length"},
        {"primitive array longer than the stream", Header().Hex("0F 01000000 FFFFFF0F 08 00000000 0B"), "array length"},
        {"run of nulls past the array's end", ShelfArray("02000000", "0D 05 0B"), "nulls does not fit"},
        {"run of no nulls", ShelfArray("02000000", "0D 00 0D 02 0B"), "nulls does not fit"},
        {"record type outside our set (member primitive)", Header().Hex("08 08 01000000 0B"),
         "unsupported record type 8"},
        {"unknown record type", Header().Hex("16 0B"), "unsupported record type 22"},
        {"unknown class in the game library",
         GameStream().Hex("05 01000000 13").Ascii("Velmora.Other.Thing").Hex("00000000 02000000 0B"), "unknown class"},
        {"unknown system class", Header().Hex("04 01000000 0D").Ascii("System.IntPtr").Hex("00000000 0B"),
         "unknown class"},
        {"unknown library",
         Header().Hex("0C 02000000 3B").Ascii("Evil, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null").Hex("0B"),
         "unknown library"},
        {"library used before it is announced",
         Header().Hex("05 01000000 17").Ascii("Velmora.Brimstall.Probe").Hex("00000000 02000000 0B"),
         "not been announced"},
        {"dangling reference", MissionReferring("63000000").Hex("0B"), "does not hold"},
        {"reference to an object of another type", MissionReferring("03000000").Hex("06 03000000 01 78 0B"),
         "not of the type"},
        {"object that refers to itself", MissionReferring("01000000").Hex("0B"), "cycle"},
        {"two objects that refer to each other",
         MissionReferring("02000000").Hex("01 02000000 01000000 09 01000000 0B"), "cycle"},
        {"object id used twice", Header().Hex("06 01000000 01 61  06 01000000 01 62  0B"), "appears twice"},
        {"ClassWithId naming no class", Header().Hex("01 01000000 05000000 0B"), "has not been read"},
        {"root missing", Bytes().Hex("00 01000000 FFFFFFFF 01000000 00000000  06 02000000 01 61  0B"),
         "root object 1 is missing"},
        {"decimal with an exponent", ProbeWith("05", "03").Ascii("1e3").Hex("0B"), "not a decimal"},
        {"decimal beyond 96 bits", ProbeWith("05", "1D").Ascii("79228162514264337593543950336").Hex("0B"),
         "not a decimal"},
        {"boolean other than 0 or 1", ProbeWith("01", "02 0B"), "boolean"},
        {"inline value of another class than the member's",
         GameStream()
             .Hex("05 01000000 1D").Ascii("Velmora.Brimstall.MissionData").Hex("01000000 04").Ascii("Spot")
             .Hex("04 1A").Ascii("Velmora.Brimstall.Location").Hex("02000000 02000000")
             .Hex("05 FDFFFFFF 1B").Ascii("Velmora.Brimstall.ShelfData").Hex("00000000 02000000 0B"),
         "inline value of another class"},
    };
    for (const auto& c : cases) {
        const auto read = ReadStream(c.bytes.get());
        // This has to be an ASSERT: error() on a successful Result would throw. A wrong reason is
        // only an EXPECT, so the remaining cases still run.
        ASSERT_FALSE(read) << c.name;
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.name << ": " << read.error();
    }
}

// Object 4 precedes the array, while object 5 follows it and is a ClassWithId record borrowing the
// members of object 4. The root, object 1, comes last. The list's name is 130 bytes long, so its
// length takes two bytes: 82 01, which is 2 + 1 * 128.
TEST(NrbfReader, ResolvesReferencesInAnyOrderTheFormatAllows) {
    // The entries come before the array that holds them, the array before its list.
    const Bytes shuffled =
        GameStream()
            .Hex("05 04000000 1B").Ascii("Velmora.Brimstall.ShelfData").Hex("02000000")
            .Hex("1A").Ascii("<ProductID>k__BackingField").Hex("19").Ascii("<Quantity>k__BackingField")
            .Hex("00 00 08 08 02000000  0B000000 03000000")
            .Hex("07 03000000 00 01000000 04000000 04 1B").Ascii("Velmora.Brimstall.ShelfData").Hex("02000000")
            .Hex("09 04000000  09 05000000  0D 02")
            .Hex("01 05000000 04000000  0C000000 00000000")
            .Hex("04 01000000 82 01")
            .Ascii("System.Collections.Generic.List`1[[Velmora.Brimstall.ShelfData, Brimstall, Version=1.0.0.0, "
                   "Culture=neutral, PublicKeyToken=null]]")
            .Hex("03000000 06").Ascii("_items").Hex("05").Ascii("_size").Hex("08").Ascii("_version")
            .Hex("04 00 00  1D").Ascii("Velmora.Brimstall.ShelfData[]").Hex("02000000  08 08")
            .Hex("09 03000000  02000000  03000000")
            .Hex("0B");
    const auto read = ReadStream(shuffled.get());
    ASSERT_TRUE(read) << read.error();
    GraphReader reader(*read);
    ClassView list = reader.Root(
        "System.Collections.Generic.List`1[[Velmora.Brimstall.ShelfData, Brimstall, Version=1.0.0.0, Culture=neutral, "
        "PublicKeyToken=null]]");
    const ObjectArray* items = reader.ObjectArrayAt(list.Reference("_items"));
    ASSERT_TRUE(items);
    // Four is the length of the array, not the list's _size of 2: two references and a run of two
    // nulls.
    ASSERT_EQ(items->elements.size(), 4u);
    EXPECT_EQ(reader.Class(items->elements[0], "Velmora.Brimstall.ShelfData").Int32("<ProductID>k__BackingField"), 11);
    // This element depends on both a forward reference and borrowed members: record 5 carries just
    // the values 0C (12) and 0.
    EXPECT_EQ(reader.Class(items->elements[1], "Velmora.Brimstall.ShelfData").Int32("<ProductID>k__BackingField"), 12);
    EXPECT_FALSE(items->elements[2]);
    // The reader remembers a failed lookup instead of throwing, so one check at the end covers the
    // lookups above.
    EXPECT_FALSE(reader.failed()) << reader.error();
}

// A chain of inline values, each holding the next: the depth the input asks for is capped.
TEST(NrbfReader, CapsTheNestingOfInlineValues) {
    // The root's Next is declared as an inline Chain, so each further record is the value of the
    // Next before it, and depth counts the records below the root.
    auto chain = [](int depth) {
        Bytes bytes = GameStream();
        bytes.Hex("05 01000000 17").Ascii("Velmora.Brimstall.Chain").Hex("01000000 04").Ascii("Next")
            .Hex("04 17").Ascii("Velmora.Brimstall.Chain").Hex("02000000 02000000");
        for (int k = 1; k <= depth; ++k) {
            // Inline values carry negative ids here, starting at -3 for k = 1, which gives the
            // bytes FD FF FF FF. Only the lowest byte is computed, which is right down to -256;
            // the deepest chain used stays far above that.
            const std::int32_t id = -(k + 2);
            const std::vector<std::uint8_t> little{static_cast<std::uint8_t>(id), 0xFF, 0xFF, 0xFF};
            bytes.Hex("01").Append(little).Hex("01000000");
        }
        // The null record 0A fills the innermost Next, so the chain is complete and depth is the
        // only ground for refusing it.
        bytes.Hex("0A 0B");
        return bytes;
    };
    // Taken from the default limits, so the test follows a change to them. With 16, a chain of 16
    // is accepted and one of 17 refused.
    const int limit = ReadLimits{}.maxInlineDepth;
    EXPECT_TRUE(ReadStream(chain(limit).get()));
    EXPECT_FALSE(ReadStream(chain(limit + 1).get()));
}

TEST(NrbfReader, ReadsRootValuesOnlyAsTheirOwnKind) {
    const auto seven = WriteInt32Root(-7);
    const auto empty = WriteStringRoot("");
    // Both results are dereferenced below, which would throw if either held an error.
    ASSERT_TRUE(seven && empty);
    EXPECT_EQ(*ReadInt32Root(*seven), -7);
    const auto emptyText = ReadStringRoot(*empty);
    ASSERT_TRUE(emptyText);
    EXPECT_EQ(*emptyText, "");
    // Each stream is valid in itself, but reading it as the other kind must fail and not convert
    // the value.
    EXPECT_FALSE(ReadInt32Root(*empty));
    EXPECT_FALSE(ReadStringRoot(*seven));
}

TEST(NrbfReader, ReadsTextsByTheirUtf8Length) {
    const std::string longText(200, 'g');
    const auto written = WriteStringRoot(longText);
    ASSERT_TRUE(written);
    // Skips the 17 header bytes to show the text record: its type, object id 1 and the length. 200
    // does not fit in seven bits, so it is split into C8 (72 plus the continuation bit) and 01 (1
    // * 128).
    EXPECT_EQ(ToHex(std::span(*written).subspan(17, 7)), "06 01 00 00 00 C8 01");
    EXPECT_EQ(*ReadStringRoot(*written), longText);

    const std::string euro = "\xE2\x82\xAC 5";
    // The length byte sits after the header, the record type and the four id bytes: 17 + 1 + 4 =
    // 22. The euro sign takes three bytes, so this text of three characters has length 5.
    EXPECT_EQ(ToHex(std::span(*WriteStringRoot(euro)).subspan(22, 1)), "05");
    // Ill-formed sequences come back as U+FFFD, as the class library decodes them.
    const Bytes broken = Header().Hex("06 01000000 04 61 C3 28 FF 0B");
    // C3 opens a two-byte sequence, but 28 cannot continue it, so C3 alone is replaced and 28
    // stays as "(". FF is never valid in UTF-8 and is replaced too.
    EXPECT_EQ(*ReadStringRoot(broken.get()), "a\xEF\xBF\xBD(\xEF\xBF\xBD");
}

TEST(GraphReader, AnObjectMapsOnceButATextOrAMemberlessObjectMayBeShared) {
    Graph graph;
    const NodeId shelf = ClassBuilder(graph, GameClass("ShelfData")).Int32("Quantity", 3).Add();
    const NodeId comparer = ClassBuilder(graph, GameClass("Comparer")).Add();
    const NodeId text = graph.Add(StringObject{"Corner"});
    {
        // What has been mapped is remembered by the reader, not the graph, so this scope keeps the
        // failure away from the reader that follows.
        GraphReader reader(graph);
        EXPECT_EQ(reader.Class(shelf, "Velmora.Brimstall.ShelfData").Int32("Quantity"), 3);
        // The second mapping does not throw: the view answers 0 instead of the stored 3, and the
        // reader keeps the error.
        EXPECT_EQ(reader.Class(shelf, "Velmora.Brimstall.ShelfData").Int32("Quantity"), 0);
        ASSERT_TRUE(reader.failed());
        EXPECT_EQ(reader.error(), "an object is held by more than one record");
    }
    GraphReader reader(graph);
    reader.Class(comparer, "Velmora.Brimstall.Comparer");
    reader.Class(comparer, "Velmora.Brimstall.Comparer");
    EXPECT_FALSE(reader.failed());

    // A short text may be copied very often, a long one only until the budget is spent.
    const auto holder = [&](NodeId held) {
        auto layout = std::make_shared<ClassLayout>();
        layout->type = GameClass("Holder");
        layout->memberNames = {"Name"};
        layout->memberTypes = {MemberType::String()};
        return graph.Add(ClassObject{layout, {Ref{held}}, false});
    };
    std::vector<NodeId> holders;
    for (int i = 0; i < 1000; ++i) holders.push_back(holder(text));
    // The size is derived from the budget: six copies come to one and a half budgets, and even
    // five exceed it, so the test does not depend on whether the first copy is charged.
    const NodeId longText = graph.Add(StringObject{std::pmr::string(GraphReader::kRepeatedTextBudget / 4, 'x')});
    for (int i = 0; i < 6; ++i) holders.push_back(holder(longText));
    GraphReader texts(graph);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(texts.Class(holders[i], "Velmora.Brimstall.Holder").String("Name"), "Corner");
    EXPECT_FALSE(texts.failed());
    // Holders 1000 to 1005 share the long text. Which of these calls fails is left open; only the
    // error the reader keeps is checked.
    for (int i = 1000; i < 1006; ++i) texts.Class(holders[i], "Velmora.Brimstall.Holder").String("Name");
    ASSERT_TRUE(texts.failed());
    EXPECT_EQ(texts.error(), "shared texts are repeated too often");
}

} // namespace
} // namespace platform::nrbf
