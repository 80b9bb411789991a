/*
 * Draws a small panel through the real window backend, saves a screenshot and checks its pixels,
 * which covers the path from UI components to the framebuffer. The scene must be presented before
 * the screenshot is taken. Positions are in pixels from the bottom left, each element's relative
 * to its parent.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/backend/backend.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_testing.h"
#include "platform/window/ui_renderer.h"

namespace platform {
namespace {

// A panel as the HUD builds them, drawn by the window and checked by its pixels: a red label
// on a dark panel and a bar filled half way.
TEST(UiInTheWindow, APanelWithARedLabelAndAHalfFilledBar) {
    std::string error;
    auto backend = MakeWindowBackend(error, {640, 360});
    ASSERT_TRUE(backend) << error;
    testing::HeadlessWorld world;
    World& w = world.world();
    GameObject* camera = w.CreateObject("Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    AttachUiDrawing(*backend, w);

    // Read back rather than taken as 640 x 360, since a dense display may give the window more
    // pixels.
    const Vector2 screen = backend->screenSize();
    Canvas& canvas = testing::MakeCanvas(w);
    RectTransform& panel = testing::MakeElement(w, "Panel", canvas.transform(), {40, 40, screen.x - 80, screen.y - 80});
    panel.gameObject().AddComponent<Image>()->color = {0.15f, 0.15f, 0.2f, 1};
    RectTransform& label = testing::MakeElement(w, "Label", panel.transform(), {20, screen.y - 200, 400, 80});
    auto* text = label.gameObject().AddComponent<Text>();
    // The red comes from the colour tag, so the test also covers markup in the text.
    text->text = "<color=#FF0000FF>SALE</color>";
    text->fontSize = 64;
    RectTransform& bar = testing::MakeElement(w, "Bar", panel.transform(), {20, 20, 400, 40});
    auto* fill = bar.gameObject().AddComponent<Image>();
    fill->color = {0, 1, 0, 1};
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.5f;

    // Events, step and present run in the order of a game loop; the UI is drawn inside Present.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(backend->PumpEvents(w));
        w.Step(0.02f);
        backend->Present(w);
    }
    const auto shot = world.dataFolder() / "panel.png";
    ASSERT_TRUE(backend->SaveScreenshot(shot.string(), error)) << error;
    int width = 0, height = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, nullptr, 3);
    ASSERT_NE(pixels, nullptr);
    const auto at = [&](int x, int yFromBottom) {
        // The picture's rows run from the top, so y is turned over; each pixel has three bytes, as
        // asked of stbi_load.
        const unsigned char* p = pixels + (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The bar: green on its left half, the panel's colour on its right half.
    const int barY = 40 + 20 + 20;
    EXPECT_GT(at(40 + 20 + 100, barY)[1], 200);
    EXPECT_LT(at(40 + 20 + 300, barY)[1], 100);
    // The label: red pixels inside its box, none outside the panel.
    int red = 0;
    // The label's box starts at 40 + screen.y - 200, which is screen.y - 160, and is 80 high.
    for (int y = static_cast<int>(screen.y) - 160; y < static_cast<int>(screen.y) - 80; ++y) {
        for (int x = 60; x < 460; ++x) {
            const auto p = at(x, y);
            // The limits leave out the panel, whose red is about 38, and the blended edges of the
            // letters.
            red += p[0] > 180 && p[1] < 60 && p[2] < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_LT(at(10, 10)[0], 20) << "outside the panel the camera's black shows";
    stbi_image_free(pixels);
}

} // namespace
} // namespace platform
