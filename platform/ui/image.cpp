/*
 * Turns an image component into at most one draw command, appended to the caller's list. The
 * command starts with the element's whole screen rectangle and, for a sprite, its texture
 * coordinates. A filled image then either cuts both down along one axis or, for a radial fill,
 * leaves them whole and passes the amount, origin and direction on in the command. Images with
 * nothing visible add no command.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_walk.h"

namespace platform {

namespace {
// Keeps the filled part of a rectangle and of its texture coordinates along one axis.
void CutLinear(DrawCommand& command, int axis, bool fromEnd, float amount) {
    float* position = axis == 0 ? &command.rect.x : &command.rect.y;
    float* length = axis == 0 ? &command.rect.width : &command.rect.height;
    float* uvPosition = axis == 0 ? &command.uv.x : &command.uv.y;
    float* uvLength = axis == 0 ? &command.uv.width : &command.uv.height;
    // The start moves by the cut-off share before the length shrinks, since the shift needs the
    // full length: x 0, width 200 and amount 0.25 from the end give x 150, width 50. Cutting the
    // texture coordinates by the same share keeps the sprite from being squeezed.
    if (fromEnd) {
        *position += *length * (1 - amount);
        *uvPosition += *uvLength * (1 - amount);
    }
    *length *= amount;
    *uvLength *= amount;
}
} // namespace

void Image::Draw(const UiElement& element, const TextMeasure&, std::vector<DrawCommand>& out) const {
    DrawCommand command;
    command.kind = sprite ? DrawKind::Image : DrawKind::Rect;
    command.rect = element.placement.screenRect();
    command.clip = element.clip;
    command.color = ScreenColor(color, element.groups.alpha);
    command.sprite = sprite;
    command.source = &gameObject();
    if (sprite) command.uv = Rect::FromCorners({sprite->uv.x, sprite->uv.y}, {sprite->uv.z, sprite->uv.w});
    if (type == ImageType::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            command.radial = true;
            command.fillAmount = amount;
            command.fillOrigin = std::clamp(fillOrigin, 0, 3);
            command.fillClockwise = fillClockwise;
        } else {
            // An origin other than 1 fills from the left or bottom.
            CutLinear(command, fillMethod == FillMethod::Horizontal ? 0 : 1, fillOrigin == 1, amount);
        }
    }
    if (command.color.a <= 0 || command.rect.empty() || command.rect.Intersect(command.clip).empty()) return;
    out.push_back(std::move(command));
}

template <class T>
void Image::Describe(T& type) {
    type.template Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise);
}

BRIM_REGISTER_TYPE(Image);

} // namespace platform
