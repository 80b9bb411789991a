#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/asset.h"
#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace platform {

// How a surface looks: what the window reads to draw a mesh renderer or the sky. From
// resources/.../NAME.json:
//   {"type": "Material", "color": "#RRGGBBAA", "emissionColor": [r, g, b],
//    "keywords": ["_EMISSION"], "texture": "textures/sign.png",
//    "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1]}
// A material is shared by every renderer that names it: changing it changes them all.
class Material : public Asset {
public:
    // The main colour; alpha below 1 draws see-through.
    Color color = Color::White();
    // Added on top of the lit colour while the keyword "_EMISSION" is enabled.
    Color emissionColor = Color::Black();
    // A PNG file inside the data folder, read on first use; multiplied with the colour.
    std::string texture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

    static constexpr std::string_view kEmission = "_EMISSION";

    // Colour properties by shader name: "_BaseColor" and "_Color" are the main colour,
    // "_EmissionColor" the emission. Another name is a mistake, said in the log; it reads black.
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    // "_MainTex" and "_BaseMap" name the main texture.
    void SetTextureOffset(std::string_view property, const Vector2& value);
    Vector2 GetTextureOffset(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // The picture named by `texture`, read from the current world's data folder; null when
    // there is none or it cannot be read (then the log says why, once).
    const Texture* mainTexture() const;

    template <class T>
    static void Describe(T& type);

private:
    void Complain(std::string_view what, std::string_view property) const;
    std::string displayName() const;

    std::vector<std::string> keywords_;
    mutable std::shared_ptr<const Texture> loaded_;
    // The `texture` value `loaded_` was read for, so that a changed path is read again.
    mutable std::string loadedFrom_;
    mutable bool tried_ = false;
};

} // namespace platform
