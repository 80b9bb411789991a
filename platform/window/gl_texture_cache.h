#pragma once

#include <cstdint>
#include <map>

#include "platform/render/texture.h"
#include "platform/window/gl.h"

namespace platform {

// The GPU's copies of textures, made on first use and kept while the window lives: the
// game's materials name only a few pictures.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Onto texture unit 0, repeating beyond 0..1 so that offsets wrap around.
    void Bind(const Texture& texture);

private:
    std::map<std::uint64_t, GLuint> textures_;
};

} // namespace platform
