#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/math/bounds.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "store/catalog/product.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

struct Extent {
    platform::Vector3 lo{1e9f}, hi{-1e9f};
};

// The drawn extent of every shape under `root`.
Extent Drawn(const platform::GameObject& root) {
    Extent all;
    for (const platform::MeshRenderer* shape : root.GetComponentsInChildren<platform::MeshRenderer>()) {
        all.lo = glm::min(all.lo, shape->bounds().min());
        all.hi = glm::max(all.hi, shape->bounds().max());
    }
    return all;
}

// Every product of the shipped catalogue, packed full into its closed delivery box, stays
// inside the box's walls, bottom and closed flaps: nothing of it can show through them.
TEST(BoxEnclosureTest, AClosedBoxHidesEveryProductItHolds) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    world.Create("Data Manager")->AddComponent<DataManager>();
    world.Step();
    ASSERT_FALSE(DataManager::Instance->ProductDB().empty());
    for (Product* product : DataManager::Instance->ProductDB()) {
        SCOPED_TRACE(product->Name());
        ASSERT_NE(product->Box(), nullptr);
        platform::GameObject* go = world.world().Instantiate(product->Box()->gameObject());
        Box& box = *go->GetComponent<Box>();
        box.RestoreProducts(*product, product->GetBoxQuantity());
        ASSERT_GT(box.Quantity(), 0);
        ASSERT_FALSE(box.IsOpen());

        platform::Transform& t = go->transform();
        const auto part = [&](const char* path) { return Drawn(t.Find(path)->gameObject()); };
        // The inside: between the walls' inner faces, above the bottom, below the lowest flap.
        float top = part("Lid Left").lo.y;
        for (const char* lid : {"Lid Right", "Lid Front", "Lid Back"}) top = std::min(top, part(lid).lo.y);
        const platform::Vector3 lo{part("Wall Right").hi.x, part("Bottom").hi.y, part("Wall Back").hi.z};
        const platform::Vector3 hi{part("Wall Left").lo.x, top, part("Wall Front").lo.z};
        // How far the goods reach past the inside, at most; a shared face is not a fault.
        float past = 0;
        for (const auto& model : box.ProductModels()) {
            const Extent goods = Drawn(*model);
            for (int axis = 0; axis < 3; ++axis)
                past = std::max({past, lo[axis] - goods.lo[axis], goods.hi[axis] - hi[axis]});
        }
        EXPECT_LE(past, 1e-4f) << "in " << go->name();
        world.world().Destroy(go);
        world.Step();
    }
}

} // namespace
} // namespace Velmora::Brimstall
