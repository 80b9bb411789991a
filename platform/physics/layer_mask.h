#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kLayerCount = 32;

// The bit of a layer in a mask; the layer number is taken modulo 32.
constexpr std::uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
constexpr bool MaskContains(int mask, int layer) { return (static_cast<std::uint32_t>(mask) & LayerBit(layer)) != 0; }

// Names of the 32 layers, shared by the whole program like the rest of the game's set-up.
// Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
class LayerMask {
public:
    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or a number outside 0-31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // Names a user layer (3 and 6-31); false for a built-in layer or a number outside 0-31.
    static bool SetLayerName(int layer, std::string name);
};

} // namespace platform
