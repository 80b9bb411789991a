#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_testing.h"
#include "store/checkout/cash_register.h"
#include "store/checkout/checkout_counter.h"
#include "store/checkout/payment_terminal.h"
#include "store/hud/ui_manager.h"
#include "store/player/player_controller.h"

namespace Velmora::Brimstall {
namespace {

struct Shown {
    std::string name;
    platform::Rect rect;
};

// What the HUD shows on screen: its top-level panels and buttons in play, less what spans the
// whole screen to catch the pointer.
std::vector<Shown> ShownPanels(const platform::GameObject& hud, platform::Vector2 screen) {
    std::vector<Shown> shown;
    for (const platform::Transform* child : hud.transform().children()) {
        const platform::GameObject& panel = child->gameObject();
        if (!panel.activeInHierarchy() || !panel.GetComponent<platform::RectTransform>()) continue;
        const platform::Rect rect = platform::Locate(panel).screenRect();
        if (rect.width >= screen.x && rect.height >= screen.y) continue;
        shown.push_back({panel.name(), rect});
    }
    return shown;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) { return !a.Intersect(b).empty(); }

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Each key of a panel lies inside it, apart from every other key.
void ExpectKeysApart(const platform::GameObject& panel, const std::string& size) {
    const platform::Rect outer = platform::Locate(panel).screenRect();
    std::vector<Shown> keys;
    for (const platform::Transform* child : panel.transform().children())
        keys.push_back({child->gameObject().name(), platform::Locate(child->gameObject()).screenRect()});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(Inside(keys[i].rect, outer)) << size << ": " << keys[i].name << " sticks out of " << panel.name();
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(Overlap(keys[i].rect, keys[j].rect)) << size << ": " << keys[i].name << " and " << keys[j].name;
    }
}

// The shipped HUD while the player works the counter, at the window sizes a player may pick:
// the register, the terminal and the return button keep clear of each other, of the rest of
// the HUD and of the screen's edges, and their keys keep clear of each other.
TEST(CheckoutHudLayoutTest, TheCheckoutPanelsOverlapNothingAtAnyCommonWindowSize) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step(2);
    auto* counter = platform::testing::FindAt<CheckoutCounter>(world.world(), "Counter");
    ASSERT_TRUE(counter);
    counter->Interact(*PlayerController::Instance);
    UIManager& hud = *UIManager::Instance;
    hud.CashRegister()->Open();
    hud.PaymentTerminal()->Open();
    // Shown together when a refused amount gives the return button back.
    counter->ReturnButton->SetActive(true);
    // A delivery on its way shows its timer.
    platform::testing::FindAt<platform::RectTransform>(world.world(), "HUD/Delivery Timer")->gameObject().SetActive(true);
    const std::vector<std::string> checkout{"Cash Register", "Payment Terminal", "Counter Return"};
    for (const platform::Vector2 screen : {platform::Vector2(1280, 720), platform::Vector2(1920, 1080),
                                           platform::Vector2(1366, 768), platform::Vector2(1024, 768),
                                           platform::Vector2(800, 600), platform::Vector2(1280, 1024),
                                           platform::Vector2(2560, 1080), platform::Vector2(3840, 2160)}) {
        const platform::testing::ScreenSizeScope sized(screen);
        const std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        const std::vector<Shown> shown = ShownPanels(hud.gameObject(), screen);
        for (const Shown& mine : shown) {
            if (std::find(checkout.begin(), checkout.end(), mine.name) == checkout.end()) continue;
            EXPECT_TRUE(Inside(mine.rect, {0, 0, screen.x, screen.y})) << size << ": " << mine.name << " leaves the screen";
            for (const Shown& other : shown) {
                const bool neverTogether = (mine.name == "Cash Register" && other.name == "Payment Terminal") ||
                                           (other.name == "Cash Register" && mine.name == "Payment Terminal");
                if (&other == &mine || neverTogether) continue;
                EXPECT_FALSE(Overlap(mine.rect, other.rect)) << size << ": " << mine.name << " overlaps " << other.name;
            }
        }
        ExpectKeysApart(hud.CashRegister()->gameObject(), size);
        ExpectKeysApart(hud.PaymentTerminal()->gameObject(), size);
    }
}

// The season pass's button would sit over the counter's view: it steps away while the player
// works the counter and comes back when they leave.
TEST(CheckoutHudLayoutTest, TheSeasonPassButtonIsHiddenWhileThePlayerWorksTheCounter) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    ASSERT_TRUE(world.LoadScene("Store"));
    world.Step(2);
    auto* counter = platform::testing::FindAt<CheckoutCounter>(world.world(), "Counter");
    auto* pass = platform::testing::FindAt<platform::RectTransform>(world.world(), "Pass Button/Open");
    ASSERT_TRUE(counter && pass);
    ASSERT_TRUE(pass->gameObject().activeSelf());
    counter->Interact(*PlayerController::Instance);
    EXPECT_FALSE(pass->gameObject().activeSelf());
    counter->ActivateReturnButton();
    EXPECT_TRUE(pass->gameObject().activeSelf());
}

} // namespace
} // namespace Velmora::Brimstall
