/*
 * Registers two components that only carry settings, binding field names to members;
 * LayoutGroup::Children, for one, reads ignoreLayout to leave an element out of its group.
 */
#include "platform/ui/layout_element.h"

#include "platform/core/type_builder.h"

namespace platform {

template <class T>
void LayoutElement::Describe(T& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

template <class T>
void ContentSizeFitter::Describe(T& type) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

BRIM_REGISTER_TYPE(LayoutElement);
BRIM_REGISTER_TYPE(ContentSizeFitter);

} // namespace platform
