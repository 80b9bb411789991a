/*
 * Registers the mask component's type; no clipping is done here.
 */
#include "platform/ui/rect_mask.h"

#include "platform/core/type_builder.h"

namespace platform {

BRIM_REGISTER_TYPE(RectMask2D);

} // namespace platform
