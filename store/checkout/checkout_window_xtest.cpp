/*
 * Plays one cash sale through a real window and checks at each stage that the player can see and
 * click what is needed. The fixture opens the store, puts a customer at the head of the line and
 * turns world objects into screen points. InView both finds a point and asserts that it is
 * visible, so each click on goods or cash is also a visibility check. The test reads the total and
 * the change from the monitor's text, which ties its steps to one order: scan, take the cash, give
 * change, confirm, leave.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "platform/ui/world_label_list.h"
#include "platform/window/screenshot_xtest.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/checkout_item.h"
#include "store/customers/customer.h"
#include "store/customers/hand_attachments.h"
#include "store/hub/store_manager.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"
#include "store/player/testing/store_window_driver.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {
namespace {

// The fixture opens its window at this size and the test checks the monitor against it, so the two
// have to stay the same.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A line of the monitor at least this tall on screen reads as easily as the HUD's own text.
constexpr float kLegibleLine = 24;

using State = CheckoutCounter::State;

// The counter worked in a window as a new player would: walk up, press E, then click on what
// the counter view shows, each frame pumped from SDL's queue.
struct CheckoutWindowTest : testing::StoreWindowDriver {
    CheckoutWindowTest() : StoreWindowDriver({kWidth, kHeight}) {}
    void SetUp() override {
        // A fatal failure returns only from the function it happens in; without the wrapper SetUp
        // would go on to use a store that never opened.
        ASSERT_NO_FATAL_FAILURE(OpenStore(10));
        StoreManager::Instance->isOpen = false;
        counter = StoreManager::Instance->checkoutCounter.get();
        ASSERT_TRUE(counter);
    }

    void Press(const std::string& panel, const std::string& key) {
        platform::GameObject* button = platform::testing::FindPath(world.world(), "HUD/" + panel + "/" + key);
        // This leaves Press alone, not the test: a missing key is recorded as a failure and the
        // caller carries on with its next key.
        ASSERT_TRUE(button) << key;
        ClickOn(*button);
    }

    // A customer with a basket, standing at the head of the line, going through the checkout.
    Customer& Queue(std::vector<Product*> basket) {
        const platform::GameObject* shopper = platform::DataLibrary::Of(world.world())->Template("Customers/Shopper_Red");
        platform::Vector3 look;
        const platform::Vector3 head = counter->GetQueuePosition(0, look);
        platform::GameObject* body = world.world().Instantiate(*shopper, head, platform::LookRotation(look));
        Customer* customer = body->GetComponent<Customer>();
        // The coroutines are stopped after a frame rather than before it, so that those the
        // customer begins on its first frame end too and Checkout alone drives it from then on.
        Frames(1);
        customer->StopAllCoroutines();
        body->GetComponent<platform::NavMeshAgent>()->ResetPath();
        // The frame above may have moved the body, so it is put back at the head of the line and,
        // next, turned to face the right way again.
        body->GetComponent<platform::NavMeshAgent>()->Warp(head);
        body->transform().SetRotation(platform::LookRotation(look));
        customer->Inventory() = std::move(basket);
        // The basket and both lists are filled before the Checkout coroutine starts, so it never
        // meets a half-made customer.
        StoreManager::Instance->customers.emplace_back(customer);
        StoreManager::Instance->liningCustomers.emplace_back(customer);
        customer->StartCoroutine(StoreManager::Instance->Checkout(*customer));
        return *customer;
    }

    // The monitor as the counter view shows it.
    platform::WorldLabel Monitor() {
        for (const platform::WorldLabel& label : platform::BuildWorldLabelList(world.world(), *platform::Camera::main()).labels)
            if (label.source == &counter->monitorText->gameObject()) return label;
        // The failure does not end the test. The blank label returned after it lets the caller go
        // on to its own size checks.
        ADD_FAILURE() << "the monitor is not in view";
        return {};
    }
    // The screen rectangle of the monitor's face, bezel and all.
    platform::Rect MonitorFace() {
        // The bezel is found through the text's parent, so the two must stay under the same object
        // in the scene.
        const platform::Transform& bezel = *counter->monitorText->transform().parent()->Find("Bezel");
        // The bounds start inside out, so the first corner projected replaces both of them.
        platform::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const float x : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f})
                for (const float z : {-0.5f, 0.5f}) {
                    // All eight corners of the unit cube are projected, because in perspective a
                    // corner of the near or the far face may be the outermost one on screen.
                    const platform::Vector2 at(platform::Camera::main()->WorldToScreenPoint(bezel.TransformPoint({x, y, z})));
                    lo = glm::min(lo, at);
                    hi = glm::max(hi, at);
                }
        return platform::Rect::FromCorners(lo, hi);
    }
    // Where the thing shows in the counter view; fails when it is off screen, behind the
    // monitor or a HUD panel, or when something solid stands between it and the eye.
    platform::Vector2 InView(const platform::GameObject& thing) {
        const platform::Camera& camera = *platform::Camera::main();
        const platform::Vector3 at = camera.WorldToScreenPoint(thing.transform().position());
        const platform::Vector2 point(at);
        const platform::Vector2 screen = platform::Camera::screenSize();
        // A point behind the camera can still project to x and y within the screen, so depth is
        // checked apart from them.
        EXPECT_GT(at.z, 0) << thing.name();
        EXPECT_TRUE(point.x > 0 && point.y > 0 && point.x < screen.x && point.y < screen.y) << thing.name() << " is off screen";
        EXPECT_FALSE(MonitorFace().Contains(point)) << thing.name() << " is behind the monitor";
        for (const platform::Transform* child : UIManager::Instance->gameObject().transform().children()) {
            const platform::GameObject& panel = child->gameObject();
            if (!panel.activeInHierarchy() || !panel.GetComponent<platform::RectTransform>()) continue;
            const platform::Rect rect = platform::Locate(panel).screenRect();
            // A panel as large as the screen would contain every point and fail every object, so
            // it is passed over.
            if (rect.width >= screen.x && rect.height >= screen.y) continue;
            EXPECT_FALSE(rect.Contains(point)) << thing.name() << " is under the HUD's " << panel.name();
        }
        const platform::Vector3 eye = camera.transform().position();
        const platform::Vector3 to = thing.transform().position() - eye;
        // The ray runs slightly past the object, while only hits more than 0.1 short of it count
        // as obstacles. For an object 2 away the ray is 2.05 long: a hit at 1.85 fails, one at
        // 1.95 is taken as part of the object's surroundings.
        for (const platform::RaycastHit& hit : platform::Physics::RaycastAll({eye, glm::normalize(to)}, glm::length(to) + 0.05f)) {
            const platform::GameObject* by = hit.gameObject();
            // The player's own body is not an obstacle, wherever the ray meets it.
            const bool thePlayer = by == &PlayerController::Instance->gameObject();
            if (!thePlayer && by != &thing && hit.distance < glm::length(to) - 0.1f)
                ADD_FAILURE() << by->name() << " stands between the eye and " << thing.name();
        }
        return point;
    }
    void ShootAs(const std::string& name) { EXPECT_TRUE(Shoot()->loaded()) << name; }

    CheckoutCounter* counter = nullptr;
};

// The amount after "label: $" on the monitor.
platform::Decimal Amount(const std::string& monitor, const std::string& label) {
    // In "Change: $37.65" the label is found at 0 and the number starts at 0 + 6 + 3 = 9, past the
    // colon, space and dollar sign. No minus sign is ever collected, so -1 can only mean that the
    // label or a readable number is missing.
    std::size_t at = monitor.find(label + ": $");
    if (at == std::string::npos) return platform::Decimal(-1);
    std::string digits;
    for (at += label.size() + 3; at < monitor.size() && (std::isdigit(static_cast<unsigned char>(monitor[at])) || monitor[at] == '.'); ++at)
        digits += monitor[at];
    const auto value = platform::Decimal::Parse(digits);
    return value ? *value : platform::Decimal(-1);
}

TEST_F(CheckoutWindowTest, TheCounterViewShowsTheGoodsTheCashAndAMonitorBigEnoughToRead) {
    PlayerController& player = *PlayerController::Instance;
    WalkTo({1.5f, 0, -3}, 0.5f, 600);
    WalkTo({1.5f, 0, 5.5f}, 0.5f, 600);
    LookAt(counter->transform().TransformPoint({0, 0.9f, 0}));
    ASSERT_EQ(player.lastInteractable.get(), counter) << "the crosshair is on the counter";
    Tap(SDL_SCANCODE_E);
    Frames(5);
    ASSERT_EQ(player.CurrentState, PlayerController::State::Working);

    DataManager& data = *DataManager::Instance;
    Customer& customer = Queue({data.GetProductById(1), data.GetProductById(2), data.GetProductById(3), data.GetProductById(4)});
    ASSERT_TRUE(FramesUntil([&] { return counter->CurrentState() == State::Scanning; }, 300));
    Frames(20);
    ShootAs("scanning");
    const platform::WorldLabel scanning = Monitor();
    // "Scanning..." and the total, the monitor's two lines.
    EXPECT_GE(scanning.screenRect.height / 2, kLegibleLine);
    // Clipping the face to the window gives back the same rectangle only when no part of it lies
    // outside.
    EXPECT_TRUE(MonitorFace().Intersect({0, 0, kWidth, kHeight}) == MonitorFace()) << "the monitor is wholly in view";
    while (counter->CheckoutItems().size() > 1) ClickAt(InView(counter->CheckoutItems().front()->gameObject()));
    // The payment's draw comes with the last scan: cash.
    for (int seed = 1;; ++seed) {
        platform::Random::InitState(seed);
        if (platform::Random::value() < 0.6f) {
            // Testing the draw used it up, so the same seed is set again and the next draw repeats
            // the value below 0.6. Another draw slipped in before the last scan would take its
            // place.
            platform::Random::InitState(seed);
            break;
        }
    }
    ClickAt(InView(counter->CheckoutItems().front()->gameObject()));
    ASSERT_TRUE(counter->CheckoutItems().empty()) << "each click scanned one item";

    const platform::GameObject& cash = *customer.GetComponent<HandAttachments>()->Cash();
    ASSERT_TRUE(FramesUntil([&] { return cash.activeInHierarchy(); }, 50));
    Frames(10);
    ShootAs("handing");
    ClickAt(InView(cash));
    ASSERT_TRUE(FramesUntil([&] { return counter->CurrentState() == State::CashPay && UIManager::Instance->CashRegister()->IsOpen(); }, 10))
        << "the click took the cash";
    Frames(2);
    // A copy, because the total is read from it again after Confirm, when the live text may have
    // changed.
    const std::string monitor = counter->monitorText->text;
    // The total, the change owed and the change given.
    EXPECT_GE(Monitor().screenRect.height / 3, kLegibleLine);
    EXPECT_TRUE(MonitorFace().Intersect(platform::Locate(UIManager::Instance->CashRegister()->gameObject()).screenRect()).empty())
        << "the register's panel leaves the monitor in sight";
    // Whole cents keep the subtraction below exact: $37.65 becomes 3765.
    int owed = (Amount(monitor, "Change") * platform::Decimal(100)).ToInt32();
    // The order matters, since each value is used as often as it fits before the next is tried.
    // 3765 gives $20, $10, $5, $1, $1, $0.50, $0.10 and $0.05; with the smallest first it would
    // all be paid in cents. The $0.01 key lets any whole number of cents reach zero.
    const std::vector<std::pair<int, std::string>> keys{{5000, "$50"}, {2000, "$20"}, {1000, "$10"}, {500, "$5"},
                                                         {100, "$1"},   {50, "$0.50"}, {20, "$0.20"}, {10, "$0.10"},
                                                         {5, "$0.05"},  {1, "$0.01"}};
    for (const auto& [cents, key] : keys)
        for (; owed >= cents; owed -= cents) Press("Cash Register", key);
    Frames(20);
    ShootAs("change");
    // InView is called here only for its checks; the point it returns is not needed.
    for (const auto& picture : counter->MoneyRenderers())
        if (picture) InView(picture->gameObject());
    // Read before Confirm, so that the difference afterwards is this sale alone.
    const platform::Decimal money = data.PlayerMoney();
    Press("Cash Register", "Confirm");
    EXPECT_EQ(data.PlayerMoney(), money + Amount(monitor, "Total"));
    EXPECT_TRUE(FramesUntil([&] { return counter->CurrentState() == State::Standby; }, 60));
    EXPECT_TRUE(counter->ReturnButton->activeInHierarchy());
    ClickOn(*counter->ReturnButton);
    EXPECT_EQ(player.CurrentState, PlayerController::State::Free);
}

} // namespace
} // namespace Velmora::Brimstall
