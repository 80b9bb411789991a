/*
 * Checks the designer's list once in Awake, then moves the content frame by frame until a chosen
 * section is in place. ScrollToSection switches the scroll view off and starts SmoothScroll;
 * whether the move arrives, is stopped by a touch or is cut short by disabling, it ends in Finish,
 * which switches the scroll view back on. isScrolling guards this: it turns away a second request
 * and tells the touch handlers whether there is a move to stop.
 */
#include "seasonpass/views/paginated_tiers_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace Orrindale {

void PaginatedTiersScrollView::Awake() { usable_ = Validate(); }

bool PaginatedTiersScrollView::Validate() {
    const std::string who = gameObject().name() + ": the tier list ";
    if (!content) {
        platform::Debug::LogError(who + "has no content to scroll");
        return false;
    }
    // An unassigned handle in either of the first two places fails here as well; later sections
    // are not checked.
    if (sections.size() < 2 || !sections[0] || !sections[1]) {
        platform::Debug::LogError(who + "needs at least two sections to measure a section's size, and has " +
                                  std::to_string(sections.size()));
        return false;
    }
    if (!isHorizontal && !isVertical) {
        platform::Debug::LogError(who + "scrolls along no axis: set isHorizontal or isVertical");
        return false;
    }
    if (isHorizontal && isVertical)
        platform::Debug::LogWarning(who + "has both axes set; its sections are measured vertically");
    const platform::Vector2 first = sections[0]->anchoredPosition;
    const platform::Vector2 second = sections[1]->anchoredPosition;
    // Only the first gap is measured, so the sections have to be evenly spaced. Sections at x 0
    // and 200 give a size of 200, and section 3 is then taken to lie at 600.
    sectionSize = isVertical ? std::abs(first.y - second.y) : std::abs(first.x - second.x);
    // A zero size would make every smooth scroll endless.
    if (!(sectionSize > 0) || !std::isfinite(sectionSize)) {
        platform::Debug::LogError(who + "has its first two sections at the same place along its axis");
        return false;
    }
    // Written as a negated comparison so that NaN is refused too. SmoothScroll divides by this
    // speed.
    if (!(scrollSpeed > 0) || !std::isfinite(scrollSpeed)) {
        platform::Debug::LogError(who + "has a scroll speed of " + std::to_string(scrollSpeed) +
                                  "; it must be above 0 sections a second");
        return false;
    }
    return true;
}

void PaginatedTiersScrollView::ScrollToSection(int index) {
    if (index < 0 || index >= static_cast<int>(sections.size()) || isScrolling) return;
    if (!usable_) {
        platform::Debug::LogWarning(gameObject().name() + ": the tier list cannot scroll to section " +
                                    std::to_string(index));
        return;
    }
    if (scrollRect) scrollRect->SetEnabled(false);
    // Done after the range check, which is about real sections. Section 10 becomes row 3, so with
    // rows 90 apart the content moves to y = 270.
    if (isVertical) index -= kVerticalLead;
    // A scroll that ends at once has already been through Finish; storing its handle afterwards
    // would leave a finished scroll in currentScroll.
    platform::RoutineHandle started = StartCoroutine(SmoothScroll(index));
    // A scroll already at its target ends before it is handed back.
    if (isScrolling) currentScroll = started;
}

// The content moves against the list's direction: left, to a negative x, for a row, and up, to a
// positive y, for a column. With sections 200 apart, index 3 means x = -600 or y = 600.
platform::Routine PaginatedTiersScrollView::SmoothScroll(int index) {
    isScrolling = true;
    const float target = sectionSize * static_cast<float>(index);
    const float margin = sectionSize * 0.1f;
    float elapsed = 0;
    const platform::Vector2 from = content->anchoredPosition;
    // Time follows distance: from x = 0 to -600 with sections of 200 at speed 2 is 600 / 200 / 2 =
    // 1.5 seconds.
    const float horizontalDuration = std::abs(target + from.x) / sectionSize / scrollSpeed;
    const float verticalDuration = std::abs(target - from.y) / sectionSize / scrollSpeed;
    if (isHorizontal) {
        // At the target already, the duration is 0 and the loop is skipped, which also avoids
        // dividing by it. The content is tested again after each wait because it may be gone by
        // then.
        while (content && elapsed < horizontalDuration) {
            float& x = content->anchoredPosition.x;
            // The fraction is taken of the distance still left, not of the whole way, so the steps
            // build on each other and the content usually arrives before the time is up.
            x = x + (-target - x) * std::clamp(elapsed / horizontalDuration, 0.0f, 1.0f);
            // Within a tenth of a section, 20 units for a size of 200, the loop gives up and the
            // assignment at the end covers the rest.
            if (std::abs(x + target) <= margin) break;
            elapsed += platform::Time::deltaTime();
            co_await platform::NextFrame{};
        }
    }
    if (isVertical) {
        while (content && elapsed < verticalDuration) {
            float& y = content->anchoredPosition.y;
            y = y + (target - y) * std::clamp(elapsed / verticalDuration, 0.0f, 1.0f);
            if (std::abs(y - target) <= margin) break;
            elapsed += platform::Time::deltaTime();
            co_await platform::NextFrame{};
        }
    }
    // Both ways out of the loops can leave the content short of its target; this lands it exactly.
    if (content) {
        if (isHorizontal) content->anchoredPosition.x = -target;
        if (isVertical) content->anchoredPosition.y = target;
    }
    Finish();
}

void PaginatedTiersScrollView::Finish() {
    isScrolling = false;
    currentScroll = {};
    if (scrollRect) scrollRect->SetEnabled(true);
}

void PaginatedTiersScrollView::OnUserInteraction() {
    if (!isScrolling) return;
    // Stopped before the scroll view comes back, so the routine and the finger never move the
    // content together. The content stays where it is, with no jump to the target.
    if (currentScroll) StopCoroutine(currentScroll);
    Finish();
}

void PaginatedTiersScrollView::OnDisable() {
    // Closing the list mid-scroll ends the scroll's steps; the scroll view must not stay off.
    if (isScrolling) OnUserInteraction();
}

bool PaginatedTiersScrollView::forwardsDrags() const {
    // False for a scroll view on this same object, and false while a smooth scroll has it switched
    // off.
    return scrollRect && &scrollRect->gameObject() != &gameObject() && scrollRect->enabled();
}

void PaginatedTiersScrollView::OnPointerDown(const platform::PointerEventData&) { OnUserInteraction(); }

void PaginatedTiersScrollView::OnBeginDrag(const platform::PointerEventData& pointer) {
    // Has to be read first, as OnUserInteraction clears isScrolling.
    const bool stopped = isScrolling;
    OnUserInteraction();
    // A scroll view switched back on just now missed the start of this drag.
    if (scrollRect && (stopped || forwardsDrags())) scrollRect->OnBeginDrag(pointer);
}

void PaginatedTiersScrollView::OnDrag(const platform::PointerEventData& pointer) {
    if (forwardsDrags()) scrollRect->OnDrag(pointer);
}

void PaginatedTiersScrollView::OnEndDrag(const platform::PointerEventData& pointer) {
    if (forwardsDrags()) scrollRect->OnEndDrag(pointer);
}

template <class T>
void PaginatedTiersScrollView::Describe(T& type) {
    // sectionSize is not registered; Validate measures it from the sections.
    type.Field("content", &PaginatedTiersScrollView::content)
        .Field("sections", &PaginatedTiersScrollView::sections)
        .Field("scrollRect", &PaginatedTiersScrollView::scrollRect)
        .Field("scrollSpeed", &PaginatedTiersScrollView::scrollSpeed)
        .Field("isHorizontal", &PaginatedTiersScrollView::isHorizontal)
        .Field("isVertical", &PaginatedTiersScrollView::isVertical)
        .Operation("ScrollToSection", &PaginatedTiersScrollView::ScrollToSection)
        .Operation("OnUserInteraction", &PaginatedTiersScrollView::OnUserInteraction);
}

BRIM_REGISTER_TYPE(PaginatedTiersScrollView);

} // namespace Orrindale
