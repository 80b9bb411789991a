#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "store/skins/skin_data.h"
#include "store/skins/ui_obj_data.h"

// A category of skins: the store object they change, where their list entries go and the
// camera that previews them.
struct Data2 {
    std::string Title;
    platform::Handle<UIObjData> SpownObj;
    platform::Handle<platform::GameObject> SpownLocations;
    // Colour and sprite skins change it.
    platform::Handle<platform::SpriteRenderer> IconSprite;
    // Texture skins change its main texture.
    platform::Material* ObjMaterial = nullptr;
    platform::Handle<platform::GameObject> Camera;
    std::vector<Data> StoreMain_Data;

    template <class T>
    static void Describe(T& type) {
        type.Field("Title", &Data2::Title)
            .Field("SpownObj", &Data2::SpownObj)
            .Field("SpownLocations", &Data2::SpownLocations)
            .Field("IconSprite", &Data2::IconSprite)
            .Field("ObjMaterial", &Data2::ObjMaterial)
            .Field("Camera", &Data2::Camera)
            .Field("StoreMain_Data", &Data2::StoreMain_Data);
    }
};
