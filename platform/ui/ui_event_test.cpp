/*
 * Checks how buttons, sliders and toggles raise their events in a headless world. A probe
 * component records each operation called on it as a line of text, so one comparison covers which
 * listeners ran, with what argument and in what order. Listeners are either built by Bound, as
 * scene data would give them, or added as lambdas.
 */
#include <gtest/gtest.h>

#include "platform/core/type_builder.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

// The target of the scene-bound listeners. Its operations cover a whole-number, a text, a number
// and an empty argument list, and each leaves its name and value in `calls`.
class UiProbe : public Component {
public:
    std::vector<std::string> calls;
    void Draw(int cents) { calls.push_back("Draw " + std::to_string(cents)); }
    void Append(std::string key) { calls.push_back("Append " + key); }
    void Volume(float level) { calls.push_back("Volume " + std::to_string(level)); }
    void Ping() { calls.push_back("Ping"); }

    template <class T>
    static void Describe(T& type) {
        // Listeners look operations up by these names, so they must match the strings the tests
        // pass to Bound.
        type.Operation("Draw", &UiProbe::Draw).Operation("Append", &UiProbe::Append).Operation("Volume", &UiProbe::Volume).Operation("Ping", &UiProbe::Ping);
    }
};
BRIM_REGISTER_TYPE(UiProbe);

// Builds a listener the way scene data describes one: the target is the game object, and the
// component and operation are given by name. Without an argument the value stays empty, which
// suits operations that take none and listeners that pass on the event's value.
PersistentListener Bound(UiProbe& probe, std::string operation, OperationArgKind kind, OperationArg argument = {}) {
    PersistentListener listener;
    listener.target = &probe.gameObject();
    listener.component = "UiProbe";
    listener.operation = std::move(operation);
    listener.kind = kind;
    listener.argument = std::move(argument);
    return listener;
}

// The members are initialized in the order they are declared, and the later ones need the earlier:
// the canvas and the probe are made in `world`, which belongs to `headless`.
struct UiEventTest : ::testing::Test {
    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
    Canvas& canvas = testing::MakeCanvas(world);
    UiProbe& probe = *world.CreateObject("Register")->AddComponent<UiProbe>();

    template <class Control>
    Control& Make(const std::string& name, const Rect& rect) {
        GameObject& go = testing::MakeElement(world, name, canvas.transform(), rect).gameObject();
        // The image goes on before the control, giving the element a graphic for the pointer to
        // hit.
        go.AddComponent<Image>();
        return *go.AddComponent<Control>();
    }
};

TEST_F(UiEventTest, SceneBoundListenersRunFirstWithTheirArgumentsAndOutliveRemoveAll) {
    auto& button = Make<Button>("Five", {100, 100, 80, 40});
    button.onClick.persistent.push_back(Bound(probe, "Draw", OperationArgKind::Int, 500));
    button.onClick.persistent.push_back(Bound(probe, "Append", OperationArgKind::Text, std::string("7")));
    // The scene-bound listeners are expected before this one because Invoke runs the persistent
    // tier first, whatever order they were added in.
    button.onClick.AddListener([&] { probe.calls.push_back("code"); });

    ASSERT_TRUE(testing::Click(button));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Draw 500", "Append 7", "code"}));

    probe.calls.clear();
    button.onClick.RemoveAllListeners();
    // Added after the clearing, so the second click shows both that "code" is gone and that the
    // event still takes new listeners.
    button.onClick.AddListener([&] { probe.calls.push_back("rebound"); });
    testing::Click(button);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Draw 500", "Append 7", "rebound"}));

    // Here the button has two persistent listeners and one added by code, so the two counts below
    // tell the tiers apart.
    GameObject* copy = world.Instantiate(button.gameObject(), &canvas.transform());
    auto* copied = copy->GetComponent<Button>();
    EXPECT_EQ(copied->onClick.persistent.size(), 2u) << "a clone keeps the scene-bound listeners";
    EXPECT_EQ(copied->onClick.runtimeListenerCount(), 0u) << "and none added by code";
}

TEST_F(UiEventTest, ListenerWithoutArgumentTakesTheEventValue) {
    auto& slider = Make<Slider>("Volume", {100, 100, 200, 20});
    PersistentListener live = Bound(probe, "Volume", OperationArgKind::Float);
    // This listener gets the slider's new value, 0.25, while the next one keeps its own fixed 0.5.
    // Both fractions are exact in binary, so the printed six decimals can be compared as text.
    live.passesEventValue = true;
    slider.onValueChanged.persistent.push_back(live);
    slider.onValueChanged.persistent.push_back(Bound(probe, "Volume", OperationArgKind::Float, 0.5f));
    slider.SetValue(0.25f);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Volume 0.250000", "Volume 0.500000"}));
}

TEST_F(UiEventTest, ListenerOfAGoneTargetWarnsAndOthersStillRun) {
    auto& button = Make<Button>("Ping", {100, 100, 80, 40});
    auto* other = world.CreateObject("Other")->AddComponent<UiProbe>();
    button.onClick.persistent.push_back(Bound(*other, "Ping", OperationArgKind::None));
    button.onClick.persistent.push_back(Bound(probe, "Ping", OperationArgKind::None));
    // The step lets the destruction take effect before the click. The listener of the lost target
    // comes first in the list, so the second one's "Ping" proves that the run went on past it.
    world.Destroy(&other->gameObject());
    world.Step(0.02f);
    testing::Click(button);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Ping"}));
    EXPECT_TRUE(headless.log().Contains(LogLevel::Warning, "is gone"));
}

TEST_F(UiEventTest, SliderTellsOnlyOfChanges) {
    auto& slider = Make<Slider>("Amount", {100, 100, 200, 20});
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // With whole numbers 3.4 becomes 3, which is the first event. The silent change to 5 raises
    // none, and setting 5 again is no change, so just 3 and 10 are seen.
    slider.SetValue(3.4f);
    slider.SetValue(3.2f);  // still 3
    slider.SetValue(25);    // clamped to 10
    slider.SetValue(10);
    slider.SetValueWithoutNotify(5);
    slider.SetValue(5);
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
    EXPECT_EQ(slider.value(), 5);

    // No setter runs here: reading the value is enough to find it inside the new range, 4 instead
    // of 5.
    slider.maxValue = 4;
    EXPECT_EQ(slider.value(), 4) << "the value stays inside a range changed later";
}

TEST_F(UiEventTest, SliderFollowsThePointerAndMovesItsFill) {
    auto& slider = Make<Slider>("Music", {100, 100, 200, 20});
    RectTransform& fill = testing::MakeElement(world, "Fill", slider.transform(), {0, 0, 0, 20});
    slider.fillRect = &fill;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The slider spans x 100 to 300, so x 150 gives 50 / 200 = 0.25 and x 250 gives 0.75. At x 400
    // the pointer is outside, but the drag goes on and the value stops at 1.
    testing::MovePointer(world, {150, 110}, true);  // a quarter along
    testing::MovePointer(world, {250, 110}, true);
    testing::MovePointer(world, {400, 110}, true);  // past the end
    // Releasing at the same place changes nothing, so no fourth event is expected.
    testing::MovePointer(world, {400, 110}, false);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(fill.anchorMax.x, 1.0f);

    slider.interactable = false;
    testing::TapAt(world, {150, 110});
    EXPECT_EQ(slider.value(), 1.0f) << "a slider that cannot respond ignores the pointer";
}

TEST_F(UiEventTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto& group = *world.CreateObject("Tabs")->AddComponent<ToggleGroup>();
    auto& first = Make<Toggle>("First", {0, 0, 50, 50});
    auto& second = Make<Toggle>("Second", {100, 0, 50, 50});
    // Toggles start on, and a group without allowSwitchOff refuses even a silent switch-off, so
    // this has to come before SetGroup.
    second.SetIsOnWithoutNotify(false);
    first.SetGroup(&group);
    second.SetGroup(&group);
    std::vector<std::string> seen;
    first.onValueChanged.AddListener([&](bool on) { seen.push_back(std::string("first ") + (on ? "on" : "off")); });
    second.onValueChanged.AddListener([&](bool on) { seen.push_back(std::string("second ") + (on ? "on" : "off")); });

    testing::Click(second);
    // The group switches the first toggle off before the second reports its own change, hence this
    // order.
    EXPECT_EQ(seen, (std::vector<std::string>{"first off", "second on"}));
    seen.clear();
    // The middle of the second toggle, which covers x 100 to 150 and y 0 to 50.
    testing::TapAt(world, {125, 25});
    EXPECT_TRUE(second.isOn()) << "the group's last toggle on stays on";
    EXPECT_TRUE(seen.empty());

    group.allowSwitchOff = true;
    testing::TapAt(world, {125, 25});
    EXPECT_EQ(seen, (std::vector<std::string>{"second off"}));
}

} // namespace
} // namespace platform
