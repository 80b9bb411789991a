#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/serialization/nrbf_result.h"
#include "store/state/game_data.h"

namespace Velmora::Brimstall {

// The save file's bytes: one binary object-graph stream whose root is the game data, with the
// class library's type names, the game's library and auto-property member names, so that the
// file reads as the records it holds.
platform::nrbf::Result<std::vector<std::uint8_t>> WriteGameDataStream(const GameData& data);
// Fails on a damaged stream, on a stream of another shape and on a root of another type.
platform::nrbf::Result<GameData> ReadGameDataStream(std::span<const std::uint8_t> bytes);

} // namespace Velmora::Brimstall
