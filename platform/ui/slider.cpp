/*
 * Maps a pointer position to a value and the value back to anchors. A press or drag becomes a
 * fraction of the track, then a value in the range, which Set clamps and stores before it notifies
 * listeners. Rebuild goes the other way and writes the fraction into the fill's and handle's
 * anchors, so the visuals follow the value at the next rebuild.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/ui/persistent_listener_codec.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Slider::Clamp(float value) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one, so the ends are
    // sorted first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and then differ from every value, itself included.
    if (std::isnan(value)) return;
    const float next = Clamp(value);
    // Read before value_ changes, and through the clamp: with 8 stored and maxValue since lowered
    // to 5, setting 6 compares 5 with 5 and raises no event.
    const float previous = this->value();
    value_ = next;
    if (notify && next != previous) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (minValue == maxValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f)); }

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* handle = handleRect.get();
    const RectTransform* fill = fillRect.get();
    const Transform* area = handle ? handle->transform().parent() : fill ? fill->transform().parent() : &transform();
    // A handle or fill without a parent leaves no area, so the slider's own transform stands in.
    if (!area) area = &transform();
    const Rect r = Locate(area->gameObject()).screenRect();
    const int i = axis();
    if (r.size()[i] <= 0) return;
    const float t = std::clamp((screenPoint[i] - r.min()[i]) / r.size()[i], 0.0f, 1.0f);
    // On a track from 100 to 300, a press at 150 gives t = 0.25, or 0.75 when reversed.
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    if (IsInteractable()) SetFromPointer(pointer.position);
}

void Slider::OnDrag(const PointerEventData& pointer) {
    if (IsInteractable()) SetFromPointer(pointer.position);
}

void Slider::Rebuild(const UiElement& element) {
    Selectable::Rebuild(element);
    const int i = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // With n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the other axis is left
        // alone.
        fill->anchorMin[i] = reversed() ? 1 - n : 0;
        fill->anchorMax[i] = reversed() ? 1 : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[i] = reversed() ? 1 - n : n;
        handle->anchorMax[i] = handle->anchorMin[i];
    }
}

template <class T>
void Slider::Describe(T& type) {
    type.template Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

BRIM_REGISTER_TYPE(Slider);

} // namespace platform
