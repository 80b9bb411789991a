/*
 * Loads scenes from the test data folder and checks what their files turn into: bound listeners,
 * label text, sprites and draw commands, and the errors logged for faulty listeners. Objects are
 * found by path, so the paths, numbers and texts expected here must agree with the scene files. A
 * probe component in the scenes records what the listeners call.
 */
#include <gtest/gtest.h>

#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_testing.h"

namespace platform {
namespace {

// Besides recording calls as text, it offers Pick, whose argument is a component of another
// object, to check that such a reference in the file leads to the right instance.
class HudProbe : public Component {
public:
    std::vector<std::string> calls;
    Image* picked = nullptr;
    void Draw(int cents) { calls.push_back("Draw " + std::to_string(cents)); }
    void Append(std::string key) { calls.push_back("Append " + key); }
    void Volume(float level) { calls.push_back("Volume " + std::to_string(level)); }
    void Pick(Image* image) { picked = image; }

    template <class T>
    static void Describe(T& type) {
        // The scene files name these operations, so a renamed one has to change there as well.
        type.Operation("Draw", &HudProbe::Draw)
            .Operation("Append", &HudProbe::Append)
            .Operation("Volume", &HudProbe::Volume)
            .Operation("Pick", &HudProbe::Pick);
    }
};
BRIM_REGISTER_TYPE(HudProbe);

struct UiSceneTest : ::testing::Test {
    // Each test loads its scene by bare name, so the data folder must be set before the body runs.
    void SetUp() override { headless.UseData(std::filesystem::path(BRIM_SOURCE_DIR) / "platform/ui/testdata"); }
    template <class T>
    T& At(std::string_view path) {
        T* found = testing::FindAt<T>(world, path);
        // Throwing fails the test with the path in the message, where a null reference would crash
        // the whole run.
        if (!found) throw std::runtime_error("nothing at " + std::string(path));
        return *found;
    }

    testing::HeadlessWorld headless;
    World& world = headless.world();
    testing::ScreenSizeScope screen{{800, 600}};
};

TEST_F(UiSceneTest, ButtonsBoundInSceneDataCallTheirOperations) {
    ASSERT_TRUE(headless.LoadScene("Hud"));
    EXPECT_EQ(headless.log().Count(LogLevel::Error), 0u);
    // The row places its buttons during the step; the rectangle checked below depends on it.
    headless.Step();
    auto& probe = At<HudProbe>("HUD/Manager");

    EXPECT_EQ(At<RectTransform>("HUD/Register/Five").screenRect(), (Rect{300, 10, 60, 40})) << "laid out by its row";
    ASSERT_TRUE(testing::Click(At<Button>("HUD/Register/Five")));
    ASSERT_TRUE(testing::Click(At<Button>("HUD/Register/Seven")));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Draw 500", "Append 7"}));
    EXPECT_EQ(At<Button>("HUD/Register/Seven").colors.disabledColor, (Color{0.5f, 0.5f, 0.5f, 0.25f}));

    // One click has two effects here: the probe is handed the image of Five, and the Register
    // panel is switched off. It comes after the other button clicks because the panel's buttons
    // are inactive from then on.
    testing::Click(At<Button>("HUD/Register/Close"));
    EXPECT_EQ(probe.picked, &At<Image>("HUD/Register/Five"));
    EXPECT_FALSE(testing::FindPath(world, "HUD/Register")->activeSelf());

    auto& music = At<Slider>("HUD/Music");
    EXPECT_FLOAT_EQ(music.value(), 0.8f);
    // Differs from the loaded 0.8, as setting the same value would raise no event.
    music.SetValue(0.5f);
    EXPECT_EQ(probe.calls.back(), "Volume 0.500000") << "the listener without an argument gets the slider's value";
}

TEST_F(UiSceneTest, LabelsAndSpritesComeFromTheFile) {
    ASSERT_TRUE(headless.LoadScene("Hud"));
    // The label keeps its markup as written; the draw command further down carries the text
    // without the tag.
    EXPECT_EQ(testing::TextOf(world, "HUD/Message"), "<color=#FFEB04FF>Level Up!");
    EXPECT_EQ(testing::TextOf(world, "HUD/Nowhere"), "<no object at HUD/Nowhere>");
    const Sprite* note = At<Image>("HUD/Register/Five").sprite;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->shape, SpriteShape::RoundedSquare);

    const DrawList list = BuildDrawList(world);
    // Takes the first text command in the list, so the message has to be the first text drawn in
    // this scene.
    const auto text = std::find_if(list.commands.begin(), list.commands.end(), [](const DrawCommand& c) { return c.kind == DrawKind::Text; });
    ASSERT_NE(text, list.commands.end());
    EXPECT_EQ(text->text, "Level Up!");
    // The tag's own alpha is FF, or 1, so the 0.5 comes wholly from the group.
    EXPECT_EQ(text->color, (Color{1, 0xEB / 255.0f, 0x04 / 255.0f, 0.5f})) << "tag colour, faded by its canvas group";
}

TEST_F(UiSceneTest, BadListenersAreReportedWithTheirObject) {
    headless.LoadScene("BadListeners");
    const char* problems[] = {
        "unknown component type 'NoSuchType'",
        "HudProbe has no operation 'Fly'",
        "'Draw' takes a whole-number argument, found a text",
        "'Volume' needs a number argument",
        "target 'Plain' has no HudProbe component",
        "can only call SetActive, not 'Destroy'",
        "no object at path 'HUD/Nowhere'",
        "a listener needs a \"target\"",
        "unknown key 'when' in a listener",
        "'HUD/Plain' has no Image component",
    };
    for (const char* problem : problems) EXPECT_TRUE(headless.log().Contains(LogLevel::Error, problem)) << problem;
    EXPECT_TRUE(headless.log().Contains("scenes/BadListeners.json, object 'HUD/Wrong'"));
    // Together with the loop this shows that there are no errors beyond the ten listed. A new
    // faulty listener in the scene file needs its message added to the list.
    EXPECT_EQ(headless.log().Count(LogLevel::Error), std::size(problems));
}

} // namespace
} // namespace platform
