#pragma once

#include <string>
#include <string_view>

namespace platform::nrbf {

// The closed set of classes a stream may name. Anything else fails the read, so a stream from
// outside can only ever describe the game's own records and the collections that hold them.
class TypePolicy {
public:
    TypePolicy(std::string gameLibrary, std::string gameNamespace);

    // The game's records and arrays of them, lists of those records and of ints, the set of
    // ints with its comparer, and the boxed int.
    static TypePolicy Game();

    bool AllowsLibrary(std::string_view library) const;
    // An empty library is the core library.
    bool AllowsClass(std::string_view name, std::string_view library) const;

private:
    bool IsGameClass(std::string_view name) const;
    bool IsGameList(std::string_view name) const;

    std::string gameLibrary_;
    std::string gameNamespace_;
};

} // namespace platform::nrbf
