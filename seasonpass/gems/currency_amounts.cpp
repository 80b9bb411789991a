/*
 * Turns the wallet's amounts into one text and back. The reader reports a bad piece and goes on
 * with the next, so one damaged entry does not cost the others.
 */
#include "seasonpass/gems/currency_amounts.h"

#include <charconv>

namespace Orrindale {

std::string FormatCurrencyAmounts(const std::vector<Currency>& currencies) {
    std::string text;
    // Names go in unescaped, so they must hold neither "," nor ";".
    for (const Currency& currency : currencies) text += currency.name + "," + std::to_string(currency.amount) + ";";
    return text;
}

std::vector<CurrencyAmount> ParseCurrencyAmounts(std::string_view text, std::vector<std::string>& problems) {
    std::vector<CurrencyAmount> amounts;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view piece = text.substr(0, end);
        // Without a further ";" the rest is the last piece, and emptying the text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (piece.empty()) continue;
        const std::size_t comma = piece.find(',');
        if (comma == std::string_view::npos) {
            problems.push_back("the piece \"" + std::string(piece) + "\" has no amount");
            continue;
        }
        // Any further "," parts are not read, as a name never holds one.
        const std::string_view after = piece.substr(comma + 1);
        const std::string_view number = after.substr(0, after.find(','));
        CurrencyAmount amount{std::string(piece.substr(0, comma)), 0};
        const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), amount.amount);
        // The number has to be used up whole: "12x" stops at the x and is refused, and 2147483648
        // gives a range error.
        if (number.empty() || error != std::errc{} || rest != number.data() + number.size()) {
            problems.push_back("the amount of \"" + std::string(piece) + "\" is not a whole number that fits an int");
            continue;
        }
        amounts.push_back(std::move(amount));
    }
    return amounts;
}

} // namespace Orrindale
