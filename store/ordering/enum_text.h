#pragma once

#include <cstddef>
#include <string>

#include "platform/core/field_codec.h"

namespace Velmora::Brimstall {

// An enum value as its designer-data name; empty for a value without one.
template <class E>
std::string EnumText(E value) {
    const auto& names = platform::EnumNames<E>::names;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? std::string(names[index]) : std::string();
}

} // namespace Velmora::Brimstall
