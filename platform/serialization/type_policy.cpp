/*
 * Decides which library and class names a stream may use, by exact match or by a pattern built
 * from the configured library and namespace. AllowsClass picks its rule from the library, and
 * IsGameClass serves plain names, array elements and list elements alike.
 */
#include "platform/serialization/type_policy.h"

#include <algorithm>

#include "platform/serialization/clr_type_names.h"

namespace platform::nrbf {
namespace {

constexpr std::size_t kMaxClassNameLength = 128;
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

bool IsIdentifier(std::string_view name) {
    // The length limit covers only the part passed in, which leaves out the namespace.
    return !name.empty() && name.size() <= kMaxClassNameLength && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

TypePolicy::TypePolicy(std::string gameLibrary, std::string gameNamespace)
    : gameLibrary_(std::move(gameLibrary)), gameNamespace_(std::move(gameNamespace)) {}

TypePolicy TypePolicy::Game() { return TypePolicy(std::string{kGameLibrary}, std::string{kGameNamespace}); }

bool TypePolicy::AllowsLibrary(std::string_view library) const {
    return library == gameLibrary_ || library == kCollectionsLibrary;
}

bool TypePolicy::AllowsClass(std::string_view name, std::string_view library) const {
    if (library == gameLibrary_) {
        // Drops one pair of brackets only, so an array of arrays keeps a "[]" that IsIdentifier
        // rejects.
        if (name.ends_with("[]")) name.remove_suffix(2);
        return IsGameClass(name);
    }
    if (library == kCollectionsLibrary) return name == kIntSetTypeName;
    if (!library.empty()) return false;
    return name == kInt32TypeName || name == kIntComparerTypeName ||
           name == ListType({std::string{kInt32TypeName}, {}}).name || IsGameList(name);
}

bool TypePolicy::IsGameClass(std::string_view name) const {
    // A further dot after the namespace fails, and so does a name that is the namespace alone,
    // since its remainder is empty.
    return name.starts_with(gameNamespace_) && IsIdentifier(name.substr(gameNamespace_.size()));
}

bool TypePolicy::IsGameList(std::string_view name) const {
    const std::string suffix = ", " + gameLibrary_ + "]]";
    // The length test ensures that the subtraction below cannot wrap around.
    if (!name.starts_with(kListPrefix) || !name.ends_with(suffix) || name.size() < kListPrefix.size() + suffix.size()) {
        return false;
    }
    return IsGameClass(name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - suffix.size()));
}

} // namespace platform::nrbf
