/*
 * Checks the form of a sprite's file path and registers its fields by name.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/type_builder.h"

namespace platform {

bool Sprite::HasSafeFile() const {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
    const std::filesystem::path path(file);
    // Compares whole path parts, so "images/../x.png" fails while "a..b.png" passes. The disk is
    // not consulted.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

template <class T>
void Sprite::Describe(T& type) {
    type.Field("file", &Sprite::file).Field("shape", &Sprite::shape).Field("color", &Sprite::color).Field("uv", &Sprite::uv);
}

BRIM_REGISTER_TYPE(Sprite);

} // namespace platform
