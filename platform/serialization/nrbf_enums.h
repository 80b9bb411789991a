#pragma once

#include <cstdint>

namespace platform::nrbf {

// Record kinds, as numbered by the format. Only those our streams use.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
};

// How a member's type is described in a class record.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    SystemClass = 3,
    Class = 4,
    PrimitiveArray = 7,
};

// The primitive types the game's records hold.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Decimal = 5,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
};

bool IsSupported(BinaryType type);
bool IsSupported(PrimitiveType type);

} // namespace platform::nrbf
