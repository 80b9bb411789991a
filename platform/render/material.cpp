/*
 * Answers shader-style property names from a few plain fields and loads the material's picture
 * when it is first asked for. The setters and getters sort a name into main colour, emission or
 * main texture, and pass one they don't know to Complain, leaving the fields unchanged. Keywords
 * are a plain list searched from front to back. mainTexture() is const but keeps its result in
 * mutable members, so later calls with the same path do no reading.
 */
#include "platform/render/material.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/data/data_library.h"

namespace platform {

namespace {

bool IsMainColor(std::string_view property) { return property == "_BaseColor" || property == "_Color"; }
bool IsMainTexture(std::string_view property) { return property == "_MainTex" || property == "_BaseMap"; }
constexpr std::string_view kEmissionColor = "_EmissionColor";

// Texture paths come from data files; keep them inside the data folder.
bool InsideDataFolder(const std::string& path) {
    // Works on the text alone, without touching the disk. ".." counts only as a whole part of the
    // path: "a/../b.png" is refused, "a..b.png" passes.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    const std::filesystem::path p(path);
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

template <class T>
void Material::Describe(T& type) {
    type.Field("color", &Material::color)
        .Field("emissionColor", &Material::emissionColor)
        .Field("keywords", &Material::keywords_)
        .Field("texture", &Material::texture)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("mainTextureScale", &Material::mainTextureScale);
}
BRIM_REGISTER_TYPE(Material);

std::string Material::displayName() const { return "Material '" + (path().empty() ? name() : path()) + "'"; }

void Material::Complain(std::string_view what, std::string_view property) const {
    Debug::LogWarning(displayName() + " has no " + std::string(what) + " property '" + std::string(property) + "'");
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (IsMainColor(property)) color = value;
    else if (property == kEmissionColor) emissionColor = value;
    else Complain("colour", property);
}

Color Material::GetColor(std::string_view property) const {
    if (IsMainColor(property)) return color;
    if (property == kEmissionColor) return emissionColor;
    Complain("colour", property);
    return Color::Black();
}

void Material::SetTextureOffset(std::string_view property, const Vector2& value) {
    if (IsMainTexture(property)) mainTextureOffset = value;
    else Complain("texture", property);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    if (IsMainTexture(property)) return mainTextureOffset;
    Complain("texture", property);
    return {0, 0};
}

void Material::EnableKeyword(std::string_view keyword) {
    // Adds a keyword only once, so enabling it twice still takes a single disable.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    // Erases every equal entry, not just the first, so the keyword is off afterwards even if the
    // list held it twice.
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

const Texture* Material::mainTexture() const {
    // A null result counts as an answer too. The pointer is kept alive by loaded_, so a caller
    // should not hold it across a change of `texture`.
    if (tried_ && loadedFrom_ == texture) return loaded_.get();
    // Noted before the early returns below, so that a failure is remembered as well and logged
    // once rather than at each call.
    tried_ = true;
    loadedFrom_ = texture;
    loaded_ = nullptr;
    if (texture.empty()) return nullptr;
    const std::string what = displayName() + ": ";
    DataLibrary* library = World::CurrentOrNull() ? DataLibrary::Of(World::Current()) : nullptr;
    if (!library) {
        Debug::LogError(what + "no data folder to read '" + texture + "' from");
        return nullptr;
    }
    if (!InsideDataFolder(texture)) {
        Debug::LogError(what + "'" + texture + "' is not inside the data folder");
        return nullptr;
    }
    std::string error;
    loaded_ = Texture::Load(library->root() / texture, error);
    if (!loaded_) Debug::LogError(what + error);
    return loaded_.get();
}

} // namespace platform
