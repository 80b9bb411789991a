#pragma once

#include <array>
#include <string_view>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <class E>
struct EnumNames;
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

// A value between minValue and maxValue, set by pressing or dragging along the slider (the
// handle's parent rectangle, else the fill's parent, else its own). The fill stretches and
// the handle moves to show it. onValueChanged tells only of real changes.
class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    // Always inside the range, and whole when wholeNumbers is set.
    float value() const { return Clamp(value_); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
    bool usesDragThreshold() const override { return false; }
    void Rebuild(const UiElement& element) override;
    // Its fill and handle may be any elements.
    bool keepsEarlierElements() const override { return false; }

    template <class T>
    static void Describe(T& type);

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screenPoint);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
};

} // namespace platform
