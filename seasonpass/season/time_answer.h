#pragma once

#include <optional>
#include <string_view>

#include "seasonpass/season/date_time.h"

namespace Orrindale {

// The moment a time service's answer gives, {"datetime": "2025-03-01T10:00:00.123+02:00", ...},
// as UTC; nothing for any answer without a readable "datetime" text.
std::optional<DateTime> ReadTimeAnswer(std::string_view body);

} // namespace Orrindale
