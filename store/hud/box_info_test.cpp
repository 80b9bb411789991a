/*
 * Feeds boxes built at run time to the panel and compares its text and icon with exact values. The
 * fixture sets up a data manager for the product look-ups and a panel whose icon and label are its
 * children. One test restores a product into a box and checks all three lines. The other shows a
 * filled box first and then an unused one, to see the panel fall back to its starting picture.
 */
#include "store/hud/box_info.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/data/data_library.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/services/preferences.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/seams/tutorial.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

struct BoxInfoTest : ::testing::Test {
    BoxInfoTest() {
        platform::Preferences::SetInt(kTutorialCompletedKey, 1);
        world.UseData();
        world.Create("Data Manager")->AddComponent<DataManager>();
        platform::GameObject* panel = world.Create("Box Info");
        // Awake comes at activation, once the designer's fields are in.
        panel->SetActive(false);
        icon = world.Create("Icon", &panel->transform())->AddComponent<platform::Image>();
        icon->sprite = platform::Resources::Load<platform::Sprite>("Sprites/Dot");
        text = world.Create("Info", &panel->transform())->AddComponent<platform::Text>();
        info = panel->AddComponent<BoxInfo>();
        info->iconImage = icon;
        info->infoText = text;
        panel->SetActive(true);
    }
    // Preferences are reached through static calls and not through the world, so the key set in
    // the constructor is removed here, or later tests would still see it.
    ~BoxInfoTest() override { platform::Preferences::DeleteKey(kTutorialCompletedKey); }

    // A box whose collider is 0.55 x 0.25 x 0.5: its size reads 0.5 x 0.2 x 0.5.
    Box& OddBox() {
        platform::GameObject* go = world.Create("Odd Box");
        go->AddComponent<platform::BoxCollider>()->size = {0.55f, 0.25f, 0.5f};
        return *go->AddComponent<Box>();
    }

    platform::testing::HeadlessWorld world;
    platform::Image* icon = nullptr;
    platform::Text* text = nullptr;
    BoxInfo* info = nullptr;
};

TEST_F(BoxInfoTest, ShowsTheProductItsFillAndTheSizeInCentimetresWidthDepthHeight) {
    Box& box = OddBox();
    Product& bandages = *DataManager::Instance->GetProductById(22);
    box.RestoreProducts(bandages, 1);
    // With a capacity of 1 the line would read 1/1, and a mix-up of count and capacity would pass.
    ASSERT_GT(box.Capacity(), 1);
    info->UpdateInfo(box);
    // The collider's 0.55, 0.25, 0.5 come out as 50x50x20: the y value goes last, and 55 and 25
    // drop to the ten below.
    EXPECT_EQ(text->text, ": <color=green>" + bandages.Name() + "</color>\n: <color=green>1/" +
                              std::to_string(box.Capacity()) + "</color>\n: <color=green>50x50x20</color>");
    EXPECT_EQ(icon->sprite, bandages.Icon());
}

TEST_F(BoxInfoTest, ABoxThatNeverHeldAnythingIsEmptyWithNoSlotsAndTheStartingIcon) {
    platform::Sprite* starting = icon->sprite;
    ASSERT_NE(starting, nullptr);
    Box& box = OddBox();
    // The filled box replaces the icon first, so the last check proves a reset and not an image
    // that was left alone.
    box.RestoreProducts(*DataManager::Instance->GetProductById(8), 1);
    info->UpdateInfo(box);
    platform::GameObject* go = world.Create("Medium");
    // 0.3 and 0.7 are not whole in float centimetres; the panel shows them whole.
    go->AddComponent<platform::BoxCollider>()->size = {0.7f, 0.3f, 0.3f};
    Box& empty = *go->AddComponent<Box>();
    info->UpdateInfo(empty);
    EXPECT_EQ(text->text, ": <color=red>Empty</color>\n: <color=red>0/0</color>\n: <color=green>70x30x30</color>");
    EXPECT_EQ(icon->sprite, starting);
}

} // namespace
} // namespace Velmora::Brimstall
