#include "store/stock/box.h"

#include <gtest/gtest.h>

#include "platform/data/data_library.h"
#include "platform/render/outline.h"
#include "platform/testing/headless_world.h"

namespace Velmora::Brimstall {
namespace {

TEST(ShippedBoxes, CarryTheirOwnOutlineSwitchedOff) {
    platform::testing::HeadlessWorld world;
    world.UseData();
    const std::vector<Box*> boxes = platform::Resources::LoadAllTemplates<Box>("Boxes");
    ASSERT_EQ(boxes.size(), 4u);
    for (const Box* original : boxes) {
        SCOPED_TRACE(original->gameObject().name());
        Box* box = world.world().Instantiate(original->gameObject())->GetComponent<Box>();
        ASSERT_TRUE(box->_outline);
        EXPECT_EQ(&box->_outline->gameObject(), &box->gameObject()) << "the copy's own, around the whole box";
        EXPECT_FALSE(box->_outline->enabled()) << "lit only while the box is aimed at";
    }
    EXPECT_EQ(world.log().Count(platform::LogLevel::Warning) + world.log().Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace Velmora::Brimstall
