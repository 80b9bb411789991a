/*
 * Builds each kind of MemberType from a default one and sets the fields that kind uses; the rest
 * keep their defaults, which equality compares too.
 */
#include "platform/serialization/member_type.h"

#include <utility>

namespace platform::nrbf {

MemberType MemberType::Primitive(PrimitiveType type) {
    MemberType member;
    member.primitive = type;
    return member;
}

MemberType MemberType::String() {
    MemberType member;
    member.binary = BinaryType::String;
    return member;
}

MemberType MemberType::OfClass(ClassType type) {
    MemberType member;
    // Asked before the move below, which may empty the library's name.
    member.binary = type.isSystem() ? BinaryType::SystemClass : BinaryType::Class;
    member.classType = std::move(type);
    return member;
}

MemberType MemberType::PrimitiveArray(PrimitiveType element) {
    MemberType member;
    member.binary = BinaryType::PrimitiveArray;
    member.primitive = element;
    return member;
}

} // namespace platform::nrbf
