/*
 * Checks the data library end to end against fixture files in the testdata folder: reference
 * resolution, folder listing, cloning and the messages for bad data. Flavour is a resource type
 * and Wiring a component with many kinds of reference, both registered so that the JSON can name
 * them. Each test gets a fresh headless world with the data folder attached, so caches and logs do
 * not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include "platform/core/type_builder.h"
#include "platform/data/asset.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

class Flavour : public Asset {
public:
    std::string label;
    int price = 0;

    template <class T>
    static void Describe(T& type) {
        type.Field("label", &Flavour::label).Field("price", &Flavour::price);
    }
};
BRIM_REGISTER_TYPE(Flavour);

// A plain value nested in Wiring. It is described like the others but not registered, as no JSON
// "type" has to name it.
struct Opening {
    int hour = 0;
    int minute = 0;
    template <class T>
    static void Describe(T& type) {
        type.Field("hour", &Opening::hour).Field("minute", &Opening::minute);
    }
};

// Holds references to a scene object, a component, a template, a list of objects and a resource,
// next to plain values, so one component exercises the different ways a field is filled.
class Wiring : public Component {
public:
    Handle<GameObject> target;
    Handle<Wiring> peer;
    Handle<GameObject> prefab;
    std::vector<Handle<GameObject>> list;
    Flavour* flavour = nullptr;
    Opening opening;
    Color tint;

    template <class T>
    static void Describe(T& type) {
        type.Field("target", &Wiring::target)
            .Field("peer", &Wiring::peer)
            .Field("prefab", &Wiring::prefab)
            .Field("list", &Wiring::list)
            .Field("flavour", &Wiring::flavour)
            .Field("opening", &Wiring::opening)
            .Field("tint", &Wiring::tint);
    }
};
BRIM_REGISTER_TYPE(Wiring);

struct DataLibraryTest : ::testing::Test {
    void SetUp() override { world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/data/testdata"); }
    // The named object must exist in the loaded scene, since the result of Find is used without a
    // check.
    Wiring* Named(const std::string& name) { return world.world().Find(name)->GetComponent<Wiring>(); }
    testing::HeadlessWorld world;
};

TEST_F(DataLibraryTest, ReferencesResolveToObjectsTemplatesAndResources) {
    ASSERT_TRUE(world.world().LoadSceneNow("Wired"));
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    Wiring* first = Named("First");
    Wiring* second = Named("Second");
    ASSERT_TRUE(first && second);
    // "Second" does not exist yet when the fields of "First" are read, so this passes only if
    // references are resolved after the objects have been built.
    EXPECT_EQ(first->target.get(), &second->transform().Find("Inner")->gameObject()) << "forward reference by path";
    EXPECT_EQ(second->peer.get(), first);
    ASSERT_TRUE(first->prefab);
    EXPECT_TRUE(first->prefab->isTemplate());
    EXPECT_EQ(first->list.size(), 2u);
    ASSERT_NE(first->flavour, nullptr);
    EXPECT_EQ(first->flavour->label, "Mint");
    EXPECT_EQ(first->opening.hour, 8);
    EXPECT_EQ(first->tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(second->transform().position(), Vector3(1, 0, 0));
}

TEST_F(DataLibraryTest, ResourcesLoadByFolderInAStableOrder) {
    const auto all = Resources::LoadAll<Flavour>("Things");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->path(), "Things/Lemon");
    EXPECT_EQ(all[1]->path(), "Things/Mint");
    // Compares pointers, not contents: the single load must return the very object the folder load
    // made.
    EXPECT_EQ(Resources::Load<Flavour>("Things/Mint"), all[1]) << "loaded once";
    // The ".." part is refused before any file is looked for, and the log entry checked next tells
    // this apart from a file that is merely missing.
    EXPECT_EQ(Resources::Load<Flavour>("../outside"), nullptr);
    EXPECT_TRUE(world.log().Contains("not inside the data folder"));
}

TEST_F(DataLibraryTest, TemplatesLoadByFolderNamedAfterTheirFileUnlessTheySayOtherwise) {
    const auto all = DataLibrary::Of(world.world())->TemplatesIn("Kits");
    ASSERT_EQ(all.size(), 2u);
    // The order follows the file paths, not the object names; sorted by name, "Big Saw" would come
    // before "Hammer".
    EXPECT_EQ(all[0]->name(), "Hammer");
    EXPECT_EQ(all[1]->name(), "Big Saw");
    EXPECT_TRUE(all[0]->isTemplate());
    const auto wired = Resources::LoadAllTemplates<Wiring>("Kits");
    // Both templates are loaded, but only one has a Wiring on its root, so the other is skipped.
    ASSERT_EQ(wired.size(), 1u);
    EXPECT_EQ(&wired[0]->gameObject(), all[0]) << "loaded once";
    EXPECT_TRUE(Resources::LoadAllTemplates<Wiring>("None").empty());
}

TEST_F(DataLibraryTest, ClonedReferencesInsideTheHierarchyFollowTheClone) {
    ASSERT_TRUE(world.world().LoadSceneNow("Wired"));
    Wiring* second = Named("Second");
    GameObject* copy = world.world().Instantiate(second->gameObject());
    auto* copied = copy->GetComponent<Wiring>();
    EXPECT_EQ(copied->target.get(), nullptr);
    // "First" lies outside the cloned tree, so the clone keeps pointing at the original object.
    EXPECT_EQ(copied->peer.get(), Named("First")) << "outside references stay";
    Wiring* first = Named("First");
    GameObject* firstCopy = world.world().Instantiate(first->gameObject());
    // The original's list[0] points at its own object. The clone's entry must be remapped to the
    // clone, otherwise changes made through it would reach the original.
    EXPECT_EQ(firstCopy->GetComponent<Wiring>()->list[0].get(), firstCopy) << "a self reference follows the clone";
}

TEST_F(DataLibraryTest, ErrorsNameTheFileAndTheObjectPathAndTheRestLoads) {
    // Broken parts are reported and left out, yet the load itself still returns true.
    EXPECT_TRUE(world.world().LoadSceneNow("Broken"));
    const std::vector<std::string> expected{
        "scenes/Broken.json, object 'Root/Kid', field 'NoSuchComponent': unknown component type 'NoSuchComponent'",
        "scenes/Broken.json, object 'Root', field 'Wiring.nonsense': unknown field 'nonsense' of Wiring",
        "scenes/Broken.json, object 'Root', field 'Wiring.target': no object at path 'Nowhere'",
        "scenes/Broken.json, object 'Missing': no template named 'Missing'",
    };
    // Unknown types, fields, paths and templates are errors. The text given for a position,
    // checked after the loop, is only a warning because the field can keep its earlier value.
    for (const auto& message : expected) EXPECT_TRUE(world.log().Contains(LogLevel::Error, message)) << message;
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning,
                                     "scenes/Broken.json, object 'Root', field 'position': expected an array of 3 numbers, found a text"));
    // An object without faults in the same scene must survive the errors around it.
    EXPECT_NE(world.world().Find("Fine"), nullptr);
}

TEST_F(DataLibraryTest, AMissingOrDamagedSceneFileFailsCleanly) {
    // Neither an unknown name nor an index beyond the build list may load.
    EXPECT_FALSE(world.world().LoadSceneNow("Nope"));
    EXPECT_FALSE(world.world().LoadSceneNow(99));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "not in the build list"));
    // This one fails later than the two above: the file is found and read, but parsing it fails.
    EXPECT_FALSE(world.world().LoadSceneNow("Damaged"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "is not valid JSON"));
}

} // namespace
} // namespace platform
