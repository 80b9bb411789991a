#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct ImDrawList;

namespace platform {

class Backend;
class Sprite;
class World;
struct DrawList;
struct DrawCommand;

// Draws the UI model's commands with Dear ImGui's draw lists: rectangles, pies, icons drawn as
// shapes, pictures from the data folder and text in the game's font.
class UiRenderer {
public:
    // `textures` false: pictures are left out (no GL context, as in benchmarks).
    explicit UiRenderer(std::filesystem::path dataFolder, bool textures = true);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `pixelsPerPoint`: the framebuffer's pixels per ImGui point.
    void Draw(const DrawList& list, ImDrawList& out, float pixelsPerPoint);

private:
    void DrawOne(const DrawCommand& command, ImDrawList& out, float screenHeight, float pixelsPerPoint);
    // Zero when the picture cannot be had.
    unsigned Texture(const Sprite& sprite);

    std::filesystem::path dataFolder_;
    bool textures_;
    std::map<std::string, unsigned> loaded_;
};

// Lays the world's text out with ImGui's first font, the one the window draws it in.
void UseImGuiFontForLayout(World& world);

// Shows the world's UI in the window each frame and lays text out with the window's font.
void AttachUiDrawing(Backend& backend, World& world);

} // namespace platform
