#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label_list.h"
#include "platform/window/screenshot_xtest.h"
#include "platform/window/ui_renderer.h"

namespace platform {
namespace {

using xtest::Picture;
using xtest::Rgb;

bool Red(Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool Green(Rgb p) { return p.g > 200 && p.r < 60 && p.b < 60; }

// A camera at the origin looking along +Z at a grey box whose near face stands 2 m away, a
// label printed on that face: red letters, then green ones.
class WorldLabelInTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend_ = MakeWindowBackend(error, {640, 360});
        ASSERT_TRUE(backend_) << error;
        UseImGuiFontForLayout(world_);
        GameObject* cameraObject = world_.CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->backgroundColor = {0, 0, 0.3f, 1};
        AddBox({0, 0, 3}, 2);
        GameObject* label = world_.CreateObject("Label");
        label->transform().SetPosition({0, 0, 1.999f});
        text_ = label->AddComponent<Text>();
        text_->text = "<color=#FF0000>HH</color><color=#00FF00>HH</color>";
        text_->fontSize = 400;
        text_->alignment = TextAnchor::MiddleCenter;
    }

    void AddBox(const Vector3& position, float size) {
        GameObject* box = world_.CreateObject("Box");
        box->transform().SetPosition(position);
        box->transform().SetLocalScale(Vector3(size));
        box->AddComponent<MeshRenderer>()->color = {0.5f, 0.5f, 0.5f, 1};
    }

    World world_;
    std::unique_ptr<Backend> backend_;
    Camera* camera_ = nullptr;
    Text* text_ = nullptr;
};

TEST_F(WorldLabelInTheWindow, ShowsItsColoursLeftToRightWhereTheListSaysItIs) {
    const std::unique_ptr<Picture> shot = xtest::Shoot(*backend_, world_);
    const WorldLabelList list = BuildWorldLabelList(world_, *camera_);
    ASSERT_EQ(list.labels.size(), 1u);
    // The listed rectangle in the picture's rows from the top, a pixel wider for the edges.
    const Rect listed = list.labels[0].screenRect;
    const Rect area{listed.x - 1, shot->height() - (listed.y + listed.height) - 1, listed.width + 2, listed.height + 2};

    int red = 0, green = 0, outside = 0;
    double redX = 0, greenX = 0;
    for (int y = 0; y < shot->height(); ++y) {
        for (int x = 0; x < shot->width(); ++x) {
            const Rgb p = shot->at(x, y);
            if (!Red(p) && !Green(p)) continue;
            if (!area.Contains({x, y})) ++outside;
            (Red(p) ? red : green) += 1;
            (Red(p) ? redX : greenX) += x;
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_GT(green, 300);
    EXPECT_LT(redX / red, greenX / green) << "the red letters come first, on the left";
    EXPECT_EQ(outside, 0) << "inside " << area;
}

TEST_F(WorldLabelInTheWindow, ALabelBehindAWallDoesNotShow) {
    AddBox({0, 0, 1}, 0.8f);
    const std::unique_ptr<Picture> shot = xtest::Shoot(*backend_, world_);
    EXPECT_EQ(BuildWorldLabelList(world_, *camera_).labels.size(), 1u) << "listed: only the depth hides it";
    EXPECT_EQ(shot->Count(Red) + shot->Count(Green), 0);
}

TEST_F(WorldLabelInTheWindow, LargeLettersHaveSharpEdges) {
    text_->text = "<color=#FF0000>HH</color>";
    const std::unique_ptr<Picture> shot = xtest::Shoot(*backend_, world_);
    const Rgb box = shot->at(200, 40);
    // Between the box's grey and the letters' red: the blur along the letters' edges.
    const auto blurred = [&box](Rgb p) { return !Red(p) && p.g < box.g - 20 && p.r > p.g + 20; };
    const int letters = shot->Count(Red);
    ASSERT_GT(letters, 500);
    // Glyphs blown up from a small font blur over more pixels than the letters fill.
    EXPECT_LT(shot->Count(blurred) * 2, letters) << shot->Count(blurred) << " blurred beside " << letters;
}

} // namespace
} // namespace platform
