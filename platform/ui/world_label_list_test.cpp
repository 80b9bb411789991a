/*
 * Checks which texts become world labels for a camera and where they land on the screen, without a
 * window. The fixture holds the world, the screen size and the camera; Label adds a text that a
 * test may then alter, and Listed builds the list and gives the names in its order. The tests go
 * through facing, range, canvases, alignment, colour tags and a label on a turned parent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui_testing.h"
#include "platform/ui/world_label_list.h"

namespace platform {
namespace {

// A camera at the origin looking along +Z on an 800 x 600 screen.
struct WorldLabelListTest : ::testing::Test {
    // The text set here is not blank, because a label without runs would be left out whatever its
    // position.
    Text& Label(const std::string& name, const Vector3& position, float yaw = 0, Transform* parent = nullptr) {
        GameObject* go = world.CreateObject(name);
        if (parent) go->transform().SetParent(parent, false);
        go->transform().SetPositionAndRotation(position, EulerRotation({0, yaw, 0}));
        Text* text = go->AddComponent<Text>();
        text->text = "Beans $1.99";
        return *text;
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const WorldLabel& label : BuildWorldLabelList(world, camera).labels) names.push_back(label.source->name());
        return names;
    }
    // Pixels per world unit at this depth straight ahead.
    static float PixelsPerUnit(float depth) { return 600 / (2 * depth * std::tan(glm::radians(30.0f))); }

    // The order matters: the camera is made in the world, so the world must come first.
    // Destruction runs the other way, and the screen size is restored before the world goes.
    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
    Camera& camera = *world.CreateObject("Camera")->AddComponent<Camera>();
};

TEST_F(WorldLabelListTest, ListsOnlyLabelsTheCameraFacesWithinRange) {
    struct Case {
        const char* name;
        Vector3 position;
        float yaw;
        bool listed;
    };
    // "Behind the camera" is turned half round so that it does face the camera and only its depth
    // can rule it out. At depth 2 the screen reaches about 1.5 units to each side, which puts x =
    // 6 well outside.
    const Case cases[] = {
        {"Ahead", {0, 0, 2}, 0, true},
        {"Turned away", {0.3f, 0, 2}, 180, false},
        {"Behind the camera", {0, 0, -2}, 180, false},
        {"Astride the camera", {-0.05f, 0, 0.1f}, 0, false},
        {"Off to the side", {6, 0, 2}, 0, false},
        {"At the edge of range", {0, 0, kWorldLabelRange - 0.5f}, 0, true},
        {"Too far", {0, 0, kWorldLabelRange + 0.5f}, 0, false},
        {"Turned a little", {-0.5f, 0.2f, 3}, 40, true},
    };
    for (const Case& c : cases) Label(c.name, c.position, c.yaw);
    // Ten times the size carries ten times as far.
    Label("A name board", {0, 0, 9 * kWorldLabelRange}).fontSize = 10 * kWorldLabelFontSize;
    // Size 240 gives a range of 100 units, so the board at 90 is listed and this one at 110 is
    // not.
    Label("A name board out of sight", {0, 0, 11 * kWorldLabelRange}).fontSize = 10 * kWorldLabelFontSize;
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "A name board"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "A name board out of sight"), listed.end());
    for (const Case& c : cases) {
        EXPECT_EQ(std::find(listed.begin(), listed.end(), c.name) != listed.end(), c.listed) << c.name;
    }
    // The board was created after the cases, yet at 90 units it lies far beyond the next listed
    // label, at about 9.5; coming first shows that the list was sorted.
    EXPECT_EQ(listed.front(), "A name board") << "farthest first";
}

TEST_F(WorldLabelListTest, TextUnderACanvasIsScreenTextAndNotAWorldLabel) {
    Canvas& canvas = testing::MakeCanvas(world);
    Text& onCanvas = *testing::MakeElement(world, "On canvas", canvas.transform(), {0, 0, 300, 40}).gameObject().AddComponent<Text>();
    onCanvas.text = "Sale";
    GameObject* hidden = world.CreateObject("Hidden canvas");
    // Only the component is switched off: its presence still has to keep the text below it out of
    // the world.
    hidden->AddComponent<Canvas>()->SetEnabled(false);
    Label("Under a hidden canvas", {0, 0, 2}, 0, &hidden->transform());
    Label("In the world", {0, 0.2f, 2});
    Label("Switched off", {0, -0.2f, 2}).SetEnabled(false);
    // Empty text gives no runs, and so no label.
    Label("Blank", {0, 0, 2}).text = "";

    EXPECT_EQ(Listed(), std::vector<std::string>{"In the world"});
    // The other half of the split: the screen's list holds the canvas text alone, with neither the
    // world label nor the text under the disabled canvas.
    const DrawList screenText = BuildDrawList(world);
    ASSERT_EQ(screenText.commands.size(), 1u);
    EXPECT_EQ(screenText.commands[0].source, &onCanvas.gameObject());
}

TEST_F(WorldLabelListTest, SitsWhereItsAlignmentPutsItAtTheSizeItsFontAsks) {
    // Straight ahead of the camera, so its centre must fall in the middle of the 800 x 600 screen,
    // at (400, 300).
    Text& centred = Label("Centred", {0, 0, 2});
    centred.text = "AB";
    centred.fontSize = 24;
    centred.alignment = TextAnchor::MiddleCenter;
    Text& corner = Label("Corner", {0.5f, 0.5f, 2});
    corner.text = "AB";
    corner.alignment = TextAnchor::UpperLeft;

    const WorldLabelList list = BuildWorldLabelList(world, camera);
    ASSERT_EQ(list.labels.size(), 2u);
    EXPECT_EQ(list.screenSize, Vector2(800, 600));
    // Found by name, so that the check does not hang on the sort order.
    const Rect& rect = list.labels[0].source->name() == "Centred" ? list.labels[0].screenRect : list.labels[1].screenRect;
    const EstimatedTextMeasure estimate;
    // At depth 2 a world unit covers 600 / (4 * tan 30°), about 260 pixels, which makes a font
    // unit about a third of a pixel.
    const float pixels = kWorldUnitsPerFontUnit * PixelsPerUnit(2);
    EXPECT_NEAR(rect.center().x, 400, 0.01f);
    EXPECT_NEAR(rect.center().y, 300, 0.01f);
    EXPECT_NEAR(rect.width, estimate.Width("AB", 24, false) * pixels, 0.01f);
    EXPECT_NEAR(rect.height, estimate.LineHeight(24) * pixels, 0.01f);
    // fontSize 24 stands a few centimetres tall.
    EXPECT_GT(estimate.LineHeight(24) * kWorldUnitsPerFontUnit, 0.02f);
    EXPECT_LT(estimate.LineHeight(24) * kWorldUnitsPerFontUnit, 0.05f);

    // UpperLeft hangs the text from the object's origin: the left edge is at its x and, as y runs
    // upwards, the top edge y + height is at its y.
    const Rect& hanging = list.labels[0].source->name() == "Corner" ? list.labels[0].screenRect : list.labels[1].screenRect;
    const Vector3 origin = camera.WorldToScreenPoint({0.5f, 0.5f, 2});
    EXPECT_NEAR(hanging.x, origin.x, 0.01f);
    EXPECT_NEAR(hanging.y + hanging.height, origin.y, 0.01f);
}

TEST_F(WorldLabelListTest, ReadsLeftToRightInTheColoursItsTagsAsk) {
    Text& label = Label("Price", {0, 0, 2});
    label.text = "[3/12] <color=#FF0000>$2.49</color>";
    label.color = {0.1f, 0.1f, 0.1f, 1};
    // The tint applies to the label's own colour and to the tag's alike, so its alpha of 0.5 is
    // expected in both runs.
    label.SetTint({1, 1, 1, 0.5f});

    const WorldLabelList list = BuildWorldLabelList(world, camera);
    ASSERT_EQ(list.labels.size(), 1u);
    const WorldLabel& shown = list.labels[0];
    // The colour tag splits the text in two. The square brackets are plain text, and the space
    // before the tag stays with the first run.
    ASSERT_EQ(shown.runs.size(), 2u);
    EXPECT_EQ(shown.runs[0].text, "[3/12] ");
    EXPECT_EQ(shown.runs[0].style.color, (Color{0.1f, 0.1f, 0.1f, 0.5f}));
    EXPECT_EQ(shown.runs[1].text, "$2.49");
    EXPECT_EQ(shown.runs[1].style.color, (Color{1, 0, 0, 0.5f}));
    // Takes the centre of a run from the label's plane to the screen; mirrored text would put the
    // price to the left.
    const auto screenX = [&](const TextRun& run) {
        return camera.WorldToScreenPoint(Vector3(shown.planeToWorld * Vector4(run.box.center(), 0, 1))).x;
    };
    EXPECT_LT(screenX(shown.runs[0]), screenX(shown.runs[1]));
}

TEST_F(WorldLabelListTest, OnAFrontFaceItIsTurnedHalfRoundToBeRead) {
    // A board turned to face the camera with its +Z, the label on that face.
    GameObject* board = world.CreateObject("Board");
    board->transform().SetPositionAndRotation({0, 0, 2}, EulerRotation({0, 180, 0}));
    Text& label = Label("Front", {0, 0, 0}, 0, &board->transform());
    // The board's half turn points its +Z at the camera, so this lifts the label 0.01 off the face
    // towards the viewer.
    label.transform().SetLocalPosition({0, 0, 0.01f});
    label.transform().SetLocalRotation(IdentityRotation());
    // Sharing the board's turn, the label has its +Z to the camera, the side from which it cannot
    // be read.
    EXPECT_TRUE(Listed().empty()) << "seen from behind";
    // The two half turns cancel out, and the label's -Z faces the camera.
    label.transform().SetLocalRotation(EulerRotation({0, 180, 0}));
    EXPECT_EQ(Listed(), std::vector<std::string>{"Front"});
}

} // namespace
} // namespace platform
