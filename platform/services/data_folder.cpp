#include "platform/services/data_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/services/application.h"
#include "platform/services/atomic_file.h"

namespace platform {

namespace {
std::filesystem::path PathOf(std::string_view name) { return Application::persistentDataPath() / std::string(name); }

bool Refuse(std::string_view name, std::string& error) {
    error = "'" + std::string(name) + "' is not a plain file name";
    return false;
}
} // namespace

bool DataFolder::IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool DataFolder::Exists(std::string_view name) {
    std::error_code ec;
    return IsPlainName(name) && std::filesystem::is_regular_file(PathOf(name), ec);
}

std::optional<std::string> DataFolder::Read(std::string_view name, std::string& error) {
    if (!IsPlainName(name)) {
        Refuse(name, error);
        return std::nullopt;
    }
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) {
        error = "cannot open " + PathOf(name).string();
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool DataFolder::Write(std::string_view name, std::string_view bytes, std::string& error) {
    if (!IsPlainName(name)) return Refuse(name, error);
    std::error_code ec;
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    return WriteFileAtomically(PathOf(name), bytes, error);
}

bool DataFolder::Delete(std::string_view name) {
    std::error_code ec;
    return IsPlainName(name) && std::filesystem::remove(PathOf(name), ec);
}

bool DataFolder::Move(std::string_view from, std::string_view to, std::string& error) {
    if (!IsPlainName(from)) return Refuse(from, error);
    if (!IsPlainName(to)) return Refuse(to, error);
    std::error_code ec;
    if (std::filesystem::exists(PathOf(to), ec)) {
        error = std::string(to) + " already exists";
        return false;
    }
    std::filesystem::rename(PathOf(from), PathOf(to), ec);
    if (ec) {
        error = "cannot rename " + std::string(from) + ": " + ec.message();
        return false;
    }
    return true;
}

std::vector<std::string> DataFolder::List() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(Application::persistentDataPath(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
