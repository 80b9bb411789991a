#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace platform {

// Marks a UI element that shows through the spotlight fade, `padding` pixels around it.
class SpotlightHighlight : public Component {
public:
    float padding = 8;

    template <class T>
    static void Describe(T& type);
};

// The tutorial's full-screen fade: its colour over the whole element except a cut-out around
// every active highlight. Taps inside a cut-out go through to what lies beneath.
class SpotlightFade : public Graphic {
public:
    void Draw(const UiElement& element, const TextMeasure& measure, std::vector<DrawCommand>& out) const override;
    bool HitsAt(Vector2 screenPoint) const override;

    // The cut-outs on screen, in pixels.
    std::vector<Rect> Holes() const;
    // `area` less the holes, as rectangles that do not overlap.
    static std::vector<Rect> Cover(const Rect& area, const std::vector<Rect>& holes);

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
