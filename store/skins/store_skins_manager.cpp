/*
 * Fills the skins list at start and runs previewing, unlocking and applying. Pressing an entry's
 * button leads to Perfome_task, which puts the look on the store object and opens the preview
 * panel; the panel then calls back into UnlockObj, ApplySkin or SetDefaultData. Unlocks live in
 * the preferences, while the selection lives only in Store_Data and starts again from the loaded
 * data. Materials outlast the manager, so their textures are noted at start and put back in
 * OnDestroy.
 */
#include "store/skins/store_skins_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/services/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/skins/skin_apply.h"
#include "store/skins/skin_catalogue_check.h"
#include "store/skins/skin_look.h"

namespace Velmora::Brimstall {

namespace {

void Show(const platform::Handle<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

} // namespace

void StoreSkinsManager::Awake() {
    if (!Instace) Instace = this;
}

void StoreSkinsManager::Start() { InitializeData(); }

void StoreSkinsManager::OnDestroy() {
    for (const auto& [material, texture] : shippedTextures_) material->texture = texture;
}

void StoreSkinsManager::InitializeData() {
    for (const std::string& problem : CheckSkinCatalogue(Store_Data)) platform::Debug::LogWarning("Store skins: " + problem);
    for (Data2& category : Store_Data) {
        platform::Material* material = category.ObjMaterial;
        // Categories may share a material; it is noted once, before a preview or ApplySkin can
        // write to it, so the texture kept is the one it had on opening.
        const bool kept = std::ranges::any_of(shippedTextures_, [material](const auto& shipped) { return shipped.first == material; });
        if (material && !kept) shippedTextures_.emplace_back(material, material->texture);
        for (Data& skin : category.StoreMain_Data) {
            skin.NameTitle = category.Title;
            UIObjData* entry = nullptr;
            if (category.SpownObj && category.SpownLocations) {
                platform::GameObject* made = world().Instantiate(category.SpownObj->gameObject(), &category.SpownLocations->transform());
                skin.MainObj = made;
                entry = made->GetComponent<UIObjData>();
            } else {
                platform::Debug::LogWarning("Store skins: \"" + category.Title + "\" has no entry template or no place for its entries");
            }
            if (entry && entry->ImageIcon) {
                if (skin.Iscolor) entry->ImageIcon->color = skin.Image_Color;
                else entry->ImageIcon->sprite = skin.Image_Icon;
            }
            // A skin the data marks as unlocked gets its key first, so that the read on the next
            // line finds it; from here on the key alone decides, and a skin bought in an earlier
            // run comes back unlocked.
            if (skin.IsUnlocked) UnlockObj(skin);
            skin.IsUnlocked = StoreData(skin);
            Toggle_Button(skin);
            if (!entry) continue;
            // Holds references into Store_Data and its skin lists, so neither vector may grow,
            // shrink or be reordered once the listeners are bound. Select and Buy share it: Buy on
            // an entry only opens the preview.
            const auto preview = [this, &category, &skin, entry] { Perfome_task(category, skin, *entry); };
            if (entry->SelectButton) entry->SelectButton->onClick.AddListener(*this, preview);
            if (entry->BuyButton) entry->BuyButton->onClick.AddListener(*this, preview);
        }
    }
}

void StoreSkinsManager::UnlockObj(const Data& skin) { platform::Preferences::SetInt(SkinUnlockKey(skin.NameTitle, skin.Index), 1); }

bool StoreSkinsManager::StoreData(const Data& skin) const {
    // The key's presence is what counts, not its value.
    return platform::Preferences::HasKey(SkinUnlockKey(skin.NameTitle, skin.Index));
}

void StoreSkinsManager::ApplySkin(int no, Data& skin) {
    const std::string name = "skin " + std::to_string(skin.Index) + " of \"" + skin.NameTitle + "\"";
    if (no < 0 || no >= static_cast<int>(Store_Data.size())) {
        platform::Debug::LogWarning("Store skins: " + name + " names category " + std::to_string(no) + ", which does not exist; not applied");
        return;
    }
    Data2& category = Store_Data[static_cast<std::size_t>(no)];
    // Compares addresses, so a copy of a listed skin is refused as well, even with equal fields.
    const bool ownSkin = std::ranges::any_of(category.StoreMain_Data, [&skin](const Data& other) { return &other == &skin; });
    if (!ownSkin) {
        platform::Debug::LogWarning("Store skins: " + name + " is not in category " + std::to_string(no) + " (\"" + category.Title + "\"); not applied");
        return;
    }
    // ShowSkinLook leaves the tint alone for texture and sprite skins, so an earlier colour would
    // remain without this; a colour skin sets its own right after.
    if (category.IconSprite) category.IconSprite->color = platform::Color::White();
    ShowSkinLook(category, skin);
    // Clears the whole category, the skin itself included, before marking it, so that exactly one
    // ends up selected and each entry is redrawn, also one bought since the last redraw.
    for (Data& other : category.StoreMain_Data) {
        other.IsSelected = false;
        Toggle_Button(other);
    }
    skin.IsSelected = true;
    Toggle_Button(skin);
}

void StoreSkinsManager::ToggleSkin_TestPanel(bool IsCamera, bool istrue, bool Uitrue) {
    if (CurrentCamera) CurrentCamera->SetActive(IsCamera);
    if (SkinTestPanel) SkinTestPanel->gameObject().SetActive(istrue);
    if (UIPanel) UIPanel->SetActive(Uitrue);
}

void StoreSkinsManager::SetDefaultData() {
    for (const Data2& category : Store_Data) {
        for (const Data& skin : category.StoreMain_Data) {
            if (skin.IsSelected) ShowSkinLook(category, skin);
        }
    }
}

void StoreSkinsManager::Perfome_task(Data2& category, Data& skin, UIObjData& entry) {
    // Has to be set before ToggleSkin_TestPanel, which switches whatever camera is current.
    CurrentCamera = category.Camera;
    if (CurrentCamera) CurrentCamera->SetActive(true);
    Current_Obj = &entry;
    ShowSkinLook(category, skin);
    if (SkinTestPanel) SkinTestPanel->InitializeData(skin);
    ToggleSkin_TestPanel(true, true, false);
}

void StoreSkinsManager::Toggle_Button(Data& skin) {
    UIObjData* entry = skin.MainObj ? skin.MainObj->GetComponent<UIObjData>() : nullptr;
    if (!entry) return;
    // Hides everything first, so that a change of state leaves nothing of the old one. A locked
    // skin shows Buy even when marked selected.
    if (entry->SelectImage) entry->SelectImage->gameObject().SetActive(false);
    Show(entry->BuyButton, false);
    Show(entry->SelectedButton, false);
    Show(entry->SelectButton, false);
    if (skin.IsUnlocked && skin.IsSelected) {
        Show(entry->SelectedButton, true);
        if (entry->SelectImage) entry->SelectImage->gameObject().SetActive(true);
    } else if (skin.IsUnlocked) {
        Show(entry->SelectButton, true);
    } else {
        Show(entry->BuyButton, true);
        if (entry->BuyText) entry->BuyText->text = std::to_string(skin.Price);
    }
}

template <class T>
void StoreSkinsManager::Describe(T& type) {
    type.Field("SkinTestPanel", &StoreSkinsManager::SkinTestPanel)
        .Field("UIPanel", &StoreSkinsManager::UIPanel)
        .Field("Store_Data", &StoreSkinsManager::Store_Data);
}

BRIM_REGISTER_TYPE(StoreSkinsManager);

} // namespace Velmora::Brimstall
