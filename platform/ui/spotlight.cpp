/*
 * Draws a fade with rectangular gaps and lets pointer hits through the same gaps. Holes gathers
 * the padded screen rectangles of the enabled highlights, Cover splits the rest of the area into
 * cells, and Draw emits one rectangle per cell. HitsAt asks Holes again, so picture and hit test
 * follow the same rectangles.
 */
#include "platform/ui/spotlight.h"

#include <algorithm>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_walk.h"

namespace platform {

std::vector<Rect> SpotlightFade::Holes() const {
    std::vector<Rect> holes;
    for (const SpotlightHighlight* h : world().FindObjectsOfType<SpotlightHighlight>()) {
        if (!h->enabled()) continue;
        const auto* rect = h->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->screenRect();
        // Padding moves the corner once but widens the size twice: 60 by 30 with padding 4 becomes
        // 68 by 38.
        holes.push_back({r.x - h->padding, r.y - h->padding, r.width + 2 * h->padding, r.height + 2 * h->padding});
    }
    return holes;
}

std::vector<Rect> SpotlightFade::Cover(const Rect& area, const std::vector<Rect>& holes) {
    // Cut the area along every hole edge; keep the cells that no hole covers.
    std::vector<float> xs{area.x, area.x + area.width};
    std::vector<float> ys{area.y, area.y + area.height};
    for (const Rect& h : holes) {
        // Clipped first, so that no cut falls outside the area.
        const Rect inside = h.Intersect(area);
        if (inside.empty()) continue;
        xs.insert(xs.end(), {inside.x, inside.x + inside.width});
        ys.insert(ys.end(), {inside.y, inside.y + inside.height});
    }
    for (auto* v : {&xs, &ys}) {
        // unique drops only neighbouring duplicates, so the sort must come first; a repeated edge
        // would make cells of no width.
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    std::vector<Rect> cells;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // The cuts follow the hole edges, so a cell lies wholly inside a hole or wholly
            // outside it. One hole in the middle of the area gives nine cells, of which eight are
            // kept.
            const bool covered = std::any_of(holes.begin(), holes.end(), [&](const Rect& h) {
                const Rect overlap = h.Intersect(cell);
                return overlap.width >= cell.width && overlap.height >= cell.height;
            });
            if (!covered) cells.push_back(cell);
        }
    }
    return cells;
}

void SpotlightFade::Draw(const UiElement& element, const TextMeasure&, std::vector<DrawCommand>& out) const {
    DrawCommand command;
    command.kind = DrawKind::Rect;
    command.clip = element.clip;
    command.color = ScreenColor(color, element.groups.alpha);
    command.source = &gameObject();
    // An invisible fade skips the search for highlights and the cutting.
    if (command.color.a <= 0) return;
    for (const Rect& cell : Cover(element.placement.screenRect(), Holes())) {
        command.rect = cell;
        out.push_back(command);
    }
}

// Only the holes are tested here, not the fade's own rectangle.
bool SpotlightFade::HitsAt(Vector2 screenPoint) const {
    const auto holes = Holes();
    return std::none_of(holes.begin(), holes.end(), [&](const Rect& h) { return h.Contains(screenPoint); });
}

template <class T>
void SpotlightHighlight::Describe(T& type) {
    type.Field("padding", &SpotlightHighlight::padding);
}

template <class T>
void SpotlightFade::Describe(T& type) {
    type.template Base<Graphic>();
}

BRIM_REGISTER_TYPE(SpotlightHighlight);
BRIM_REGISTER_TYPE(SpotlightFade);

} // namespace platform
