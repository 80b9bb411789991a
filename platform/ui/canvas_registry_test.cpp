#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"

namespace platform {
namespace {

// A canvas is inside another when the first canvas on one of its parents is enabled.
TEST(CanvasRegistryTest, DestroyingADisabledFirstCanvasPutsTheOnesBelowInsideTheNext) {
    World world;
    GameObject* outer = world.CreateObject("Outer");
    Canvas* off = outer->AddComponent<Canvas>();
    off->SetEnabled(false);
    Canvas* behindIt = outer->AddComponent<Canvas>();
    Canvas* inner = world.CreateObject("Inner", &outer->transform())->AddComponent<Canvas>();
    const CanvasRegistry& registry = CanvasRegistry::Of(world);

    EXPECT_EQ(registry.roots(), (std::vector<Canvas*>{behindIt, inner}));
    world.Destroy(off);
    world.Step(0.02f);
    EXPECT_EQ(registry.roots(), (std::vector<Canvas*>{behindIt}));
}

} // namespace
} // namespace platform
