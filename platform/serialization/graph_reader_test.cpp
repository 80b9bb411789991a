/*
 * Tests that ClassView finds members by name whatever the order of the calls, and that each kind
 * of mismatch fails the reader with its own message. The cases share one small graph but not a
 * reader.
 */
#include "platform/serialization/graph_reader.h"

#include <gtest/gtest.h>

#include "platform/serialization/class_builder.h"
#include "platform/serialization/clr_type_names.h"

namespace platform::nrbf {
namespace {

// An object of three members, in this order: Count (int), Name (text), Total (int).
Graph Sample() {
    Graph graph;
    graph.setRoot(ClassBuilder(graph, GameClass("Sample")).Int32("Count", 3).String("Name", "x").Int32("Total", 7).Add());
    return graph;
}

TEST(GraphReader, FindsMembersInAnyOrderAndOnlyOfTheirKind) {
    const Graph graph = Sample();
    {
        GraphReader reader(graph);
        ClassView view = reader.Root(GameClass("Sample").name);
        // "Total" is found by the search at index 2, which leaves next_ at 3, past the end.
        // "Count" is then found by wrapping to index 0, and "Name" and the second "Total" are each
        // the next member, so they take the inline path.
        EXPECT_EQ(view.Int32("Total"), 7);
        EXPECT_EQ(view.Int32("Count"), 3);
        EXPECT_EQ(view.String("Name"), "x");
        EXPECT_EQ(view.Int32("Total"), 7);
        EXPECT_FALSE(reader.failed());
    }
    const struct {
        const char* name;
        void (*read)(ClassView&);
        const char* reason;
    } mismatches[] = {
        {"a member the class lacks, as long as the next", [](ClassView& v) { v.Int32("Cound"); }, "has no member Cound"},
        {"a name that only starts like a member", [](ClassView& v) { v.Int32("Coun"); }, "has no member Coun"},
        {"a text read as a number", [](ClassView& v) {
             // Moves next_ to "Name", so that the inline check meets the right name with the wrong
             // kind.
             v.Int32("Count");
             v.Int32("Name");
         }, "Name is of another kind"},
        {"a number read as a text", [](ClassView& v) { v.String("Count"); }, "Count is of another kind"},
        {"an int read as a long", [](ClassView& v) { v.Int64("Count"); }, "another primitive type"},
    };
    for (const auto& c : mismatches) {
        // A new reader for each case, since the first error sticks.
        GraphReader reader(graph);
        ClassView view = reader.Root(GameClass("Sample").name);
        c.read(view);
        ASSERT_TRUE(reader.failed()) << c.name;
        EXPECT_NE(reader.error().find(c.reason), std::string::npos) << c.name << ": " << reader.error();
    }
}

} // namespace
} // namespace platform::nrbf
