/*
 * Moves a content element behind a viewport and reports its place as a fraction. Measure reads
 * both rectangles in screen pixels, the other methods work out a shift from them, and Move
 * converts that shift into the content's anchored position. Drags and rebuilds clamp first and
 * notify afterwards, so listeners get the settled position.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/core/type_builder.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {
// Below this a clamp offset is rounding, not a move.
constexpr float kSlack = 1e-3f;
} // namespace

std::optional<ScrollRect::Bounds> ScrollRect::Measure() const {
    RectTransform* inner = content.get();
    if (!inner) return std::nullopt;
    const GameObject& frame = viewport ? viewport->gameObject() : gameObject();
    Bounds bounds{Locate(frame).screenRect(), Locate(inner->gameObject()).screenRect(), {1, 1}};
    // The anchored position is in the parent's units, so the parent's scale converts between it
    // and pixels.
    if (const Transform* parent = inner->transform().parent()) bounds.scale = Locate(parent->gameObject()).frame.scale;
    for (int i = 0; i < 2; ++i) {
        // Grows the measured copy, not the element. With 60 pixels missing and a pivot of y 1, the
        // bottom drops by 60 and the top stays.
        const float missing = bounds.view.size()[i] - bounds.content.size()[i];
        if (missing <= 0) continue;
        if (i == 0) {
            bounds.content.x -= missing * inner->pivot.x;
            bounds.content.width = bounds.view.width;
        } else {
            bounds.content.y -= missing * inner->pivot.y;
            bounds.content.height = bounds.view.height;
        }
    }
    return bounds;
}

Vector2 ScrollRect::normalizedPosition() const {
    const auto bounds = Measure();
    if (!bounds) return {0, 0};
    Vector2 position{0, 0};
    for (int i = 0; i < 2; ++i) {
        const float hidden = bounds->content.size()[i] - bounds->view.size()[i];
        const float offset = bounds->view.min()[i] - bounds->content.min()[i];
        // Content 300 wide in a view of 100 hides 200; with 50 of them past the left edge the
        // result is 0.25. With nothing hidden, the division is avoided.
        position[i] = hidden > kSlack ? offset / hidden : (offset > kSlack ? 1.0f : 0.0f);
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // The axes are measured and notified separately, so a listener can be called twice, first with
    // the old y.
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetAxis(int axis, float normalized) {
    const auto bounds = Measure();
    if (!bounds) return;
    const float hidden = bounds->content.size()[axis] - bounds->view.size()[axis];
    const float wantedMin = bounds->view.min()[axis] - normalized * hidden;
    Vector2 pixels{0, 0};
    pixels[axis] = wantedMin - bounds->content.min()[axis];
    Move(pixels, *bounds);
    NotifyIfMoved();
}

void ScrollRect::Move(Vector2 pixels, const Bounds& bounds) {
    RectTransform* inner = content.get();
    if (!inner) return;
    for (int i = 0; i < 2; ++i) {
        if (bounds.scale[i] != 0) inner->anchoredPosition[i] += pixels[i] / bounds.scale[i];
    }
}

void ScrollRect::Clamp() {
    if (movementType != ScrollMovement::Clamped) return;
    const auto bounds = Measure();
    if (!bounds) return;
    Vector2 offset{0, 0};
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        // A gap at the left or bottom makes fromMin negative, one at the right or top makes
        // fromMax positive. Measure made the content at least as large as the view, so one shift
        // is enough.
        const float fromMin = bounds->view.min()[i] - bounds->content.min()[i];
        const float fromMax = bounds->view.max()[i] - bounds->content.max()[i];
        if (fromMin < -kSlack) offset[i] = fromMin;
        else if (fromMax > kSlack) offset[i] = fromMax;
    }
    if (offset != Vector2(0, 0)) Move(offset, *bounds);
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 position = normalizedPosition();
    if (lastPosition_ && *lastPosition_ == position) return;
    // The first reading sets the baseline and raises nothing. Storing before raising lets a
    // listener that scrolls again be compared with the new position.
    const bool first = !lastPosition_;
    lastPosition_ = position;
    if (!first) onValueChanged.Raise(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& pointer) {
    // From where the finger went down: the content stays under it.
    dragStartPointer_ = pointer.pressPosition;
    if (content) dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& pointer) {
    RectTransform* inner = content.get();
    const auto bounds = Measure();
    if (!inner || !bounds) return;
    // Taken from the start of the drag rather than summed per event, so clamping at an edge adds
    // no drift. At a scale of 2, 60 pixels move the content 30 units.
    const Vector2 moved = pointer.position - dragStartPointer_;
    if (horizontal && bounds->scale.x != 0) inner->anchoredPosition.x = dragStartContent_.x + moved.x / bounds->scale.x;
    if (vertical && bounds->scale.y != 0) inner->anchoredPosition.y = dragStartContent_.y + moved.y / bounds->scale.y;
    Clamp();
    NotifyIfMoved();
}

void ScrollRect::Rebuild(const UiElement&) {
    Clamp();
    NotifyIfMoved();
}

template <class T>
void ScrollRect::Describe(T& type) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType);
}

BRIM_REGISTER_TYPE(ScrollRect);

} // namespace platform
