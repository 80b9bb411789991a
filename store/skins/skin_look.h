#pragma once

#include "store/skins/skin_category_data.h"

namespace Velmora::Brimstall {

// Puts the skin's look on its category's store object: the colour or the sprite on the sprite
// renderer, or the texture on the material. Nothing else is reset.
void ShowSkinLook(const Data2& category, const Data& skin);

} // namespace Velmora::Brimstall
