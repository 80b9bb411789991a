#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/serialization/nrbf_result.h"
#include "store/state/game_data.h"

namespace Velmora::Brimstall {

// What one save may hold, far beyond what a store ever has; a file past them is refused as
// unreadable. Each list figure bounds the list's backing array, which is at least its count.
struct SaveLimits {
    static constexpr std::int32_t kFurniture = 2048;
    static constexpr std::int32_t kShelvesPerPiece = 64;
    static constexpr std::int32_t kBoxes = 16384;
    static constexpr std::int32_t kPrices = 4096;
    static constexpr std::int32_t kLicensedProducts = 4096;
};

// The save file's bytes: one binary object-graph stream whose root is the game data, with the
// class library's type names, the game's library and auto-property member names, so that the
// file reads as the records it holds.
platform::nrbf::Result<std::vector<std::uint8_t>> WriteGameDataStream(const GameData& data);
// Fails on a damaged stream, on a stream of another shape, on a root of another type, on counts
// past SaveLimits and on records shared by several others.
platform::nrbf::Result<GameData> ReadGameDataStream(std::span<const std::uint8_t> bytes);

} // namespace Velmora::Brimstall
