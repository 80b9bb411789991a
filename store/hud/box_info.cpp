/*
 * Fills the panel that describes a box: its product's icon and three lines of text for name, fill
 * level and size. UpdateInfo() does the work from the box it is given and skips a missing image or
 * label.
 */
#include "store/hud/box_info.h"

#include <cstdio>
#include <string>

#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/catalog/product.h"
#include "store/stock/box.h"

namespace Velmora::Brimstall {

namespace {
// Centimetres from a size in tenths of a unit: 0.3f × 100 is 30.000002 in float, which the
// panel shows as 30.
double Centimetres(float units) {
    char digits[32];
    // Seven significant digits cut off the float's rounding error: 30.000002 prints as 30 and is
    // read back as exactly 30.
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(units * 100.0f));
    return std::strtod(digits, nullptr);
}
} // namespace

void BoxInfo::Awake() {
    // Kept before UpdateInfo() overwrites it, so an empty box can show the scene's own picture
    // again.
    if (iconImage) emptyIcon = iconImage->sprite;
}

std::string BoxInfo::InfoLines(const Box& box) {
    const Product* product = box.Product;
    const std::string name = product ? ": <color=green>" + product->Name() + "</color>" : ": <color=red>Empty</color>";
    const std::string fill = product ? platform::Format(": <color=green>{0}/{1}</color>", box.Quantity(), box.Capacity())
                                     : platform::Format(": <color=red>0/{0}</color>", box.Capacity());
    const platform::Vector3 size = box.Size();
    // Height goes last: y is up, so the order is x, z, y.
    const std::string dimensions = platform::Format(": <color=green>{0}x{1}x{2}</color>", Centimetres(size.x),
                                                    Centimetres(size.z), Centimetres(size.y));
    return name + "\n" + fill + "\n" + dimensions;
}

void BoxInfo::UpdateInfo(const Box& box) {
    if (iconImage) iconImage->sprite = box.Product ? box.Product->Icon() : emptyIcon;
    if (infoText) infoText->text = InfoLines(box);
}

template <class T>
void BoxInfo::Describe(T& type) {
    type.Field("iconImage", &BoxInfo::iconImage).Field("infoText", &BoxInfo::infoText);
}

BRIM_REGISTER_TYPE(BoxInfo);

} // namespace Velmora::Brimstall
