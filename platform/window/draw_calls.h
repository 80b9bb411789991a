#pragma once

#include <cstdint>

namespace platform {

// Every draw the window's renderers send to GL, counted so that a frame's cost in calls can
// be read (the ImGui layer's own draws are not among them), and the triangles the scene's
// shapes hand to GL, which is what a software GL's geometry work grows with.
class DrawCalls {
public:
    static void Count() { ++total_; }
    static void CountShapeTriangles(std::uint64_t triangles) { shapeTriangles_ += triangles; }
    static std::uint64_t total() { return total_; }
    static std::uint64_t shapeTriangles() { return shapeTriangles_; }

private:
    static inline std::uint64_t total_ = 0;
    static inline std::uint64_t shapeTriangles_ = 0;
};

} // namespace platform
