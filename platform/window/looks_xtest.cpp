#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/console/log_console.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"
#include "platform/render/camera.h"
#include "platform/render/enclosure.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/point_light.h"
#include "platform/render/render_settings.h"
#include "platform/window/draw_calls.h"
#include "platform/window/log_console_window.h"
#include "platform/window/screenshot_xtest.h"

namespace platform {
namespace {

using xtest::Near;
using xtest::Picture;
using xtest::Rgb;

constexpr Color kBackground{0.7f, 0.8f, 0.9f, 1};

// A camera at eye level looking along +Z at whatever a test puts in front of it.
class LooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend_ = MakeWindowBackend(error, {640, 360});
        ASSERT_TRUE(backend_) << error;
        GameObject* cameraObject = world_.CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->AddComponent<Camera>()->backgroundColor = kBackground;
        cameraObject->transform().SetPosition({0, 0, -4});
    }

    void TearDown() override {
        LogConsole::SetVisible(false);
        if (!data_.empty()) std::filesystem::remove_all(data_);
    }

    MeshRenderer* AddBox(const Vector3& position, float size, Material* material) {
        GameObject* box = world_.CreateObject("Box");
        box->transform().SetPosition(position);
        box->transform().SetLocalScale(Vector3(size));
        auto* renderer = box->AddComponent<MeshRenderer>();
        renderer->color = {0.5f, 0.5f, 0.5f, 1};
        renderer->material = material;
        return renderer;
    }

    // A data folder holding a 2 x 2 picture, red above and blue below, and a material that shows it.
    Material* HalvesMaterial() {
        data_ = std::filesystem::path(::testing::TempDir()) / "looks-data";
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_ / "textures");
        std::filesystem::create_directories(data_ / "resources/Materials");
        const unsigned char rows[] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
        EXPECT_TRUE(stbi_write_png((data_ / "textures/halves.png").c_str(), 2, 2, 3, rows, 6));
        std::ofstream(data_ / "scenes.json") << R"({"scenes": []})";
        std::ofstream(data_ / "resources/Materials/Halves.json")
            << R"({"type": "Material", "texture": "textures/halves.png"})";
        DataLibrary::Install(world_, data_);
        return Resources::Load<Material>("Materials/Halves");
    }

    std::unique_ptr<Picture> Shoot() { return xtest::Shoot(*backend_, world_); }

    World world_;
    std::unique_ptr<Backend> backend_;
    std::filesystem::path data_;
};

TEST_F(LooksTest, AnEmissiveMaterialGlowsOnlyWhileItsKeywordIsOn) {
    Material glow;
    glow.color = {0.2f, 0.2f, 0.2f, 1};
    glow.emissionColor = {0.5f, 0.5f, 0.5f, 1};
    AddBox({0, 0, 0}, 2, &glow);
    const Rgb unlit = Shoot()->at(320, 180);
    glow.EnableKeyword("_EMISSION");
    const Rgb glowing = Shoot()->at(320, 180);
    EXPECT_GT(glowing.r, unlit.r + 100);
    EXPECT_GT(glowing.b, unlit.b + 100);
    glow.DisableKeyword("_EMISSION");
    EXPECT_EQ(Shoot()->at(320, 180).r, unlit.r);
}

TEST_F(LooksTest, TheTextureOffsetChoosesWhichHalfOfThePictureShows) {
    Material* halves = HalvesMaterial();
    ASSERT_NE(halves, nullptr);
    AddBox({0, 0, 0}, 2, halves);
    auto red = [](Rgb p) { return p.r > 120 && p.g < 40 && p.b < 40; };
    auto blue = [](Rgb p) { return p.b > 120 && p.r < 40 && p.g < 40; };

    auto picture = Shoot();
    EXPECT_TRUE(red(picture->at(320, 130))) << "the picture's top on the face's top";
    EXPECT_TRUE(blue(picture->at(320, 230)));

    halves->SetTextureOffset("_MainTex", {0, 0.5f});
    picture = Shoot();
    EXPECT_TRUE(blue(picture->at(320, 130)));
    EXPECT_TRUE(red(picture->at(320, 230)));
    EXPECT_EQ(world_.log().Count(LogLevel::Error), 0u);
}

TEST_F(LooksTest, FogHidesFarShapesInItsColourAndLeavesNearOnesClear) {
    AddBox({-1, 0, 0}, 1, nullptr);
    AddBox({25, 0, 60}, 10, nullptr);
    const auto clear = Shoot();
    RenderSettings& look = RenderSettings::Of(world_);
    look.fog = true;
    look.fogColor = {1, 0, 1, 1};
    look.fogStartDistance = 10;
    look.fogEndDistance = 50;
    const auto foggy = Shoot();

    const Rgb nearBefore = clear->at(242, 180), nearAfter = foggy->at(242, 180);
    EXPECT_EQ(nearAfter.r, nearBefore.r);
    EXPECT_EQ(nearAfter.g, nearBefore.g);
    EXPECT_FALSE(Near(clear->at(440, 180), look.fogColor, 60));
    EXPECT_TRUE(Near(foggy->at(440, 180), look.fogColor, 3));
    // The background is not a shape: fog does not cover it.
    EXPECT_TRUE(Near(foggy->at(600, 20), kBackground));
}

TEST_F(LooksTest, TheSkyMaterialFillsTheBackgroundLighterAtTheHorizon) {
    Material sky;
    sky.color = {0.1f, 0.6f, 0.2f, 1};
    RenderSettings::Of(world_).skybox = &sky;
    auto picture = Shoot();
    // The top of the picture looks 30 degrees up: the sky's own colour.
    EXPECT_TRUE(Near(picture->at(320, 2), sky.color, 3));
    const Rgb horizon = picture->at(320, 180);
    EXPECT_TRUE(Near(horizon, Lerp(sky.color, Color::White(), 0.35f), 3));

    RenderSettings::Of(world_).skybox = nullptr;
    EXPECT_TRUE(Near(Shoot()->at(320, 2), kBackground));
}

TEST_F(LooksTest, TheNightsDimLightLeavesOnlyWhatALampReachesBright) {
    AddBox({0, 0, 0}, 2, nullptr);
    // Points of the box's near face seen at these pixels: one beside the lamp, one beyond its range.
    const auto beside = [](const Picture& p) { return p.at(247, 180).r; };
    const auto beyond = [](const Picture& p) { return p.at(393, 180).r; };
    const auto day = Shoot();
    RenderSettings& look = RenderSettings::Of(world_);
    look.ambientLight = {0.05f, 0.05f, 0.05f, 1};
    look.sunLight = {0.05f, 0.05f, 0.05f, 1};
    const auto dark = Shoot();
    EXPECT_LT(beside(*dark) * 5, beside(*day));
    EXPECT_EQ(beside(*dark), beyond(*dark));

    GameObject* lampObject = world_.CreateObject("Lamp");
    lampObject->transform().SetPosition({-0.7f, 0, -1.4f});
    auto* lamp = lampObject->AddComponent<PointLight>();
    lamp->range = 1.2f;
    const auto lit = Shoot();
    EXPECT_GT(beside(*lit), beside(*day)) << "brighter than the day's light on it";
    EXPECT_EQ(beyond(*lit), beyond(*dark));

    lamp->SetEnabled(false);
    EXPECT_EQ(beside(*Shoot()), beside(*dark)) << "switched off";
}

// The scene's draw calls in one presented frame.
std::uint64_t CallsOfAFrame(Backend& backend, World& world) {
    const std::uint64_t before = DrawCalls::total();
    backend.Present(world);
    return DrawCalls::total() - before;
}

TEST_F(LooksTest, ShapesDrawnTogetherLookAsEachDoesAlone) {
    Material yellow;
    yellow.color = {0.9f, 0.8f, 0.1f, 1};
    const Color own[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(AddBox({-2.0f + static_cast<float>(i), 0, 0}, 0.6f, i < 3 ? nullptr : &yellow));
        if (i < 3) boxes.back()->color = own[i];
    }
    const auto at = [](int i) { return 320 + static_cast<int>(78.0f * (-2.0f + static_cast<float>(i))); };
    const auto together = Shoot();
    // The two on the left show their right sides, the middle one only its front, the yellow
    // pair their left sides.
    EXPECT_LE(CallsOfAFrame(*backend_, world_), 3u) << "one call for each look and set of sides seen, not for each shape";
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) boxes[static_cast<std::size_t>(j)]->SetEnabled(i == j);
        const Rgb alone = Shoot()->at(at(i), 180), seen = together->at(at(i), 180);
        EXPECT_EQ(seen.r, alone.r) << i;
        EXPECT_EQ(seen.g, alone.g) << i;
        EXPECT_EQ(seen.b, alone.b) << i;
    }
}

TEST_F(LooksTest, WhatLiesOutsideTheViewIsNotDrawnAndWhatStraddlesItsEdgeIs) {
    AddBox({0, 0, 0}, 1, nullptr);
    const std::uint64_t ahead = CallsOfAFrame(*backend_, world_);
    std::vector<std::unique_ptr<Material>> looks;
    for (int i = 0; i < 20; ++i) {
        looks.push_back(std::make_unique<Material>());
        AddBox({static_cast<float>(i % 5), 0, -8.0f - static_cast<float>(i / 5)}, 1, looks.back().get());
    }
    AddBox({30, 0, 0}, 1, looks.front().get());
    EXPECT_EQ(CallsOfAFrame(*backend_, world_), ahead) << "none of the boxes behind or beside the camera";

    // The picture's right edge, four units ahead, lies 4.1 units to the side.
    MeshRenderer* edge = AddBox({4.1f, 0, 0}, 1, nullptr);
    edge->color = {0.9f, 0.1f, 0.1f, 1};
    EXPECT_FALSE(Near(Shoot()->at(638, 180), kBackground, 10)) << "half in view, it shows";
}

// Only the sides of a shape that face the camera are drawn. Without ambient light the far
// sides, turned from the sun, would be black; a shape mirrored by a negative scale winds its
// triangles the other way and must still show its near side, as its twin does.
TEST_F(LooksTest, AShapeShowsItsSunlitNearSideMirroredOrNot) {
    RenderSettings::Of(world_).ambientLight = {0, 0, 0, 1};
    for (const PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Sphere}) {
        SCOPED_TRACE(std::string(EnumNames<PrimitiveShape>::names[static_cast<std::size_t>(shape)]));
        MeshRenderer* renderer = AddBox({0, 0, 0}, 1.5f, nullptr);
        renderer->shape = shape;
        const auto plain = Shoot();
        renderer->transform().SetLocalScale({-1.5f, 1.5f, 1.5f});
        const auto mirrored = Shoot();
        const Rgb centre = plain->at(320, 180);
        EXPECT_GT(centre.r, 40) << "the near side, lit";
        for (const int x : {270, 295, 320, 345, 370}) {
            const Rgb seen = mirrored->at(x, 180), twin = plain->at(x, 180);
            EXPECT_LE(std::abs(seen.r - twin.r) + std::abs(seen.g - twin.g) + std::abs(seen.b - twin.b), 6) << x;
        }
        renderer->SetEnabled(false);
    }
}

// A camera standing in a shape sees the shape's inside, mirrored or not; so does one whose near
// plane cuts into a round shape (a box outside the camera has only its near sides drawn).
TEST_F(LooksTest, AShapeTheCameraStandsInOrCutsIntoShowsItsInside) {
    struct Case {
        PrimitiveShape shape;
        float z, size;
    };
    // The camera stands at z -4 with its near plane 0.3 ahead.
    const Case cases[] = {
        {PrimitiveShape::Box, -4, 3},        {PrimitiveShape::Cylinder, -4, 3}, {PrimitiveShape::Sphere, -4, 3},
        {PrimitiveShape::Capsule, -4, 3},    {PrimitiveShape::Cylinder, -3.4f, 1}, {PrimitiveShape::Sphere, -3.4f, 1},
        {PrimitiveShape::Capsule, -3.4f, 1},
    };
    for (const Case& c : cases) {
        for (const float mirror : {1.0f, -1.0f}) {
            SCOPED_TRACE(::testing::Message() << EnumNames<PrimitiveShape>::names[static_cast<std::size_t>(c.shape)]
                                              << " at z " << c.z << (mirror < 0 ? " mirrored" : ""));
            MeshRenderer* renderer = AddBox({0, 0, c.z}, c.size, nullptr);
            renderer->shape = c.shape;
            renderer->transform().SetLocalScale(Vector3(mirror * c.size, c.size, c.size));
            EXPECT_FALSE(Near(Shoot()->at(320, 180), kBackground, 10));
            renderer->SetEnabled(false);
        }
    }
}

// Seen from above and to its left, a box shows its top, its left and its near side, all
// sunlit; the far sides, unlit without ambient light, never show through.
TEST_F(LooksTest, ABoxSeenFromACornerShowsItsThreeNearSides) {
    RenderSettings::Of(world_).ambientLight = {0, 0, 0, 1};
    AddBox({1, -1, 0}, 1, nullptr);
    const auto picture = Shoot();
    // The centres of the near, left and top sides.
    for (const auto& [x, y] : {std::pair{409, 269}, std::pair{359, 258}, std::pair{398, 219}}) {
        const Rgb seen = picture->at(x, y);
        EXPECT_FALSE(Near(seen, kBackground, 10)) << x << ", " << y;
        EXPECT_GT(seen.r, 20) << x << ", " << y;
    }
}

// Boxes that stand still are drawn from buffers kept between frames: they must look as they did
// on their first frame, turned, mirrored or not, and show at once any change made to them.
TEST_F(LooksTest, BoxesStandingStillLookAsOnTheirFirstFrameAndShowEachChange) {
    RenderSettings::Of(world_).ambientLight = {0, 0, 0, 1};
    Material yellow;
    yellow.color = {0.9f, 0.8f, 0.1f, 1};
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(AddBox({-2.0f + static_cast<float>(i), 0.3f, 0}, 0.6f, i < 3 ? nullptr : &yellow));
    boxes[0]->color = {0.9f, 0.1f, 0.1f, 1};
    boxes[1]->transform().SetLocalScale({-0.6f, 0.6f, 0.6f});
    boxes[2]->transform().SetEulerAngles({20, 35, 0});
    const auto first = Shoot();
    for (int frame = 0; frame < 12; ++frame) backend_->Present(world_);
    // Two cells of the world hold the plain boxes: drawn moving, the mirrored and the turned
    // one would each need a call of their own.
    EXPECT_LE(CallsOfAFrame(*backend_, world_), 3u) << "a call for each look in each cell, whatever sides show";
    const auto still = Shoot();
    int differing = 0;
    for (int y = 0; y < first->height(); y += 2) {
        for (int x = 0; x < first->width(); x += 2) {
            const Rgb a = first->at(x, y), b = still->at(x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6 ? 1 : 0;
        }
    }
    EXPECT_LE(differing, 4) << "only a stray pixel along an edge may differ";

    const auto at = [](int i) { return 320 + static_cast<int>(78.0f * (-2.0f + static_cast<float>(i))); };
    constexpr int kRow = 150;
    boxes[0]->color = {0.1f, 0.9f, 0.1f, 1};
    const Rgb recoloured = Shoot()->at(at(0), kRow);
    EXPECT_GT(recoloured.g, recoloured.r + 60) << "a new colour shows on the next frame";
    boxes[3]->transform().SetPosition({-1.0f, -1.2f, 0});
    auto moved = Shoot();
    EXPECT_TRUE(Near(moved->at(at(3), kRow), kBackground, 10)) << "gone from where it stood";
    EXPECT_FALSE(Near(moved->at(at(1), 260), kBackground, 10)) << "shown where it went";
    boxes[4]->SetEnabled(false);
    EXPECT_TRUE(Near(Shoot()->at(at(4), kRow), kBackground, 10)) << "switched off";
}

TEST_F(LooksTest, AClosedEnclosureHidesWhatItHoldsButNotItsShell) {
    GameObject* crate = world_.CreateObject("Crate");
    MeshRenderer* wall = AddBox({-1, 0, 0}, 1, nullptr);
    wall->transform().SetParent(&crate->transform(), true);
    auto* enclosure = crate->AddComponent<Enclosure>();
    enclosure->TakeShellFromChildren();
    MeshRenderer* goods = AddBox({1, 0, 0}, 1, nullptr);
    goods->color = {0.9f, 0.1f, 0.1f, 1};
    goods->transform().SetParent(&crate->transform(), true);
    const auto shows = [](const Picture& picture, int x) { return !Near(picture.at(x, 180), kBackground, 10); };

    auto open = Shoot();
    EXPECT_TRUE(shows(*open, 242) && shows(*open, 398));
    enclosure->closed = true;
    auto closed = Shoot();
    EXPECT_TRUE(shows(*closed, 242)) << "the shell stays";
    EXPECT_FALSE(shows(*closed, 398)) << "the goods inside are not drawn";
    goods->transform().SetParent(nullptr, true);
    EXPECT_TRUE(shows(*Shoot(), 398)) << "taken out, they show at once";
}

SDL_Event Backquote(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = SDL_SCANCODE_GRAVE;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

void PressBackquote(Backend& backend, World& world) {
    SDL_Event down = Backquote(SDL_KEYDOWN), up = Backquote(SDL_KEYUP);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    ASSERT_TRUE(backend.PumpEvents(world));
}

TEST_F(LooksTest, TheBackquoteKeyShowsAndHidesTheLogConsole) {
    backend_->AddImGuiDraw(DrawLogConsole);
    world_.log().Write(LogLevel::Error, "the freezer is on fire", 0);
    auto dark = [](Rgb p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    auto errorText = [](Rgb p) { return p.r > 180 && p.g < 150 && p.b < 140; };
    EXPECT_EQ(Shoot()->Count(dark), 0);

    PressBackquote(*backend_, world_);
    EXPECT_TRUE(LogConsole::visible());
    Shoot();
    const auto shown = Shoot();
    EXPECT_GT(shown->Count(dark), 20000);
    EXPECT_GT(shown->Count(errorText), 20) << "the error's line, in the error colour";

    PressBackquote(*backend_, world_);
    EXPECT_FALSE(LogConsole::visible());
    EXPECT_EQ(Shoot()->Count(dark), 0);
}

} // namespace
} // namespace platform
