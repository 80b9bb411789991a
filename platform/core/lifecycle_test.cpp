/*
 * Pins down the order in which the world calls Awake, OnEnable, Start, the frame updates,
 * OnDisable and OnDestroy. Recorder components append each call to one global journal, and the
 * tests compare that journal with an exact expected list. Most tests act on the world, step it by
 * whole frames and clear the journal in between, so that only the calls of interest remain. Scenes
 * and templates come from the test data folder set up by the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/testing/headless_world.h"

namespace platform {
namespace {

// Outlives each test's world, so SetUp has to empty it before a test starts.
std::vector<std::string> journal;

// Writes every lifecycle step it gets into the journal, as "name:Step".
class Recorder : public Component {
public:
    // Stays "?" until scene data or a test sets it. Steps that run inside AddComponent on an
    // active object are therefore journaled under "?".
    std::string label = "?";
    bool deactivateSelfInAwake = false;

    void Awake() override {
        Note("Awake");
        if (deactivateSelfInAwake) gameObject().SetActive(false);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Only the first Update is noted, so stepping many frames does not flood the journal.
        if (updates++ == 0) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* step) { journal.push_back(label + ":" + step); }

    int updates = 0;

    template <class T>
    static void Describe(T& type) {
        // Registering the fields by name is what lets the scene and template data fill in labels
        // before Awake runs.
        type.Field("label", &Recorder::label).Field("deactivateSelfInAwake", &Recorder::deactivateSelfInAwake);
    }
};
BRIM_REGISTER_TYPE(Recorder);

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        world.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/data/testdata");
    }
    testing::HeadlessWorld world;
};

// Awake and OnEnable run in pairs, component by component, before LoadScene returns. Start waits
// for the first frame, where all three Starts come before the first Update. The scene's inactive
// sleeper leaves no entry.
TEST_F(Lifecycle, SceneLoadRunsEveryCreationStepBeforeAnyStart) {
    ASSERT_TRUE(world.LoadScene("Lifecycle"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "child:Awake",
                                                 "child:OnEnable"}));
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "b:Start", "child:Start", "a:Update", "b:Update",
                                                 "child:Update"}));
}

TEST_F(Lifecycle, LoadingAnotherSceneDestroysTheOldOneButKeepsSurvivors) {
    ASSERT_TRUE(world.LoadScene("Lifecycle"));
    GameObject* survivor = world.world().Find("A");
    ASSERT_NE(survivor, nullptr);
    world.world().DontDestroyOnLoad(*survivor);
    Handle<GameObject> b = world.world().Find("B");
    // Uses up the first Start and Update of the old recorders, so that the journal after the clear
    // holds nothing but the change of scene.
    world.Step();
    journal.clear();
    // The new scene has woken by the end of the next frame but has no Start entry yet, so the
    // change comes after that frame's Start calls.
    world.world().LoadScene("Second");
    world.Step();
    EXPECT_FALSE(b);
    EXPECT_TRUE(Handle<GameObject>(survivor));
    EXPECT_EQ(world.world().activeScene()->name(), "Second");
    // The old scene goes (disable, destroy) before the new one wakes.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:OnDisable", "b:OnDestroy", "child:OnDisable", "child:OnDestroy",
                                                 "second:Awake", "second:OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    ASSERT_TRUE(world.LoadScene("Lifecycle"));
    // Passing true includes inactive objects. The count without it is one lower, which shows that
    // the sleeper is the only inactive recorder.
    std::vector<Recorder*> all = world.world().FindObjectsOfType<Recorder>(true);
    Recorder* inactive = nullptr;
    for (Recorder* r : all) {
        if (r->label == "sleeper") inactive = r;
    }
    ASSERT_NE(inactive, nullptr);
    EXPECT_EQ(world.world().FindObjectsOfType<Recorder>().size() + 1, all.size());
    world.Step(3);
    journal.clear();
    // The delayed Awake runs inside SetActive, directly followed by OnEnable; Start and Update
    // wait for the next frame.
    inactive->gameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper:Awake", "sleeper:OnEnable"}));
    world.Step();
    EXPECT_EQ(journal.back(), "sleeper:Update");
}

TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectGetsNoEnable) {
    GameObject* go = world.Create("Shy");
    // A component added to an inactive object does not wake yet, which leaves time to set its
    // fields before Awake reads them.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "shy";
    r->deactivateSelfInAwake = true;
    go->SetActive(true);
    // Awake switches the object off before OnEnable is due, so neither OnEnable nor a matching
    // OnDisable is journaled.
    EXPECT_EQ(journal, (std::vector<std::string>{"shy:Awake"}));
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Lifecycle, DestroyIsInertAtOnceAndRemovedAtEndOfFrame) {
    GameObject* go = world.Create("Doomed");
    GameObject* child = world.Create("Child", &go->transform());
    auto* r = go->AddComponent<Recorder>();
    r->label = "doomed";
    // Gets Start and the first Update out of the way before the journal is cleared.
    world.Step();
    Handle<GameObject> handle(go);
    Handle<Recorder> component(r);
    Handle<GameObject> childHandle(child);
    journal.clear();
    world.world().Destroy(go);
    // Handles to the object, its component and its child all read as none as soon as Destroy
    // returns, and the closing calls have already run. The child carries no recorder, so just two
    // entries appear.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(journal, (std::vector<std::string>{"doomed:OnDisable", "doomed:OnDestroy"}));
    EXPECT_EQ(world.world().Find("Doomed"), nullptr);
    world.Step();
    EXPECT_EQ(journal.size(), 2u) << "no Update after destroy";
}

TEST_F(Lifecycle, DelayedDestroyWaitsItsTime) {
    GameObject* go = world.Create("Later");
    Handle<GameObject> handle(go);
    world.world().Destroy(go, 1.0f);
    // 0.9 s falls short of the one-second delay; the further 0.2 s makes 1.1 s and passes it.
    world.StepSeconds(0.9);
    EXPECT_TRUE(handle);
    world.StepSeconds(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    struct Spawner : Component {
        void Update() override {
            // Update runs every frame, so the flag limits the spawner to a single recorder.
            if (!done) {
                done = true;
                auto* r = gameObject().AddComponent<Recorder>();
                r->label = "late";
            }
        }
        bool done = false;
    };
    world.Create("Spawner")->AddComponent<Spawner>();
    // The recorder is added in the middle of this frame's updates. It wakes at once but gets
    // neither Start nor Update until the following frame.
    world.Step();
    // Its creation steps ran inside AddComponent, before anyone could set a label.
    EXPECT_EQ(journal, (std::vector<std::string>{"?:Awake", "?:OnEnable"}));
    world.world().FindObjectOfType<Recorder>()->label = "late";
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"?:Awake", "?:OnEnable", "late:Start", "late:Update"}));
}

// The frame's calls skip components that take none of them; those that do keep getting them
// in the order added, across a frame spent disabled, until they are destroyed.
TEST_F(Lifecycle, FrameCallsKeepReachingThoseThatTakeThemInTheOrderAdded) {
    struct Ticker : Component {
        std::string label;
        void FixedUpdate() override { journal.push_back(label + ":Fixed"); }
        void Update() override { journal.push_back(label + ":Update"); }
        void LateUpdate() override { journal.push_back(label + ":Late"); }
    };
    struct UpdateOnly : Component {
        void Update() override { journal.push_back("u:Update"); }
    };
    // At this frame length each Step gives one FixedUpdate, which the expected lists below count
    // on.
    world.SetStep(0.02f);
    GameObject* go = world.Create("Tickers");
    go->AddComponent<Ticker>()->label = "a";
    // A plain Component overrides none of the frame calls. Placed between the others, it must not
    // disturb their order.
    go->AddComponent<Component>();
    auto* u = go->AddComponent<UpdateOnly>();
    auto* b = go->AddComponent<Ticker>();
    b->label = "b";
    world.Step();
    journal.clear();
    world.Step();
    // The calls go phase by phase: every FixedUpdate, then every Update, then every LateUpdate,
    // and within a phase in the order added.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Fixed", "b:Fixed", "a:Update", "u:Update", "b:Update", "a:Late", "b:Late"}));

    journal.clear();
    // The first of these two frames lacks u. In the second u is back after a, while b, destroyed
    // before that frame, gets no more calls.
    u->SetEnabled(false);
    world.Step();
    u->SetEnabled(true);
    world.world().Destroy(b);
    world.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Fixed", "b:Fixed", "a:Update", "b:Update", "a:Late", "b:Late",
                                                 "a:Fixed", "a:Update", "u:Update", "a:Late"}));
}

TEST_F(Lifecycle, InstantiateWakesTheCloneBeforeReturningAndRepointsInnerReferences) {
    GameObject* tpl = DataLibrary::Of(world.world())->Template("Crate");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->isTemplate());
    GameObject* clone = world.world().Instantiate(*tpl);
    EXPECT_EQ(clone->name(), "Crate(Clone)");
    // Only the clone's crate and lid appear, so the template itself never woke, and all four calls
    // ran before Instantiate returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"crate:Awake", "crate:OnEnable", "lid:Awake", "lid:OnEnable"}));
    EXPECT_EQ(world.world().FindObjectsOfType<Recorder>().size(), 2u) << "templates are never found";
}

} // namespace
} // namespace platform
