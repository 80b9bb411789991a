/*
 * Parses the body as JSON, picks out one text field and leaves reading the date to
 * ParseIsoDateTime.
 */
#include "seasonpass/season/time_answer.h"

#include <nlohmann/json.hpp>

namespace Orrindale {

std::optional<DateTime> ReadTimeAnswer(std::string_view body) {
    // With exceptions off, malformed JSON gives a discarded value, which the object check below
    // refuses.
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    const auto field = answer.find("datetime");
    if (field == answer.end() || !field->is_string()) return std::nullopt;
    return ParseIsoDateTime(field->get_ref<const std::string&>());
}

} // namespace Orrindale
