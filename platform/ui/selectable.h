#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/canvas_element.h"
#include "platform/ui/pointer_events.h"

namespace platform {

class Graphic;

enum class SelectableTransition { None, ColorTint };

template <class E>
struct EnumNames;
template <>
struct EnumNames<SelectableTransition> {
    static constexpr std::array<std::string_view, 2> names{"None", "ColorTint"};
};

// The tints of a control's target graphic in each of its states.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class T>
    static void Describe(T& type) {
        type.Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("disabledColor", &ColorBlock::disabledColor);
    }
};

// The base of the controls: whether they respond, and the pointer's state over them. The
// target graphic (when unset, the graphic on the same object) is tinted to match the state.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public CanvasElement {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    // Its own flag, and every canvas group above it, allow it to respond.
    bool IsInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnDisable() override;
    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;
    void OnPointerEnter(const PointerEventData& pointer) override;
    void OnPointerExit(const PointerEventData& pointer) override;
    void Rebuild(const UiElement& element) override;

    template <class T>
    static void Describe(T& type);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace platform
