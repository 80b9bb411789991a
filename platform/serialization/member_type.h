#pragma once

#include <string>

#include "platform/serialization/nrbf_enums.h"

namespace platform::nrbf {

// A class as a stream names it: its full type name and the library that holds it. An empty
// library is the class library's core, whose classes are "system classes" and carry no library.
struct ClassType {
    std::string name;
    std::string library;

    bool isSystem() const { return library.empty(); }
    bool operator==(const ClassType&) const = default;
};

// A member's binary type with the type information that the class record carries for it.
struct MemberType {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32; // Primitive and PrimitiveArray
    ClassType classType;                            // SystemClass and Class

    static MemberType Primitive(PrimitiveType type);
    static MemberType String();
    // SystemClass for a core-library class, Class otherwise.
    static MemberType OfClass(ClassType type);
    static MemberType PrimitiveArray(PrimitiveType element);

    bool isReference() const { return binary != BinaryType::Primitive; }
    bool operator==(const MemberType&) const = default;
};

} // namespace platform::nrbf
