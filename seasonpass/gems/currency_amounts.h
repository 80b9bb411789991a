#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "seasonpass/gems/currency.h"

namespace Orrindale {

// The wallet's stored text: "name,amount;" for each currency in list order, amounts as plain
// decimals ("-3", no grouping), nothing between or around the pieces.
std::string FormatCurrencyAmounts(const std::vector<Currency>& currencies);

struct CurrencyAmount {
    std::string name;
    int amount = 0;
};

// The pieces of a stored text in their order. A piece without a "," or whose amount is not a
// whole number that fits an int is left out, with why in `problems`; the others still count.
std::vector<CurrencyAmount> ParseCurrencyAmounts(std::string_view text, std::vector<std::string>& problems);

} // namespace Orrindale
