/*
 * Opens the HUD's panels one after another in the Store scene and checks where their controls lie.
 * Both tests walk the list from Panels(), and for each entry reload the scene, run its open action
 * and step the world once before measuring. The first looks for controls that overlap. The second
 * compares what is drawn before and after the opening, casts at the centre of each new element and
 * taps the largest one. The suite is repeated for each screen size listed at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/overlapping_controls.h"
#include "platform/ui/placement.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_testing.h"
#include "platform/ui/ui_walk.h"
#include "store/catalog/product.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/payment_terminal.h"
#include "store/customers/skip_dialog.h"
#include "store/customers/summary_screen.h"
#include "store/hud/price_customizer.h"
#include "store/hud/ui_manager.h"
#include "store/missions/mission_manager.h"
#include "store/missions/mission_tracker.h"
#include "store/ordering/pc.h"
#include "store/ordering/pc_monitor.h"
#include "store/player/player_controller.h"
#include "store/settings/panel_toggle.h"
#include "store/skins/store_skins_manager.h"
#include "store/state/data_manager.h"
#include "store/state/game_data.h"
#include "store/storefront/testing/store_scene.h"

namespace Velmora::Brimstall {
namespace {

struct Screen {
    float width;
    float height;
};
// GoogleTest finds this by its name and uses it to print the parameter in failure messages,
// instead of dumping the bytes of the struct.
void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

// Climbs from the object to its root and puts each parent's name in front, giving for example
// "HUD/Shop Button".
std::string Path(const platform::GameObject& go) {
    std::string path = go.name();
    for (const platform::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// Gives one line per pair, with path and screen rectangle of both controls, so a failure can be
// located without opening the scene. No overlaps give an empty string.
std::string Describe(const std::vector<platform::ControlOverlap>& overlaps) {
    std::ostringstream out;
    for (const auto& o : overlaps)
        out << "\n  " << Path(*o.first) << " " << platform::Locate(*o.first).screenRect() << "  and  " << Path(*o.second)
            << " " << platform::Locate(*o.second).screenRect();
    return out.str();
}

// The climb begins at the object itself, so an object counts as being under itself.
bool IsAtOrUnder(const platform::GameObject& go, const platform::GameObject& ancestor) {
    for (const platform::Transform* t = &go.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}

// What the player sees drawn now: every element with a graphic that shows, and where.
struct Drawn {
    const platform::GameObject* object;
    // The part left after clipping, in screen coordinates, so its centre is a point where the
    // element really shows.
    platform::Rect rect;
};
std::vector<Drawn> DrawnElements(platform::World& world) {
    // Placements are read below, so the layout is brought up to date first; otherwise a panel
    // opened just now could be measured at its old place.
    platform::UiLayout::Update(world);
    std::vector<Drawn> drawn;
    const platform::Vector2 screen = platform::Canvas::screenSize();
    platform::CanvasRegistry& registry = platform::CanvasRegistry::Of(world);
    for (platform::Canvas* canvas : registry.roots()) {
        platform::WalkCanvas(registry.nodes(), *canvas, screen, [&](const platform::UiElement& element) {
            // A group faded to zero hides its elements even though they are active.
            if (element.groups.alpha <= 0) return;
            for (const platform::Graphic* graphic : element.node.graphics) {
                // An element scrolled wholly out of its clip area ends up with an empty rectangle
                // and is left out.
                const platform::Rect rect = element.placement.screenRect().Intersect(element.clip);
                if (platform::Live(graphic) && graphic->color.a > 0 && !rect.empty()) {
                    drawn.push_back({&element.object, rect});
                    // One visible graphic is enough; going on would list the same object twice.
                    break;
                }
            }
        });
    }
    return drawn;
}

// Counts the presses the world sees, as the counter and the customers read them.
class WorldPresses : public platform::Component {
public:
    void Update() override {
        if (platform::Input::GetMouseButtonDown(0)) ++downs;
    }
    int downs = 0;
};

// The shipped HUD with each of its panels open in turn, on screens of several shapes.
struct HudLayoutTest : testing::StoreScene, ::testing::WithParamInterface<Screen> {
    struct Panel {
        const char* name;
        std::function<void()> open;
    };

    UIManager& hud() { return *UIManager::Instance; }
    bool Press(const std::string& path) { return platform::testing::Click(At<platform::Button>(path)); }
    // Uses the computer as a player would, then gives the monitor up to 600 steps to become
    // active. The extra step lets the opened program settle before a tab is pressed. ASSERT_TRUE
    // needs a function that returns void, so the helpers that use it return nothing.
    void OpenOrderProgram() {
        PC::Instance()->Interact(*PlayerController::Instance);
        ASSERT_TRUE(world.StepUntil([this] { return hud().PCMonitor()->gameObject().activeInHierarchy(); }, 600));
        world.Step();
    }
    void OpenOrderTab(const std::string& tab) {
        OpenOrderProgram();
        EXPECT_TRUE(Press("Computer/Order Program/Tabs/" + tab));
    }
    void OpenShop() { EXPECT_TRUE(Press("HUD/Shop Button")); }
    void OpenNameWindow() {
        OpenShop();
        EXPECT_TRUE(Press("Shop/Store Name"));
    }

    // Each action expects a freshly loaded scene with no other panel open, which is why the tests
    // call Reload() before it. The actions capture the fixture by reference, so the list must not
    // outlive it.
    std::vector<Panel> Panels() {
        return {
            {"the everyday HUD", [] {}},
            {"the context buttons",
             [&] {
                 // All the buttons are shown together, so one pass compares each of them with all
                 // the others.
                 hud().ToggleInteractButton(true);
                 hud().ToggleThrowButton(true);
                 hud().ToggleOpenButton(true);
                 hud().ToggleCloseButton(true);
                 hud().TogglePlaceButton(true);
                 hud().ToggleTakeButton(true);
                 hud().ToggleSetPriceButton(true);
                 hud().ToggleReturnButton(true);
                 hud().ToggleRotateButton(true);
                 hud().UpdateDeliveryTimer(75);
             }},
            {"the furniture buttons",
             [&] {
                 hud().ToggleFurniture_InteractButton(true);
                 hud().ToggleRotateButton(true);
             }},
            {"the shop", [&] { OpenShop(); }},
            {"the store name window", [&] { OpenNameWindow(); }},
            {"the name keyboard",
             [&] {
                 OpenNameWindow();
                 EXPECT_TRUE(Press("Store Name Panel/Window/Name"));
             }},
            {"the deliveries list", [&] { EXPECT_TRUE(Press("HUD/Deliveries Button")); }},
            {"the order program's products", [&] { OpenOrderProgram(); }},
            {"the order program's furniture", [&] { OpenOrderTab("Furniture"); }},
            {"the order program's licences", [&] { OpenOrderTab("Licenses"); }},
            {"the order program's expansions", [&] { OpenOrderTab("Expansions"); }},
            {"the order program's services", [&] { OpenOrderTab("Services"); }},
            {"the order program's skins", [&] { OpenOrderTab("Skins"); }},
            {"a skin's preview",
             [&] {
                 OpenOrderTab("Skins");
                 // The at() calls throw if the skin data has no second entry in its first group,
                 // so the test fails there instead of reading past the end.
                 const Data& brick = StoreSkinsManager::Instace->Store_Data.at(0).StoreMain_Data.at(1);
                 EXPECT_TRUE(platform::testing::Click(*brick.MainObj->GetComponent<UIObjData>()->BuyButton));
             }},
            {"the price panel", [&] { hud().PriceCustomizer()->Open(*DataManager::Instance->ProductDB().front()); }},
            {"the cash register", [&] { hud().CashRegister()->Open(); }},
            {"the card terminal", [&] { hud().PaymentTerminal()->Open(); }},
            {"the skip dialog", [&] { hud().SkipDialog()->Show([] {}); }},
            {"the day's summary", [&] { hud().SummaryScreen()->Show(SummaryData{}, [](bool) {}); }},
            {"the ad break", [&] { hud().AdPanel->SetActive(true); }},
            {"the mission tracker with a reward waiting", [&] { ShowMission(true); }},
            {"the mission tracker with the chain done", [&] { ShowMission(false); }},
            {"the settings window", [&] { EXPECT_TRUE(Press("HUD/Settings Button")); }},
            {"the mission tracker slid away", [&] { SlideTrackerAway(); }},
        };
    }
    // The tracker on the current mission, its reward waiting; or with no mission left.
    void ShowMission(bool rewardWaiting) {
        // A reference into the live game data: the changes below alter the game's own state, and
        // the next Reload() comes before another panel is opened.
        std::optional<MissionData>& current = DataManager::Instance->Data().CurrentMission;
        // Needs a current mission to exist, as the optional is dereferenced without a check.
        if (rewardWaiting) current->IsComplete = true;
        else current.reset();
        MissionTracker& tracker = At<MissionTracker>("HUD/Mission Tracker");
        // After the reset the second argument is null, which stands for a finished chain.
        tracker.UpdateDisplay(MissionManager::Instance->GetCurrentMission(), current ? &*current : nullptr);
    }
    void SlideTrackerAway() {
        auto& toggle = At<PanelToggle>("HUD/Mission Tracker Toggle");
        EXPECT_TRUE(platform::testing::Click(toggle));
        // Waits for the slide to end, for at most 100 steps, so the controls are measured at rest
        // and not halfway.
        EXPECT_TRUE(world.StepUntil([&] { return !toggle.isAnimating; }, 100));
    }
    void Reload() {
        ASSERT_TRUE(world.LoadScene("Store"));
        world.Step();
        // A first game opens with the intro's message box; the panels are opened after it.
        if (platform::GameObject* intro = platform::testing::FindPath(world.world(), "Intro Cut-Scene")) {
            ASSERT_TRUE(world.StepUntil([intro] { return !intro->activeSelf(); }, 1000));
        }
    }

    // Being a member of the derived fixture, it is built after the base scene and destroyed before
    // it. The tests load the scene in their bodies, so the size is already set by then.
    platform::testing::ScreenSizeScope screen{{GetParam().width, GetParam().height}};
};

TEST_P(HudLayoutTest, NoOpenPanelHasControlsOverEachOther) {
    for (const Panel& panel : Panels()) {
        SCOPED_TRACE(panel.name);
        Reload();
        panel.open();
        world.Step();
        const auto overlaps = platform::FindOverlappingControls(world.world());
        EXPECT_TRUE(overlaps.empty()) << panel.name << ":" << Describe(overlaps);
    }
}

// Whatever a panel draws catches the pointer for the panel: a tap there reaches neither the
// look pad, nor a control that was on screen before the panel opened, nor the world.
TEST_P(HudLayoutTest, AnOpenPanelTakesThePointerOverAllItDraws) {
    for (const Panel& panel : Panels()) {
        SCOPED_TRACE(panel.name);
        Reload();
        // Collected after Reload(), because objects are compared by address and loading the scene
        // replaces them.
        std::set<const platform::GameObject*> before;
        for (const Drawn& d : DrawnElements(world.world())) before.insert(d.object);
        panel.open();
        world.Step();
        std::set<const platform::GameObject*> opened;
        const std::vector<Drawn> now = DrawnElements(world.world());
        for (const Drawn& d : now) {
            // Whatever is drawn now but was not drawn before is taken as belonging to the panel.
            if (!before.count(d.object)) opened.insert(d.object);
        }
        for (const Drawn& d : now) {
            if (!opened.count(d.object)) continue;
            const platform::GameObject* hit = platform::EventSystem::Of(world.world()).Raycast(d.rect.center());
            // A hit counts as the panel's own if it lands on a new element, or on the drawn
            // element itself or one of its parents, as when a button's label passes the tap to the
            // button. No hit at all means the tap would go to the world.
            const bool own = hit && (opened.count(hit) || IsAtOrUnder(*d.object, *hit));
            EXPECT_TRUE(own) << panel.name << ": a tap on " << Path(*d.object) << " " << d.rect
                                                   << " goes to " << (hit ? Path(*hit) : "the world");
        }
        const Drawn* largest = nullptr;
        for (const Drawn& d : now) {
            // Compares areas, so 200x100 beats 300x50. Of two equal areas the first one stays.
            if (opened.count(d.object) && (!largest || d.rect.width * d.rect.height > largest->rect.width * largest->rect.height))
                largest = &d;
        }
        // An entry that draws nothing new, such as the everyday HUD, has no element to tap.
        if (!largest) continue;
        // Added after the panel is open, so the presses that opened it are not counted.
        auto* presses = world.Create("Probe")->AddComponent<WorldPresses>();
        platform::testing::TapAt(world.world(), largest->rect.center());
        EXPECT_EQ(presses->downs, 0) << panel.name << ": a tap on " << Path(*largest->object) << " reached the world";
    }
}

// The first two sizes share the 16:9 shape at different scales; 1024x768 is 4:3, which leaves less
// width for the same height.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{1024, 768}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // to int keeps out the decimal point that std::to_string would write
                             // for a float, so the name reads "1280x720".
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

} // namespace
} // namespace Velmora::Brimstall
