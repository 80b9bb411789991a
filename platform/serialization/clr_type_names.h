#pragma once

#include <string>
#include <string_view>

#include "platform/serialization/member_type.h"

namespace platform::nrbf {

// The names other readers of the format expect: the class library's own full type names and
// libraries, and the game's library. Changing any of them makes old saves unreadable.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kCollectionsLibrary =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kGameLibrary = "Brimstall, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kGameNamespace = "Velmora.Brimstall.";

inline constexpr std::string_view kInt32TypeName = "System.Int32";
inline constexpr std::string_view kInt32ValueMember = "m_value";
inline constexpr std::string_view kIntSetTypeName =
    "System.Collections.Generic.HashSet`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kIntComparerTypeName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// "Velmora.Brimstall.<name>" in the game's library.
ClassType GameClass(std::string_view name);
// The name the class library gives the field behind an auto-property: "<Name>k__BackingField".
std::string BackingField(std::string_view property);
// "System.Collections.Generic.List`1[[<element>, <element's library>]]", a core-library class.
ClassType ListType(const ClassType& element);
// "<element>[]" in the element's library: how a class record names the list's backing array.
ClassType ArrayType(const ClassType& element);

} // namespace platform::nrbf
