/*
 * Drives the panel that previews one skin. The skins manager hands it a skin through
 * InitializeData, which keeps a pointer to it, and the buttons then buy or apply that same object.
 * Buying takes the money through the data manager and stores the unlock through the skins manager;
 * applying and closing both hide the panel and bring the list back.
 */
#include "store/skins/skin_apply.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/money/decimal.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"
#include "store/skins/skin_data.h"
#include "store/skins/store_skins_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

void SkinApply::Start() {
    if (ClossButton) ClossButton->onClick.AddListener(*this, [] {
        StoreSkinsManager* manager = StoreSkinsManager::Instace.get();
        if (!manager) return;
        manager->ToggleSkin_TestPanel(false, false, true);
        // The preview changed the store object itself, so hiding the panel is not enough: the
        // selected skins have to be shown once more.
        manager->SetDefaultData();
    });
}

void SkinApply::InitializeData(Data& skin) {
    CurrentObj = &skin;
    if (PriceText) PriceText->text = std::to_string(skin.Price);
    if (IconImage) {
        // One image serves skin after skin, so tint and picture are both reset first; without the
        // white, a colour skin's tint would stay on the next skin's picture.
        IconImage->color = platform::Color::White();
        IconImage->sprite = Icon_Image;
        if (skin.Iscolor) IconImage->color = skin.Image_Color;
        else IconImage->sprite = skin.Image_Icon;
    }
    if (ApplyButton) ApplyButton->gameObject().SetActive(skin.IsUnlocked);
    if (BuyButton) BuyButton->gameObject().SetActive(!skin.IsUnlocked);
}

void SkinApply::BuyObj() {
    if (!CurrentObj || CurrentObj->IsUnlocked) return;
    DataManager* data = DataManager::Instance.get();
    if (!data) {
        platform::Debug::LogError("A skin cannot be bought without the store's data manager");
        return;
    }
    // Checks and takes the money in one call, before anything is unlocked: with 399.99 against a
    // price of 400 it takes nothing.
    if (!data->TrySpend(platform::Decimal(CurrentObj->Price))) {
        if (UIManager* ui = UIManager::Instance.get(); ui && ui->Message())
            ui->Message()->Log("You don't have enough money!", platform::Color{1, 0, 0, 1}, 2);
        return;
    }
    CurrentObj->IsUnlocked = true;
    // Needs the flag set above, since it picks Buy or Apply from it; UnlockObj then writes the key
    // that keeps the unlock for the next start.
    InitializeData(*CurrentObj);
    if (StoreSkinsManager* manager = StoreSkinsManager::Instace.get()) manager->UnlockObj(*CurrentObj);
}

void SkinApply::ApplyTask() {
    StoreSkinsManager* manager = StoreSkinsManager::Instace.get();
    if (!CurrentObj || !manager) return;
    manager->ApplySkin(CurrentObj->arrayIndex, *CurrentObj);
    manager->ToggleSkin_TestPanel(false, false, true);
}

template <class T>
void SkinApply::Describe(T& type) {
    type.Field("TitleText", &SkinApply::TitleText)
        .Field("PriceText", &SkinApply::PriceText)
        .Field("IconImage", &SkinApply::IconImage)
        .Field("BuyButton", &SkinApply::BuyButton)
        .Field("ApplyButton", &SkinApply::ApplyButton)
        .Field("ClossButton", &SkinApply::ClossButton)
        .Field("Icon_Image", &SkinApply::Icon_Image)
        .Operation("BuyObj", &SkinApply::BuyObj)
        .Operation("ApplyTask", &SkinApply::ApplyTask);
}

BRIM_REGISTER_TYPE(SkinApply);

} // namespace Velmora::Brimstall
