/*
 * Writes one skin's look straight to the material or the sprite renderer of its category; a
 * missing target is skipped without a message.
 */
#include "store/skins/skin_look.h"

#include "platform/render/material.h"

namespace Velmora::Brimstall {

void ShowSkinLook(const Data2& category, const Data& skin) {
    if (skin.IsTextureSkin()) {
        if (category.ObjMaterial) category.ObjMaterial->texture = skin.texture;
        return;
    }
    if (!category.IconSprite) return;
    if (skin.Iscolor) category.IconSprite->color = skin.Image_Color;
    else category.IconSprite->sprite = skin.Image_Icon;
}

} // namespace Velmora::Brimstall
