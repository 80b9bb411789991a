#include "platform/data/json_file.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        error = path.string() + " is not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

} // namespace platform
