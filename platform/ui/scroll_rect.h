#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/canvas_element.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect.h"

namespace platform {

class RectTransform;

enum class ScrollMovement { Unrestricted, Clamped };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::array<std::string_view, 2> names{"Unrestricted", "Clamped"};
};

// Shows part of a larger content through a viewport (itself when unset) and moves it with
// drags. Normalized positions run from 0 (left, bottom) to 1 (right, top). A clamped view
// keeps the content over the viewport; content smaller than the viewport counts as the
// viewport's size, grown about the content's pivot.
class ScrollRect : public Component, public DragHandler, public CanvasElement {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    // Raised with the normalized position whenever it changes.
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }
    void SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }

    void OnBeginDrag(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
    void Rebuild(const UiElement& element) override;
    // Its content may be any element, and its listeners may change anything.
    bool keepsEarlierElements() const override { return false; }

    template <class T>
    static void Describe(T& type);

private:
    struct Bounds {
        Rect view;
        Rect content;
        // Screen pixels per unit of the content's anchored position.
        Vector2 scale;
    };
    std::optional<Bounds> Measure() const;
    void SetAxis(int axis, float normalized);
    // Moves the content by screen pixels.
    void Move(Vector2 pixels, const Bounds& bounds);
    void Clamp();
    void NotifyIfMoved();

    Vector2 dragStartPointer_{0, 0};
    Vector2 dragStartContent_{0, 0};
    std::optional<Vector2> lastPosition_;
};

} // namespace platform
