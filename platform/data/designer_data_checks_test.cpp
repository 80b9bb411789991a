/*
 * Runs one table of faulty scenes through the loader and checks three things for each: whether the
 * scene loads, which messages it logs and what values the game holds afterwards. Gauge supplies a
 * field for each kind of refusal, and its defaults show whether a refused value left the field
 * alone. The table is turned into one test per scene, each with its own world, so the error and
 * warning counts start from zero. To add a case, add a fixture file under scenes/Checks and an
 * entry in kCases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/core/type_builder.h"
#include "platform/testing/headless_world.h"

namespace platform {

enum class GaugeKind { Dial, Needle, Digits };

template <>
struct EnumNames<GaugeKind> {
    // Listed in the order of the enumerators. The three names match the range "0 to 2" that the
    // EnumOutside case expects in its message.
    static constexpr std::array<std::string_view, 3> names{"Dial", "Needle", "Digits"};
};

namespace {

struct Hours {
    int hour = 9;
    int minute = 0;
    template <class T>
    static void Describe(T& type) {
        type.Field("hour", &Hours::hour).Field("minute", &Hours::minute);
    }
};

// The defaults differ from zero where a refusal is tested on a number: if a refused count were
// stored as 0 instead of being skipped, the check for 7 would catch it.
class Gauge : public Component {
public:
    int count = 7;
    std::uint8_t shade = 10;
    int price = 100;
    GaugeKind kind = GaugeKind::Needle;
    std::string label = "unset";
    Hours opening;
    std::vector<int> readings;
    Handle<Gauge> next;

    template <class T>
    static void Describe(T& type) {
        // Single allows one Gauge per object, which the SecondSingle case relies on; kNotNegative
        // on price is what makes -5 a refused value.
        type.Single()
            .Field("count", &Gauge::count)
            .Field("shade", &Gauge::shade)
            .Field("price", &Gauge::price, kNotNegative)
            .Field("kind", &Gauge::kind)
            .Field("label", &Gauge::label)
            .Field("opening", &Gauge::opening)
            .Field("readings", &Gauge::readings)
            .Field("next", &Gauge::next);
    }
};
BRIM_REGISTER_TYPE(Gauge);

// One case: a fixture scene, the messages it must give (file, object path, field and why), and
// what the game holds after it.
struct Case {
    std::string scene;
    // Also selects the log level of the messages: warnings when the scene loads, errors when it
    // does not.
    bool loads;
    std::vector<std::string> messages;
    // Null for scenes that do not load, as there is no content to inspect; it is called only when
    // `loads` is true.
    std::function<void(World&)> holds;
};

// `path` is relative to the "Store" root. A missing store, object or component gives null at the
// step where it is missing.
Gauge* At(World& world, const std::string& path) {
    GameObject* store = world.Find("Store");
    Transform* found = store ? store->transform().Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<Gauge>() : nullptr;
}

// When the gauge is missing, the expectation records a failure and a default Gauge stands in, so
// the caller's checks can go on without dereferencing null.
Gauge& Register(World& world) {
    Gauge* gauge = At(world, "Counter/Register");
    EXPECT_NE(gauge, nullptr);
    static Gauge none;
    return gauge ? *gauge : none;
}

// Must stay above kCases: both are initialised at run time in the order they are written, and the
// table builds its messages from this string.
const std::string kRegister = "object 'Store/Counter/Register', field ";

const std::vector<Case> kCases{
    {"NonTextName", true,
     {"scenes/Checks/NonTextName.json, object 'Store/Counter/GameObject', field 'name': expected a text, found a number; the "
      "object is named 'GameObject'"},
     [](World& w) {
         // Stops this check before the next line would dereference a null gauge.
         ASSERT_NE(At(w, "Counter/GameObject"), nullptr);
         EXPECT_EQ(At(w, "Counter/GameObject")->count, 1) << "the rest of the object loads";
     }},
    {"WrongType", true,
     {"scenes/Checks/WrongType.json, " + kRegister + "'Gauge.count': expected a whole number, found a text"},
     [](World& w) {
         // The default 7 remains because the text was refused, while the label in the same
         // component is still read.
         EXPECT_EQ(Register(w).count, 7);
         EXPECT_EQ(Register(w).label, "kept");
     }},
    {"NestedWrongType", true,
     {"scenes/Checks/NestedWrongType.json, " + kRegister + "'Gauge.opening.hour': expected a whole number, found a text",
      "scenes/Checks/NestedWrongType.json, " + kRegister + "'Gauge.readings[1]': expected a whole number, found a text"},
     [](World& w) {
         // Refusal works per nested field: the hour keeps its default 9 and the minute from the
         // file, 5, is taken.
         EXPECT_EQ(Register(w).opening.hour, 9);
         EXPECT_EQ(Register(w).opening.minute, 5);
         // A refused element keeps its place as 0, so the later ones do not shift: 3 stays at
         // index 2.
         EXPECT_EQ(Register(w).readings, (std::vector<int>{1, 0, 3}));
     }},
    {"NegativePrice", true,
     {"scenes/Checks/NegativePrice.json, " + kRegister + "'Gauge.price': -5 is refused: it must be 0 or more"},
     [](World& w) { EXPECT_EQ(Register(w).price, 100); }},
    {"EnumOutside", true,
     {"scenes/Checks/EnumOutside.json, " + kRegister + "'Gauge.kind': 3 is not a value of this field; it holds 0 to 2"},
     [](World& w) { EXPECT_EQ(Register(w).kind, GaugeKind::Needle); }},
    {"TooLargeForInt", true,
     {"scenes/Checks/TooLargeForInt.json, " + kRegister +
      "'Gauge.count': 3000000000.0 does not fit this field, which holds -2147483648 to 2147483647"},
     [](World& w) { EXPECT_EQ(Register(w).count, 7); }},
    {"TooLargeForByte", true,
     {"scenes/Checks/TooLargeForByte.json, " + kRegister + "'Gauge.shade': 300 does not fit this field, which holds 0 to 255"},
     [](World& w) { EXPECT_EQ(Register(w).shade, 10); }},
    {"RepeatedKey", true,
     {"scenes/Checks/RepeatedKey.json, " + kRegister +
      "'Gauge.count': 'count' is given more than once in one object; none of its values is used"},
     [](World& w) {
         // Neither the first nor the last of the repeated values wins; the default remains.
         EXPECT_EQ(Register(w).count, 7);
         EXPECT_EQ(Register(w).label, "kept");
     }},
    {"RepeatedName", true,
     {"scenes/Checks/RepeatedName.json, object 'Store/Counter/Register', field 'name': another object at this path has the "
      "same name; references and look-ups by name find the first"},
     [](World& w) {
         EXPECT_EQ(Register(w).label, "first");
         ASSERT_NE(At(w, "Counter/Drawer"), nullptr);
         // References in the data and look-ups in code must agree on which of two equal names is
         // meant.
         EXPECT_EQ(At(w, "Counter/Drawer")->next.get(), &Register(w)) << "the reference finds the first, as look-ups do";
     }},
    {"SecondSingle", true,
     {"scenes/Checks/SecondSingle.json, " + kRegister + "'Gauge': a second Gauge is left out: an object has one at most"},
     [](World& w) {
         // The first Gauge in the file is the one that stays; its count is 1, not the default 7.
         EXPECT_EQ(Register(w).count, 1);
         EXPECT_EQ(Register(w).gameObject().GetComponents<Gauge>().size(), 1u);
     }},
    {"TooDeep", true,
     {"scenes/Checks/TooDeep.json, " + kRegister +
      "'Gauge.readings': 'readings' holds values nested more than 64 levels deep; it is left out"},
     [](World& w) {
         // Only the field that is nested too deeply is dropped. When the whole file is too deep,
         // as in the next case, the scene does not load at all.
         EXPECT_TRUE(Register(w).readings.empty());
         EXPECT_EQ(Register(w).count, 1);
     }},
    {"TooDeepWhole", false, {"scenes/Checks/TooDeepWhole.json nests more than 64 levels deep"}, nullptr},
    {"Unfinished", false, {"scenes/Checks/Unfinished.json is not valid JSON (line 1, column 31)"}, nullptr},
};

struct DesignerDataChecks : ::testing::TestWithParam<Case> {
    void SetUp() override { world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/data/testdata"); }
    testing::HeadlessWorld world;
};

TEST_P(DesignerDataChecks, NameTheFileObjectAndFieldAndRefuseTheValue) {
    const Case& c = GetParam();
    EXPECT_EQ(world.LoadScene("Checks/" + c.scene), c.loads);
    const DataLibrary& library = *DataLibrary::Of(world.world());
    std::string logged;
    // Collected so that a failed expectation can show what was logged instead of the expected
    // message.
    for (const LogEntry& e : world.log().entries()) logged += std::string(LevelName(e.level)) + ": " + e.text + "\n";
    for (const std::string& message : c.messages) {
        const LogLevel level = c.loads ? LogLevel::Warning : LogLevel::Error;
        EXPECT_TRUE(world.log().Contains(level, message)) << message << "\nlogged:\n" << logged;
    }
    if (c.loads) {
        EXPECT_EQ(library.errorCount(), 0) << logged;
        // Requires exactly as many warnings as the case lists, so an extra one fails the test too:
        // NestedWrongType names two messages and the count must be 2.
        EXPECT_EQ(library.warningCount(), static_cast<int>(c.messages.size())) << logged;
        // Has to stay inside this branch, since calling an empty std::function throws.
        c.holds(world.world());
    }
}

// The scene name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores. That is why the "Checks/" folder is added in the test body and not in the table.
INSTANTIATE_TEST_SUITE_P(Cases, DesignerDataChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.scene; });

} // namespace
} // namespace platform
