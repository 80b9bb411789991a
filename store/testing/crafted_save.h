#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/state/game_data.h"

namespace Velmora::Brimstall::testing {

// The save of `data`, with the backing array of its list of `element` records (a class name
// such as "BoxData") made to hold `references` references to the list's first record, and the
// list's size to match: a small file that stands for a huge store.
std::vector<std::uint8_t> SharingFirst(const GameData& data, std::string_view element, std::int32_t references);

// Seconds a refusal may take: well under one, and more under the sanitizers, which slow it.
double RefusalBudget();

} // namespace Velmora::Brimstall::testing
