/*
 * Compiles and links a shader pair, then sets uniforms by name through a table of locations filled
 * once after linking. Build returns a program only when both stages and the link succeed; on
 * failure it deletes what it has made so far and leaves GL's log in the error text. The Set
 * overloads write to whichever program is in use, so Use must be called on this same program
 * first.
 */
#include "platform/window/gl_program.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace platform {

namespace {

// GL counts the closing null in the length and reports 0 when there is no log, so the buffer is
// kept to at least one byte.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    // Going through c_str ends the result at the first null, which drops the terminator GL wrote
    // into the buffer.
    return log.c_str();
}

// Returns 0, which GL never gives to a shader, on failure; the error text is written only then.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::GlProgram(GLuint id) : id_(id) {
    GLint count = 0, longest = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
        // The reported length leaves out the null, so remains of a longer name from an earlier
        // round are not picked up.
        std::string uniform(name.data(), static_cast<std::size_t>(length));
        // An array is listed by its first element; it is set by its bare name.
        if (uniform.ends_with("[0]")) uniform.resize(uniform.size() - 3);
        // The lookup uses the full name still in the buffer, while the key is the shortened one:
        // "lights[0]" would be stored as "lights".
        locations_[uniform] = glGetUniformLocation(id_, name.c_str());
    }
}

GLint GlProgram::Location(const char* name) const {
    const auto found = locations_.find(name);
    return found == locations_.end() ? -1 : found->second;
}

std::unique_ptr<GlProgram> GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return nullptr;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes with the program, so
    // both can be given up before the link result is known.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

void GlProgram::Set(const char* name, int value) const { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) const { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, const Vector2& value) const { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const Vector3& value) const { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const Color& value) const {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}
// glm stores matrices column by column, as GL expects them, so no transpose is asked for.
void GlProgram::Set(const char* name, const glm::mat3& value) const {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const Matrix4& value) const {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(const char* name, std::span<const Vector4> values) const {
    // An empty span has no front element to point at.
    if (values.empty()) return;
    glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), glm::value_ptr(values.front()));
}

} // namespace platform
