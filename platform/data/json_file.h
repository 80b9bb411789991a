#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"

namespace platform {

// Deeper than this, a data file's values are left out: nothing the game reads nests so far,
// and the readers above recurse.
inline constexpr std::size_t kMaxJsonDepth = 64;

// A key left out of its object while parsing, said when the object is read.
struct JsonKeyProblem {
    std::string key;
    std::string problem;
    // The object's place in the file ("objects[0].children[2]"), for objects no reader visits.
    std::string where;
};

// A parsed data file. A key given twice in one object is removed from it (which of its values
// was meant cannot be known), and so is a key whose value nests deeper than kMaxJsonDepth.
struct JsonDocument {
    Json root;
    std::map<const Json::object_t*, std::vector<JsonKeyProblem>> keyProblems;
    // The values of removed keys, kept so that no problem's object is freed and its address reused.
    std::vector<Json> removed;
};

std::optional<JsonDocument> ParseJsonDocument(std::string_view text, const std::string& name, std::string& error);
// Reads and parses a JSON file; on failure returns nothing and says why in `error`.
std::optional<JsonDocument> ReadJsonFile(const std::filesystem::path& path, std::string& error);

} // namespace platform
