#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/draw_command.h"

namespace platform {

class TextMeasure;
struct UiElement;

// Something an element draws (an image, a text); the pointer hits it when it is a raycast
// target.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Multiplied into the colour by the control that owns the graphic (pressed, disabled, a
    // toggle's checkmark); not designer data.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // Appends what it draws of the element, in drawing order.
    virtual void Draw(const UiElement& element, const TextMeasure& measure, std::vector<DrawCommand>& out) const = 0;
    // Whether a pointer at this screen point (inside the element) hits it.
    virtual bool HitsAt(Vector2 /*screenPoint*/) const { return true; }

    template <class T>
    static void Describe(T& type);

protected:
    // `base` with the tint and the canvas groups' alpha applied.
    Color ScreenColor(const Color& base, float groupAlpha) const;

private:
    Color tint_ = Color::White();
};

} // namespace platform
