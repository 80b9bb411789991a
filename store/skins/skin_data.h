#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/render/sprite.h"

// One skin of a category: a colour, else a texture, else a sprite, put on the category's store
// object; its list entry is made at start.
struct Data {
    platform::Handle<platform::GameObject> MainObj;
    // The category's title, copied at start: the first part of the unlock key.
    std::string NameTitle;
    // Where its category sits in the manager's list.
    int arrayIndex = 0;
    int Index = 0;
    // Whole dollars.
    int Price = 0;
    bool IsUnlocked = false;
    bool IsSelected = false;
    bool Iscolor = false;
    bool IsMaterial = false;
    platform::Color Image_Color = platform::Color::White();
    platform::Sprite* Image_Icon = nullptr;
    // A picture file inside the data folder.
    std::string texture;

    bool IsTextureSkin() const { return !Iscolor && IsMaterial; }
    bool IsSpriteSkin() const { return !Iscolor && !IsMaterial; }

    template <class T>
    static void Describe(T& type) {
        type.Field("arrayIndex", &Data::arrayIndex)
            .Field("Index", &Data::Index)
            .Field("Price", &Data::Price, platform::kNotNegative)
            .Field("IsUnlocked", &Data::IsUnlocked)
            .Field("IsSelected", &Data::IsSelected)
            .Field("Iscolor", &Data::Iscolor)
            .Field("IsMaterial", &Data::IsMaterial)
            .Field("Image_Color", &Data::Image_Color)
            .Field("Image_Icon", &Data::Image_Icon)
            .Field("texture", &Data::texture);
    }
};
