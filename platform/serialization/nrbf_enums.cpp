/*
 * Tells whether an enum value cast from a stream's raw byte is one the reader handles; a byte
 * without an enumerator matches no case and gives false.
 */
#include "platform/serialization/nrbf_enums.h"

namespace platform::nrbf {

bool IsSupported(BinaryType type) {
    switch (type) {
    case BinaryType::Primitive:
    case BinaryType::String:
    case BinaryType::SystemClass:
    case BinaryType::Class:
    case BinaryType::PrimitiveArray: return true;
    }
    return false;
}

bool IsSupported(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Decimal:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::Single: return true;
    }
    return false;
}

} // namespace platform::nrbf
