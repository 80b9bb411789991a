#pragma once

#include <array>
#include <string_view>

#include "platform/core/field_codec.h"

namespace Velmora::Brimstall {

// The kind of fixture a product goes on and a furniture piece provides.
enum class Section { General = 0, Shelf = 1, Fridge = 2, Freezer = 3, Rack = 4, Decoration = 5 };

} // namespace Velmora::Brimstall

template <>
struct platform::EnumNames<Velmora::Brimstall::Section> {
    static constexpr std::array<std::string_view, 6> names{"General", "Shelf", "Fridge", "Freezer", "Rack", "Decoration"};
};
