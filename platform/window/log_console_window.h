#pragma once

namespace platform {

class World;

// Draws the world's log console with ImGui while it is visible; its close box switches it
// off. For Backend::AddImGuiDraw.
void DrawLogConsole(World& world);

} // namespace platform
