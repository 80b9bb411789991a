/*
 * Assembles type and field names by joining strings; brackets, commas and spaces are part of the
 * names, so the spelling has to stay exact.
 */
#include "platform/serialization/clr_type_names.h"

namespace platform::nrbf {

ClassType GameClass(std::string_view name) {
    std::string full{kGameNamespace};
    full.append(name);
    return {std::move(full), std::string{kGameLibrary}};
}

std::string BackingField(std::string_view property) {
    std::string name = "<";
    name.append(property);
    name.append(">k__BackingField");
    return name;
}

ClassType ListType(const ClassType& element) {
    std::string name = "System.Collections.Generic.List`1[[";
    name.append(element.name);
    name.append(", ");
    // A system element gets the core library's name spelled out here, while the list type itself
    // is returned with an empty library.
    name.append(element.isSystem() ? kCoreLibrary : std::string_view{element.library});
    name.append("]]");
    return {std::move(name), {}};
}

ClassType ArrayType(const ClassType& element) { return {element.name + "[]", element.library}; }

} // namespace platform::nrbf
