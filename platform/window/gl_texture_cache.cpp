/*
 * Uploads a texture the first time its id is bound and afterwards binds the same GL copy without
 * reading the pixels again.
 */
#include "platform/window/gl_texture_cache.h"

namespace platform {

GlTextureCache::~GlTextureCache() {
    for (const auto& [id, name] : textures_) glDeleteTextures(1, &name);
}

void GlTextureCache::Bind(const Texture& texture) {
    // Chosen before either path, since binding and uploading both act on the active unit.
    glActiveTexture(GL_TEXTURE0);
    if (const auto it = textures_.find(texture.id()); it != textures_.end()) {
        glBindTexture(GL_TEXTURE_2D, it->second);
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.rgba().data());
    // The minifying filter below reads the smaller levels; without them the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textures_[texture.id()] = name;
}

} // namespace platform
