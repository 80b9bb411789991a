#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/math/color.h"
#include "platform/math/math.h"
#include "platform/window/gl.h"

namespace platform {

// A linked vertex and fragment shader pair, with setters for its uniforms by name. The
// locations are read from GL once, when the program is linked.
class GlProgram {
public:
    // Null, with the compiler's or linker's log in `error`, when the sources do not build.
    static std::unique_ptr<GlProgram> Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    ~GlProgram() { glDeleteProgram(id_); }
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const Vector2& value) const;
    void Set(const char* name, const Vector3& value) const;
    void Set(const char* name, const Color& value) const;
    void Set(const char* name, const glm::mat3& value) const;
    void Set(const char* name, const Matrix4& value) const;
    // A uniform array, from its first element.
    void Set(const char* name, std::span<const Vector4> values) const;

private:
    explicit GlProgram(GLuint id);
    // -1, which GL ignores, for a name the shaders do not use.
    GLint Location(const char* name) const;

    GLuint id_;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace platform
