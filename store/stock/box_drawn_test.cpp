/*
 * Checks that goods in a box are drawn only while they can be seen. Each test gets the shipped
 * store with one filled box, and compares the renderers found under the goods with the list of
 * shapes the window would draw. The lids take 0.6 s in all, so the test steps time to points
 * before and after that to see when the goods vanish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/headless_world.h"
#include "platform/window/shown_shapes.h"
#include "store/catalog/product.h"
#include "store/seams/testing/tutorial_done.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {
namespace {

constexpr int kCola = 19;

// A box of cans delivered into the shipped store, and what the window would draw of it.
struct BoxDrawnTest : ::testing::Test {
    // Members are built before this body runs, so tutorialDone is in place before the scene loads
    // and the box wakes. The store must be loaded and stepped before its data manager is asked for
    // the product.
    BoxDrawnTest() {
        world.UseData();
        EXPECT_TRUE(world.LoadScene("Store"));
        world.Step();
        platform::DataLibrary& library = *world.world().service<platform::DataLibrary>();
        box = world.world().Instantiate(*library.Template("Boxes/Box_Medium"))->GetComponent<Box>();
        box->transform().SetPosition({0, 0.02f, 8});
        Product& cola = *DataManager::Instance->GetProductById(kCola);
        box->RestoreProducts(cola, cola.GetBoxQuantity());
        world.Step();
    }

    // How many of the goods' shapes are drawn, and whether the box's own shapes all are.
    int GoodsShown() {
        const auto& shown = drawn.Of(world.world());
        int count = 0;
        for (const auto& model : box->ProductModels()) {
            for (const platform::MeshRenderer* shape : model->GetComponentsInChildren<platform::MeshRenderer>())
                count += std::count(shown.begin(), shown.end(), shape) > 0 ? 1 : 0;
        }
        return count;
    }
    // Counts every shape whether drawn or not, as the number to expect when the goods are visible.
    int GoodsShapes() {
        int count = 0;
        for (const auto& model : box->ProductModels())
            count += static_cast<int>(model->GetComponentsInChildren<platform::MeshRenderer>().size());
        return count;
    }
    // The first shape under the back lid stands for the shell. Exactly one match is asked for, so
    // a shape listed twice fails too.
    bool ShellShown() {
        const auto& shown = drawn.Of(world.world());
        const auto* lid = box->transform().Find("Lid Back")->gameObject().GetComponentInChildren<platform::MeshRenderer>();
        return std::count(shown.begin(), shown.end(), lid) == 1;
    }

    platform::testing::HeadlessWorld world;
    testing::TutorialDone tutorialDone;
    platform::ShownShapes drawn;
    Box* box = nullptr;
};

TEST_F(BoxDrawnTest, TheGoodsShowWhileTheBoxIsOpenAndHideWhenItShuts) {
    // With no shapes at all, the later comparisons would pass as 0 equal to 0.
    ASSERT_GT(GoodsShapes(), 0);
    EXPECT_EQ(GoodsShown(), 0) << "a delivered box comes closed";
    EXPECT_TRUE(ShellShown());

    box->Open();
    EXPECT_EQ(GoodsShown(), GoodsShapes()) << "they show as soon as the lids move";
    // Longer than the 0.6 s opening: a close asked for while the lids still move would be ignored.
    world.StepSeconds(0.7);
    box->Close();
    // At 0.3 s the first pair is down and the second is only starting. The next wait brings the
    // total to 0.7 s, past the moment at which the goods are hidden.
    world.StepSeconds(0.3);
    EXPECT_EQ(GoodsShown(), GoodsShapes()) << "half closed, they show through the gap";
    world.StepSeconds(0.4);
    EXPECT_EQ(GoodsShown(), 0);
    EXPECT_TRUE(ShellShown());

    // One taken out of the shut box shows at once; one hidden or gone does not.
    platform::GameObject& taken = *box->ProductModels().front();
    taken.transform().SetParent(nullptr);
    const auto shapesOf = [](platform::GameObject& o) { return o.GetComponentsInChildren<platform::MeshRenderer>(); };
    const auto isShown = [this](const platform::MeshRenderer* shape) {
        const auto& shown = drawn.Of(world.world());
        return std::find(shown.begin(), shown.end(), shape) != shown.end();
    };
    const auto shapes = shapesOf(taken);
    ASSERT_FALSE(shapes.empty());
    // After the object is destroyed this pointer is only compared with those in the list, never
    // followed.
    const platform::MeshRenderer* first = shapes.front();
    EXPECT_TRUE(isShown(first)) << "taken out";
    taken.SetActive(false);
    EXPECT_FALSE(isShown(first)) << "hidden";
    taken.SetActive(true);
    EXPECT_TRUE(isShown(first)) << "shown again";
    world.world().Destroy(&taken);
    EXPECT_FALSE(isShown(first)) << "destroyed";
    world.Step();
}

} // namespace
} // namespace Velmora::Brimstall
