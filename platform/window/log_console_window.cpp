/*
 * Draws one world's log as an ImGui window: controls on top, a scrolling list of entries below. It
 * keeps no state of its own: the widgets write to the world's LogConsole, and the list is asked
 * for after them, so it is fetched with this frame's changes already made. It must run between
 * ImGui's NewFrame and Render.
 */
#include "platform/window/log_console_window.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "platform/console/log_console.h"
#include "platform/core/world.h"

namespace platform {

namespace {

ImVec4 LevelColor(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return {0.85f, 0.85f, 0.85f, 1};
    case LogLevel::Warning: return {1.0f, 0.8f, 0.2f, 1};
    case LogLevel::Error: return {1.0f, 0.35f, 0.3f, 1};
    }
    return {1, 1, 1, 1};
}

void LevelSwitch(LogConsole& console, LogLevel level) {
    bool shown = console.ShowsLevel(level);
    const std::string label = std::string(LevelName(level)) + " (" + std::to_string(console.Count(level)) + ")";
    ImGui::PushStyleColor(ImGuiCol_Text, LevelColor(level));
    // The checkbox flips only the local copy, so the console is told just in the frame of the
    // click.
    if (ImGui::Checkbox(label.c_str(), &shown)) console.ShowLevel(level, shown);
    ImGui::PopStyleColor();
    ImGui::SameLine();
}

void Entries(const LogConsole& console) {
    const auto listed = console.Listed();
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(listed.size()));
    // The clipper hands out only the rows in view, which keeps a long log cheap; it relies on rows
    // of equal height.
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const LogEntry& entry = *listed[static_cast<std::size_t>(i)];
            ImGui::PushStyleColor(ImGuiCol_Text, LevelColor(entry.level));
            ImGui::TextUnformatted(("[" + std::to_string(entry.frame) + "] " + entry.text).c_str());
            ImGui::PopStyleColor();
        }
    }
    // Follow new entries only while the reader is at the bottom already.
    if (console.autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
}

} // namespace

void DrawLogConsole(World& world) {
    if (!LogConsole::visible()) return;
    LogConsole& console = LogConsole::Of(world);
    const ImGuiViewport* screen = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos({screen->WorkPos.x + 10, screen->WorkPos.y + 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({screen->WorkSize.x * 0.6f, screen->WorkSize.y * 0.45f}, ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Log console", &open)) {
        LevelSwitch(console, LogLevel::Info);
        LevelSwitch(console, LogLevel::Warning);
        LevelSwitch(console, LogLevel::Error);
        if (ImGui::Button("Clear")) console.Clear();
        ImGui::SameLine();
        ImGui::Checkbox("Auto-scroll", &console.autoScroll);
        ImGui::SetNextItemWidth(-1);
        ImGui::InputTextWithHint("##filter", "filter", &console.filter);
        ImGui::Separator();
        if (ImGui::BeginChild("entries", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar)) Entries(console);
        // EndChild, like End below, is due even when its Begin returned false; skipping it would
        // unbalance ImGui's window stack.
        ImGui::EndChild();
    }
    ImGui::End();
    // ImGui clears open when the close box is clicked; the console is then hidden from the next
    // frame on.
    if (!open) LogConsole::SetVisible(false);
}

} // namespace platform
