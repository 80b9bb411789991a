#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/field_codec.h"

namespace platform {

// Reads and parses a JSON file; on failure returns nothing and says why in `error`.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string& error);

} // namespace platform
