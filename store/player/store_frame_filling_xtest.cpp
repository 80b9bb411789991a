/*
 * Checks that a scene renderer which tracks changes fills the same content as one which walks
 * every shape, over a stocked store and a list of scene changes. SetUp builds the scene and both
 * renderers; FirstDifference then advances the window a frame at a time and draws the same world
 * and camera with each of them. One test compares how many shapes the two look at when nothing is
 * going on, the other applies changes one after another and compares the fills after each. The
 * changes build on each other in one world, so their order is part of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/transform_moves.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/window/scene_renderer.h"
#include "store/catalog/product.h"
#include "store/furniture/empty_shelf_stocking.h"
#include "store/furniture/shelving_unit.h"
#include "store/player/testing/store_window_driver.h"
#include "store/state/data_manager.h"
#include "store/stock/box.h"
#include "store/stock/shelf.h"

namespace Velmora::Brimstall {
namespace {

constexpr int kCola = 19;

// The shipped store with every shelf stocked and a box of cans by the door, drawn each frame by
// two scene renderers besides the window's own: one that follows what changed and one that
// looks at every shape. Whatever changes, the first must fill what the second fills.
struct FrameFillingTest : testing::StoreWindowDriver {
    FrameFillingTest() : StoreWindowDriver({640, 360}) {}

    void SetUp() override {
        OpenStore(30);
        platform::World& w = world.world();
        // Stocking comes before the renderers exist, so they meet the goods as part of the
        // starting scene and not as a change to follow.
        StockEveryEmptyShelf(w);
        Product& cola = *DataManager::Instance->GetProductById(kCola);
        platform::GameObject* made =
            w.Instantiate(*w.service<platform::DataLibrary>()->Template("Boxes/Box_Medium"));
        made->transform().SetPosition({-3, 0.02f, 3});
        box = made->GetComponent<Box>();
        // The box is filled to the product's full box quantity, so there are goods inside for the
        // later opening and closing to reveal and hide.
        box->RestoreProducts(cola, cola.GetBoxQuantity());
        std::string error;
        following = platform::SceneRenderer::Create(error);
        ASSERT_TRUE(following) << error;
        // The false argument is what sets this renderer apart from the other; it serves as the
        // reference that the change-following one is held to.
        plain = platform::SceneRenderer::Create(error, false);
        ASSERT_TRUE(plain) << error;
    }

    // Frames enough for what moved to count as still again, each drawn by both; the first
    // frame on which they differ, or -1.
    int FirstDifference(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // The world advances once, before both draws. Stepping between them would let the two
            // renderers see different scenes and report a difference that is not theirs.
            Frames(1);
            const platform::Camera& camera = *platform::Camera::main(world.world());
            following->Draw(world.world(), camera, windowSize);
            plain->Draw(world.world(), camera, windowSize);
            // The index counts from 0, so a result of 0 means the very first frame after a change
            // already differed.
            if (!following->FilledAlike(*plain)) return frame;
        }
        return -1;
    }

    // Opaque boxes that are drawn (those with a material only, if asked), spread through the world's list.
    std::vector<platform::MeshRenderer*> SomeBoxes(std::size_t count, bool withMaterial = false) {
        std::vector<platform::MeshRenderer*> boxes;
        for (platform::MeshRenderer* renderer : world.world().FindObjectsOfType<platform::MeshRenderer>())
            if (renderer->shape == platform::PrimitiveShape::Box && !renderer->outline &&
                (renderer->material || !withMaterial))
                boxes.push_back(renderer);
        std::vector<platform::MeshRenderer*> picked;
        // Picks at even fractions of the list, leaving out its start: 100 boxes and a count of 4
        // give indices 20, 40, 60 and 80. Fewer boxes than asked for give repeats, and no boxes
        // give an empty result, on which the callers' at() throws.
        for (std::size_t i = 1; i <= count && !boxes.empty(); ++i) picked.push_back(boxes[boxes.size() * i / (count + 1)]);
        return picked;
    }

    Shelf& StockedShelf() {
        // More than one product is required so that taking one still leaves the shelf stocked.
        for (ShelvingUnit* unit : world.world().FindObjectsOfType<ShelvingUnit>())
            for (Shelf* shelf : unit->Shelves())
                if (shelf->Quantity() > 1) return *shelf;
        ADD_FAILURE() << "no stocked shelf";
        // ADD_FAILURE does not leave the function, and a reference must be returned, so some shelf
        // is handed back after the failure is recorded.
        return *world.world().FindObjectOfType<Shelf>();
    }

    Box* box = nullptr;
    std::unique_ptr<platform::SceneRenderer> following;
    std::unique_ptr<platform::SceneRenderer> plain;
};

TEST_F(FrameFillingTest, AQuietFrameLooksAtFewShapes) {
    ASSERT_EQ(FirstDifference(20), -1);
    // The tracking renderer must look at less than a quarter of the shapes: if the full walk looks
    // at 1000, at most 249 are allowed.
    EXPECT_LT(following->lookedAt() * 4, plain->lookedAt()) << "the still boxes are passed over";
}

TEST_F(FrameFillingTest, EveryChangeFillsWhatTheFullWalkFills) {
    ASSERT_EQ(FirstDifference(20), -1) << "settling";
    platform::World& w = world.world();
    platform::Material* otherLook = nullptr;
    platform::GameObject* taken = nullptr;
    platform::MeshRenderer* disabled = nullptr;
    // The lambdas capture the locals above by reference and hand objects on through them: the
    // taken product is carried by the next entry, and the disabled renderer is enabled by a later
    // one. Reordering or removing an entry can leave those pointers null.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a product taken from a shelf",
         [&] {
             taken = StockedShelf().TakeProductModel();
             ASSERT_NE(taken, nullptr);
             taken->transform().SetParent(nullptr);
             taken->transform().SetPosition({0, 1, 0});
         }},
        {"the taken product carried a little", [&] { taken->transform().Translate({0.05f, 0, 0}); }},
        {"a box moved", [&] { box->transform().Translate({0.5f, 0, 0}); }},
        {"a box's colour changed",
         [&] {
             // Taking the last of a growing number of picks moves the choice along the list, so
             // the entries tend to hit different boxes: among 90 boxes, the last of 4 is index 72
             // and the last of 5 is index 75.
             platform::MeshRenderer& one = *SomeBoxes(1).at(0);
             one.material = nullptr;
             one.color = {0.9f, 0.1f, 0.1f, 1};
         }},
        {"a shared material's colour changed",
         [&] {
             platform::MeshRenderer& one = *SomeBoxes(2, true).at(1);
             // This writes to the material and leaves the renderer's own fields alone, so the
             // change has to be noticed through the material by whatever shares it.
             one.material->color = {0.2f, 0.8f, 0.3f, 1};
         }},
        {"a material swapped",
         [&] {
             const auto boxes = SomeBoxes(20, true);
             // The loop has no break, so the last material among the twenty that differs from the
             // third box's is taken. The assertion fails if all of them share one.
             for (platform::MeshRenderer* one : boxes)
                 if (one->material && one->material != boxes.at(2)->material) otherLook = one->material;
             ASSERT_NE(otherLook, nullptr);
             boxes.at(2)->material = otherLook;
         }},
        {"a box turned see-through",
         [&] {
             platform::MeshRenderer& one = *SomeBoxes(4).at(3);
             one.material = nullptr;
             // Alpha alone goes down to a half, which takes the box out of the opaque ones without
             // moving or reshaping it.
             one.color.a = 0.5f;
         }},
        {"an outline switched on", [&] { SomeBoxes(5).at(4)->outline = true; }},
        {"a box's shape changed", [&] { SomeBoxes(6).at(5)->shape = platform::PrimitiveShape::Cylinder; }},
        {"a box's centre changed", [&] { SomeBoxes(7).at(6)->center = {0, 0.25f, 0}; }},
        {"a renderer disabled",
         [&] {
             // The pointer is kept so that the next entry enables this same renderer, without
             // searching the list again.
             disabled = SomeBoxes(8).at(7);
             disabled->SetEnabled(false);
         }},
        {"and enabled again", [&] { disabled->SetEnabled(true); }},
        {"a box opened over its goods", [&] { box->Open(); }},
        {"and closed", [&] { box->Close(); }},
        {"an object destroyed", [&] { w.Destroy(StockedShelf().TakeProductModel()); }},
        {"many objects moved at once",
         [&] {
             // The log position is taken before the moves, so the query below asks for everything
             // since then. Eight passes over all mesh renderers are meant to outrun the log, and
             // Since returning false confirms it; the frames that follow then test the case where
             // single moves can no longer be listed.
             const unsigned long from = platform::TransformMoves::end();
             for (int step = 0; step < 8; ++step)
                 for (platform::MeshRenderer* renderer : w.FindObjectsOfType<platform::MeshRenderer>())
                     renderer->transform().Translate({0, 0.001f, 0});
             const platform::Transform* const* moved = nullptr;
             std::size_t count = 0;
             EXPECT_FALSE(platform::TransformMoves::Since(from, moved, count)) << "more moves than the log keeps";
         }},
    };
    for (const auto& change : changes) {
        change.make();
        // EXPECT lets the remaining changes run after a mismatch, and the message names the one
        // that caused it.
        EXPECT_EQ(FirstDifference(24), -1) << change.change;
    }
}

} // namespace
} // namespace Velmora::Brimstall
