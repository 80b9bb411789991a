#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"

namespace platform {

// What an element asks of the layout group it sits in; a negative preferred size is unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    template <class T>
    static void Describe(T& type);
};

enum class FitMode { Unconstrained, PreferredSize };

template <class E>
struct EnumNames;
template <>
struct EnumNames<FitMode> {
    static constexpr std::array<std::string_view, 2> names{"Unconstrained", "PreferredSize"};
};

// Sizes its element to what the content asks for, along the axes set (a scroll view's
// content growing with its rows).
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
