/*
 * Names each field of a skin's list entry to the type system and registers the type. Describe is a
 * template defined here and not in the header, so what instantiates it has to stand in this file
 * too.
 */
#include "store/skins/ui_obj_data.h"

#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

template <class T>
void UIObjData::Describe(T& type) {
    type.Field("IsUnlocked", &UIObjData::IsUnlocked)
        .Field("IsSelect", &UIObjData::IsSelect)
        .Field("IsSelected", &UIObjData::IsSelected)
        .Field("ImageIcon", &UIObjData::ImageIcon)
        .Field("BuyText", &UIObjData::BuyText)
        .Field("BuyButton", &UIObjData::BuyButton)
        .Field("SelectedButton", &UIObjData::SelectedButton)
        .Field("SelectButton", &UIObjData::SelectButton)
        .Field("SelectImage", &UIObjData::SelectImage)
        .Field("Index", &UIObjData::Index);
}

BRIM_REGISTER_TYPE(UIObjData);
