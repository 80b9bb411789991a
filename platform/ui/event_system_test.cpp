/*
 * Plays pointer input into a headless world and compares the calls that reach the UI with an
 * expected sequence. The fixture places a button at x 100 to 300, y 100 to 200, with an icon over
 * part of it and a label over all of it that ignores the pointer; the button and its click
 * listener write to one shared log. Cases move or tap the pointer with the testing helpers, whose
 * last MovePointer argument says whether it is held, or call Raycast directly. The log keeps
 * growing within a case, so it is cleared wherever a new sequence begins.
 */
#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/core/input.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/linear_layout_group.h"
#include "platform/ui/on_screen_look_area.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

// Writes down what the pointer does to it.
class RecordingButton : public Button {
public:
    // Must be set before the first pointer event, because the overrides write through it
    // unchecked; the fixture's constructor does so right after adding the component.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData& p) override {
        // The base class runs first, so the recorder stays a working button: isPointerDown and the
        // click depend on that.
        Button::OnPointerDown(p);
        log->push_back("down");
    }
    void OnPointerUp(const PointerEventData& p) override {
        Button::OnPointerUp(p);
        log->push_back("up");
    }
    void OnPointerExit(const PointerEventData& p) override {
        Button::OnPointerExit(p);
        log->push_back("exit");
    }
};

struct EventSystemTest : ::testing::Test {
    // Runs after all members exist, so shop and icon can be used here although they are declared
    // further down.
    EventSystemTest() {
        shop.AddComponent<RecordingButton>()->log = &events;
        button().onClick.AddListener([this] { events.push_back("click"); });
        icon.AddComponent<Image>();
        auto* label = Element("Label", shop, {0, 0, 200, 100}).AddComponent<Text>();
        label->raycastTarget = false;
    }
    GameObject& Element(const std::string& name, GameObject& parent, const Rect& rect) {
        return testing::MakeElement(world, name, parent.transform(), rect).gameObject();
    }
    RecordingButton& button() { return *shop.GetComponent<RecordingButton>(); }
    // Moves the pointer there unpressed before asking, so the answer belongs to this point and not
    // to one cached earlier in the frame.
    bool Over(Vector2 point) {
        testing::MovePointer(world, point, false);
        return EventSystem::Of(world).IsPointerOverGameObject();
    }

    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
    Canvas& canvas = testing::MakeCanvas(world);
    std::vector<std::string> events;
    // A button without a graphic of its own, its icon a child image.
    GameObject& shop = Element("Shop", canvas.gameObject(), {100, 100, 200, 100});
    GameObject& icon = Element("Icon", shop, {20, 20, 60, 60});
};

TEST_F(EventSystemTest, PressOnAChildImageGoesToTheButtonAbove) {
    // On screen the icon covers 120 to 180 both ways. The point (250, 150) lies inside the button
    // but beside the icon, where only the label is.
    EXPECT_EQ(EventSystem::Of(world).Raycast({150, 150}), &icon);
    EXPECT_EQ(EventSystem::Of(world).Raycast({250, 150}), nullptr) << "the label is no raycast target";
    testing::TapAt(world, {150, 150});
    // The hit is the icon, which handles nothing, so the calls climb to its parent, the button.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(Over({150, 150}));
    EXPECT_FALSE(Over({250, 150}));

    icon.SetActive(false);
    EXPECT_EQ(EventSystem::Of(world).Raycast({150, 150}), nullptr) << "inactive elements catch nothing";
}

TEST_F(EventSystemTest, ExitingAHeldButtonCancelsTheClickAndReleasingInsideClicks) {
    testing::MovePointer(world, {150, 150}, true);
    EXPECT_TRUE(button().isPointerDown());
    testing::MovePointer(world, {500, 500}, true);
    testing::MovePointer(world, {500, 500}, false);
    // The up still reaches the button although the pointer has left, because it goes to whoever
    // took the press.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "exit", "up"})) << "released outside: no click";

    events.clear();
    testing::MovePointer(world, {150, 150}, true);
    testing::MovePointer(world, {500, 500}, true);
    testing::MovePointer(world, {160, 150}, true);
    testing::MovePointer(world, {160, 150}, false);
    // Leaving does not end the press. The click depends only on where the press began and where it
    // ends, and coming back adds no second down.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "exit", "up", "click"})) << "back inside before the release";

    events.clear();
    // The pointer was still over the button from the previous sequence, so this move causes the
    // one exit in the log. The press itself starts on empty screen and has no click target.
    testing::MovePointer(world, {500, 500}, true);
    testing::MovePointer(world, {150, 150}, true);
    testing::MovePointer(world, {150, 150}, false);
    EXPECT_EQ(events, (std::vector<std::string>{"exit"})) << "a press that began elsewhere is not this button's";
}

TEST_F(EventSystemTest, CanvasGroupsLetThePointerThroughOrLockTheControls) {
    // Created after the shop under the same canvas, so it lies over the whole button.
    GameObject& fader = Element("Fader", canvas.gameObject(), {0, 0, 800, 600});
    fader.AddComponent<Image>()->color = Color::Clear();
    auto* group = fader.AddComponent<CanvasGroup>();
    testing::TapAt(world, {150, 150});
    // The search for a handler climbs from the fader to the canvas and does not look at siblings
    // beneath, so the button hears nothing.
    EXPECT_TRUE(events.empty()) << "a transparent overlay still catches the pointer";
    EXPECT_TRUE(Over({700, 500}));

    group->blocksRaycasts = false;
    EXPECT_FALSE(Over({700, 500}));
    testing::TapAt(world, {150, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"})) << "through the overlay to the button";

    events.clear();
    auto* lock = shop.AddComponent<CanvasGroup>();
    // Unlike blocksRaycasts, this leaves the element under the pointer, so it still catches
    // presses and keeps them from what lies behind.
    lock->interactable = false;
    testing::TapAt(world, {150, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"})) << "a locked button takes the press but does not click";
    EXPECT_TRUE(Over({150, 150}));
}

// The world's pointer, as the game reads it in its frame.
class WorldPresses : public Component {
public:
    // Reads the same input a game script would, so a press the UI has taken must not show up in
    // any of the three counters.
    void Update() override {
        if (Input::GetMouseButtonDown(0)) downs.push_back(Input::mousePosition());
        if (Input::GetMouseButton(0)) ++heldFrames;
        if (Input::GetMouseButtonUp(0)) ++ups;
    }
    std::vector<Vector2> downs;
    int heldFrames = 0;
    int ups = 0;
};

TEST_F(EventSystemTest, APressOnThePanelsIsTheUisAndOneOnTheLookPadOrBesideTheUiIsTheWorlds) {
    auto* presses = world.CreateObject("Probe")->AddComponent<WorldPresses>();
    // A look pad over the lower half, under the button and its icon.
    GameObject& pad = Element("Look Pad", canvas.gameObject(), {0, 0, 800, 300});
    pad.AddComponent<Image>();
    pad.AddComponent<OnScreenLookArea>();
    // Drawn first and therefore lowest. Left as the last sibling, it would cover the button and
    // take the tap at (150, 150).
    pad.transform().SetAsFirstSibling();
    // Has no look area itself but sits inside the pad, so the search through the parents finds one
    // and the press stays with the world.
    Element("Caption", pad, {400, 0, 100, 100}).AddComponent<Image>();
    Element("Panel", canvas.gameObject(), {500, 400, 200, 150}).AddComponent<Image>();

    // In order: the button's icon, the panel, the bare pad, the caption on the pad, and empty
    // screen. The first two belong to the UI.
    for (const Vector2 point : {Vector2(150, 150), Vector2(600, 450), Vector2(600, 200), Vector2(450, 50), Vector2(100, 500)})
        testing::TapAt(world, point);
    EXPECT_EQ(presses->downs, (std::vector<Vector2>{{600, 200}, {450, 50}, {100, 500}}))
        << "the button's icon and the panel take their presses; the pad, what it holds and the bare screen do not";
    // Of five taps only three count here as well: a taken press hides its held frame and its
    // release, not just its start.
    EXPECT_EQ(presses->ups, 3);
    EXPECT_EQ(presses->heldFrames, 3);
}

TEST_F(EventSystemTest, LaterCanvasesAndLaterSiblingsAreOnTop) {
    Canvas& below = testing::MakeCanvas(world, "Below");
    below.sortingOrder = -1;
    Element("Backdrop", below.gameObject(), {0, 0, 800, 600}).AddComponent<Image>();
    // The backdrop fills the screen and was made later, but its canvas sorts lower, so the icon
    // stays on top.
    EXPECT_EQ(EventSystem::Of(world).Raycast({150, 150}), &icon);

    Canvas& above = testing::MakeCanvas(world, "Popup");
    above.sortingOrder = 5;
    GameObject& popup = Element("Dialog", above.gameObject(), {0, 0, 800, 600});
    popup.AddComponent<Image>();
    EXPECT_EQ(EventSystem::Of(world).Raycast({150, 150}), &popup);
    above.SetEnabled(false);
    // Covers 140 to 160 both ways, just around the tested point. It follows the shop in the tree
    // and so lies above the shop's children too.
    GameObject& sibling = Element("Cover", canvas.gameObject(), {140, 140, 20, 20});
    sibling.AddComponent<Image>();
    EXPECT_EQ(EventSystem::Of(world).Raycast({150, 150}), &sibling);
}

TEST_F(EventSystemTest, ACanvasReorderedHiddenOrPutInsideAnotherStopsBeingOnTop) {
    Canvas& below = testing::MakeCanvas(world, "Below");
    below.sortingOrder = -1;
    Element("Backdrop", below.gameObject(), {0, 0, 800, 600}).AddComponent<Image>();
    Canvas& above = testing::MakeCanvas(world, "Popup");
    above.sortingOrder = 5;
    GameObject& popup = Element("Dialog", above.gameObject(), {0, 0, 800, 600});
    popup.AddComponent<Image>();
    // Hides the fixture's log of the same name for the rest of this case. The Raycast calls run
    // with no frame in between, so each change to a canvas has to count at once.
    EventSystem& events = EventSystem::Of(world);
    ASSERT_EQ(events.Raycast({150, 150}), &popup);

    above.sortingOrder = -2;
    EXPECT_EQ(events.Raycast({150, 150}), &icon) << "sorted under the HUD";
    above.sortingOrder = 5;
    EXPECT_EQ(events.Raycast({150, 150}), &popup);
    above.gameObject().SetActive(false);
    EXPECT_EQ(events.Raycast({150, 150}), &icon) << "hidden";
    above.gameObject().SetActive(true);
    EXPECT_EQ(events.Raycast({150, 150}), &popup);
    // As a nested canvas it no longer sorts by its own order of 5 but goes where its parent goes,
    // at -1.
    above.transform().SetParent(&below.transform());
    EXPECT_EQ(events.Raycast({150, 150}), &icon) << "drawn with the canvas it is in, under the HUD";
}

TEST_F(EventSystemTest, ADragInsideAScrollViewTakesThePressFromTheButton) {
    // Sits on the canvas, above the button in the tree: the press finds the button first, while
    // the drag finds the scroll view.
    auto* scroll = canvas.gameObject().AddComponent<ScrollRect>();
    scroll->content = shop.GetComponent<RectTransform>();
    scroll->movementType = ScrollMovement::Unrestricted;
    testing::MovePointer(world, {150, 150}, true);
    // 25 pixels is past the default threshold of 10, so the drag begins in this frame and the
    // button gets its up now, before the real release.
    testing::MovePointer(world, {150, 175}, true);
    testing::MovePointer(world, {150, 175}, false);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"})) << "released over the button, but no click";
    // The content moves by the full 25 pixels, from 100 to 125, including those spent reaching the
    // threshold.
    EXPECT_EQ(shop.GetComponent<RectTransform>()->anchoredPosition, Vector2(100, 125)) << "the content follows the finger";
}

TEST_F(EventSystemTest, APressAnswersWhereTheSameFramesLayoutPutTheWidget) {
    // A price label and a buy button in a row: the button sits wherever the label's text ends.
    GameObject& row = Element("Row", canvas.gameObject(), {0, 400, 800, 100});
    auto* group = row.AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    auto* price = Element("Price", row, {0, 0, 0, 100}).AddComponent<Text>();
    price->fontSize = 20;
    price->raycastTarget = false;
    price->text = "ab";
    GameObject& buy = Element("Buy", row, {0, 0, 100, 100});
    buy.AddComponent<Image>();
    buy.AddComponent<LayoutElement>()->preferredWidth = 100;
    auto* buyButton = buy.AddComponent<Button>();
    int bought = 0;
    buyButton->onClick.AddListener([&] { ++bought; });
    // Two characters at 10 units put the button at x 20 to 120, so 60 is inside it.
    testing::TapAt(world, {60, 450});
    ASSERT_EQ(bought, 1) << "the button starts right after the short text";

    price->text = "abcdefghij";
    // Ten characters move the button to 100 to 200. No frame runs between the new text and the
    // tap, so a hit test on the previous layout would still find it at 60.
    testing::TapAt(world, {60, 450});
    EXPECT_EQ(bought, 1) << "the longer text pushed the button away in the frame of the press";
    testing::TapAt(world, {150, 450});
    EXPECT_EQ(bought, 2) << "and it answers at its new place";

    // The button now spans only 100 to 120, so 150 falls beside it.
    buy.GetComponent<LayoutElement>()->preferredWidth = 20;
    testing::TapAt(world, {150, 450});
    EXPECT_EQ(bought, 2) << "narrowed in the same frame";

    row.SetActive(false);
    // Aimed at the place the narrowed button held, so the miss comes from the row being hidden and
    // not from the position.
    testing::TapAt(world, {110, 450});
    EXPECT_EQ(bought, 2) << "a hidden row's button stops answering at once";
    EXPECT_FALSE(Over({110, 450}));
}

TEST_F(EventSystemTest, AControlThatMovesAnEarlierElementIsFollowedTheSameFrame) {
    // The handle comes before the slider in the walk: the slider moves it afterwards.
    GameObject& handle = Element("Handle", canvas.gameObject(), {0, 0, 40, 40});
    handle.AddComponent<Image>();
    auto& handleRect = *handle.GetComponent<RectTransform>();
    // Fixed to the left edge at half height, around (0, 300), well away from the tested point. Its
    // parent is the canvas, so the slider moves it across the whole screen width.
    handleRect.anchorMin = handleRect.anchorMax = {0, 0.5f};
    handleRect.pivot = {0.5f, 0.5f};
    auto* slider = Element("Volume", canvas.gameObject(), {100, 500, 200, 20}).AddComponent<Slider>();
    slider->handleRect = &handleRect;
    EventSystem& events = EventSystem::Of(world);
    testing::MovePointer(world, {400, 300}, false);
    // Makes sure the handle is not there beforehand; otherwise the later hit would prove nothing.
    ASSERT_EQ(events.pointer().hovered, nullptr);

    // Half of 800 puts the handle at x 400. The layout walk has already passed it by then, which
    // is the case LayOutAndHit keeps its second walk for.
    slider->SetValue(0.5f);
    testing::MovePointer(world, {400, 300}, false);
    EXPECT_EQ(events.pointer().hovered, &handle) << "the handle is under the pointer in the frame the slider moved it";
    EXPECT_TRUE(Over({400, 300}));
}

} // namespace
} // namespace platform
