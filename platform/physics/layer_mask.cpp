/*
 * Translates between layer names, numbers and bit masks over one table of 32 names. The table is a
 * static inside Names, filled with the built-in names on first use, so it is ready even for
 * callers that run during static initialisation.
 */
#include "platform/physics/layer_mask.h"

#include <array>

namespace platform {

namespace {
std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

bool BuiltIn(int layer) { return layer <= 2 || layer == 4 || layer == 5; }

template <class Names>
int MaskOf(const Names& names) {
    std::uint32_t mask = 0;
    for (const auto& name : names) {
        // Masks combine by bit: "Water" and "UI" give 16 | 32 = 48.
        if (const int layer = LayerMask::NameToLayer(name); layer >= 0) mask |= LayerBit(layer);
    }
    return static_cast<int>(mask);
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // If two layers share a name, the lower number wins.
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOf(names); }

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || BuiltIn(layer)) return false;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

} // namespace platform
