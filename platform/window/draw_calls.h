#pragma once

#include <cstdint>

namespace platform {

// Every draw the window's renderers send to GL, counted so that a frame's cost in calls can
// be read (the ImGui layer's own draws are not among them).
class DrawCalls {
public:
    static void Count() { ++total_; }
    static std::uint64_t total() { return total_; }

private:
    static inline std::uint64_t total_ = 0;
};

} // namespace platform
