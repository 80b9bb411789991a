/*
 * Measures the processor cost of a frame of a large HUD at three depths. The first benchmark
 * builds a widget tree once, then changes a label and rebuilds the draw commands in each
 * iteration. The second sends those commands on through ImGui to finished draw data. The last
 * computes rectangles from a flat array, as a floor to set the other two against.
 */
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/linear_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/window/ui_renderer.h"

namespace {

using namespace platform;

RectTransform& Add(World& world, const std::string& name, Transform& parent, Vector2 size) {
    auto* element = world.CreateObject(name, &parent)->AddComponent<RectTransform>();
    element->sizeDelta = size;
    return *element;
}

Text& Label(World& world, Transform& parent, std::string text, Vector2 size) {
    auto* label = Add(world, "Label", parent, size).gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = 18;
    return *label;
}

// An order screen's worth of HUD: panels in a grid, each a column of rows with a label and a
// button, rich text in the labels. Returns the number of widgets (elements that draw or react).
int BuildHud(World& world, Text*& clock) {
    auto* canvas = world.CreateObject("HUD")->AddComponent<Canvas>();
    RectTransform& grid = Add(world, "Panels", canvas->transform(), {0, 0});
    grid.anchorMin = {0, 0};
    grid.anchorMax = {1, 1};
    auto* cells = grid.gameObject().AddComponent<GridLayoutGroup>();
    // Five columns of 380 with four gaps of 4 take 1916 of a 1920 screen, and three rows of 340
    // take 1028 of 1080, so the 15 panels fit.
    cells->cellSize = {380, 340};
    cells->spacing = {4, 4};
    int widgets = 0;
    for (int p = 0; p < 15; ++p) {
        RectTransform& panel = Add(world, "Panel", grid.transform(), {380, 340});
        panel.gameObject().AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.9f};
        auto* column = panel.gameObject().AddComponent<VerticalLayoutGroup>();
        column->padding = {8, 8, 8, 8};
        column->spacing = 4;
        // Rows and the clock label are created with width 0 and rely on the column to give them
        // one.
        column->childControlWidth = true;
        column->childForceExpandWidth = true;
        // Each panel overwrites the caller's pointer, so it ends up at the last panel's label, the
        // one the benchmarks change.
        clock = &Label(world, panel.transform(), "<mspace=0.7em>Day 1, 08:00", {0, 30});
        widgets += 2;
        for (int r = 0; r < 8; ++r) {
            RectTransform& row = Add(world, "Row", panel.transform(), {0, 32});
            row.gameObject().AddComponent<Image>();
            auto* line = row.gameObject().AddComponent<HorizontalLayoutGroup>();
            line->spacing = 6;
            line->childAlignment = TextAnchor::MiddleLeft;
            Label(world, row.transform(), "Price: <color=#00a4ff>$" + std::to_string(100 + r) + ".25</color>", {220, 28});
            RectTransform& buy = Add(world, "Buy", row.transform(), {120, 28});
            buy.gameObject().AddComponent<Image>();
            buy.gameObject().AddComponent<Button>();
            Label(world, buy.transform(), "<b>Add</b> to cart", {120, 28}).alignment = TextAnchor::MiddleCenter;
            // The row's image, its label, the button with its image counted as one, and the
            // button's label. With the 2 above, the total is 15 * (2 + 8 * 4) = 510.
            widgets += 4;
        }
    }
    return widgets;
}

// A frame of a 500-widget HUD: layout and the draw-command list, one label changing.
void BM_UiHudFrame(benchmark::State& state) {
    Camera::SetScreenSize({1920, 1080});
    World world;
    Text* clock = nullptr;
    const int widgets = BuildHud(world, clock);
    // One step before timing, so that work done on a new world's first step is not measured.
    world.Step(0.02f);
    DrawList list;
    int minute = 0;
    for (auto _ : state) {
        // Runs from 10 to 59 and wraps, so the text differs from the frame before but keeps its
        // length.
        clock->text = "<mspace=0.7em>Day 1, 08:" + std::to_string(10 + minute++ % 50);
        BuildDrawList(world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["widgets"] = widgets;
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UiHudFrame);

// The same frame as the window makes it: layout with the window's font, then ImGui draw lists
// (the GPU upload is left out, as it needs a display).
void BM_UiHudFrameWithDrawLists(benchmark::State& state) {
    Camera::SetScreenSize({1920, 1080});
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Stops ImGui from reading or writing a settings file, which could carry state between runs.
    io.IniFilename = nullptr;
    // No window backend is present to supply the display size and frame time, so they are set by
    // hand before NewFrame.
    io.DisplaySize = {1920, 1080};
    io.DeltaTime = 0.02f;
    // Glyph sizes feed the layout, so results from machines that end up with different fonts are
    // not directly comparable.
    if (!io.Fonts->AddFontFromFileTTF("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18)) io.Fonts->AddFontDefault();
    // The atlas has to be built before the first NewFrame, and no rendering backend is here to do
    // it.
    io.Fonts->Build();
    World world;
    UseImGuiFontForLayout(world);
    Text* clock = nullptr;
    const int widgets = BuildHud(world, clock);
    world.Step(0.02f);
    DrawList list;
    UiRenderer renderer(".", false);
    int minute = 0;
    for (auto _ : state) {
        clock->text = "<mspace=0.7em>Day 1, 08:" + std::to_string(10 + minute++ % 50);
        // The background draw list is filled between NewFrame and Render; Render then finalises
        // the draw data whose vertex count is read.
        ImGui::NewFrame();
        BuildDrawList(world, list);
        renderer.Draw(list, *ImGui::GetBackgroundDrawList(), 1);
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
    state.counters["widgets"] = widgets;
    // Must be read before the context is destroyed, as the draw data belongs to it.
    state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_UiHudFrameWithDrawLists);

// The baseline: as many rectangles placed from anchors in a flat array and written out as
// commands, without objects, layout groups or text.
void BM_BareRectsFrame(benchmark::State& state) {
    struct Plain {
        Vector2 anchor, pivot, position, size;
    };
    // 500 stands close to the HUD's 510 widgets.
    std::vector<Plain> elements(500, Plain{{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {120, 28}});
    std::vector<DrawCommand> commands;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first pass the vector no longer allocates.
        commands.clear();
        for (const Plain& e : elements) {
            // Half of 1920 by 1080 plus the offset of 10 puts the pivot at 970, 550; taking off
            // half of 120 by 28 gives a top-left corner of 910, 536.
            const Vector2 pivot = e.anchor * Vector2(1920, 1080) + e.position;
            DrawCommand command;
            command.rect = {pivot.x - e.pivot.x * e.size.x, pivot.y - e.pivot.y * e.size.y, e.size.x, e.size.y};
            command.clip = {0, 0, 1920, 1080};
            commands.push_back(command);
        }
        benchmark::DoNotOptimize(commands.data());
        // Makes the compiler treat the written commands as observed, so the stores are not
        // dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareRectsFrame);

} // namespace
