#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/pointer_events.h"

namespace platform {
class RectTransform;
class ScrollRect;
} // namespace platform

namespace Orrindale {

// Scrolls the tier list smoothly until a chosen section (tier) sits at its start. The list's
// own scroll view is switched off while it moves, and any touch on the list stops the move and
// hands the list back to the finger. It sits on the scroll view's object, or forwards the drags
// it catches to the scroll view.
class PaginatedTiersScrollView : public platform::Component,
                                 public platform::PointerDownHandler,
                                 public platform::DragHandler {
public:
    platform::Handle<platform::RectTransform> content;
    std::vector<platform::Handle<platform::RectTransform>> sections;
    platform::Handle<platform::ScrollRect> scrollRect;
    // Sections per second.
    float scrollSpeed = 2;
    // Distance between two neighbouring sections, measured at creation.
    float sectionSize = 0;
    platform::RoutineHandle currentScroll;
    bool isScrolling = false;
    bool isHorizontal = false;
    bool isVertical = false;

    void Awake() override;
    void OnDisable() override;

    // A vertical list lands the section seven rows below the top.
    void ScrollToSection(int index);
    // A touch on the list: stops a smooth scroll and gives the scroll view back.
    void OnUserInteraction();
    // False when the designer's list cannot be scrolled (too few sections, no axis, no speed).
    bool usable() const { return usable_; }

    void OnPointerDown(const platform::PointerEventData& pointer) override;
    void OnBeginDrag(const platform::PointerEventData& pointer) override;
    void OnDrag(const platform::PointerEventData& pointer) override;
    void OnEndDrag(const platform::PointerEventData& pointer) override;

    template <class T>
    static void Describe(T& type);

private:
    // Rows between the list's top and a section scrolled to in a vertical list.
    static constexpr int kVerticalLead = 7;

    bool Validate();
    platform::Routine SmoothScroll(int index);
    // Clears the scroll state and switches the scroll view back on.
    void Finish();
    // Drags caught here belong to a scroll view on another object.
    bool forwardsDrags() const;

    bool usable_ = false;
};

} // namespace Orrindale
