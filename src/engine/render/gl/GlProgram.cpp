/*
 * Turns a pair of shader sources into a linked GL program and caches its uniform locations. Build
 * compiles both stages through Compile, links them and leaves the id at 0 on a first build that
 * fails, which callers read as "not built". Uniforms are looked up by name after a successful
 * Build.
 */
#include "engine/render/gl/GlProgram.h"

#include <string_view>
#include <vector>

namespace tg {
namespace {

GLuint Compile(GLenum type, const char* src, const std::string& defines, std::string& error) {
    GLuint s = glCreateShader(type);
    // The #version line must come first; the defines follow it.
    const std::string_view text(src);
    // Splits the source after its first line: head is the length of that line with its newline, or
    // 0 when there is no newline.
    const std::size_t eol = text.find('\n');
    const std::size_t head = eol == std::string_view::npos ? 0 : eol + 1;
    const char* parts[] = {src, defines.c_str(), src + head};
    // The length -1 tells GL that the last part runs to its terminating zero.
    const GLint lengths[] = {static_cast<GLint>(head), static_cast<GLint>(defines.size()), -1};
    glShaderSource(s, 3, parts, lengths);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so log.data() is a valid string even when GL has no message.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* vertex, const char* fragment, std::string& error,
                      const std::string& defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(_id, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(_id);
        _id = 0;
        return false;
    }
    return true;
}

GLint GlProgram::operator[](const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(_id, name);
    // A missing name is cached as -1 too, so it is asked for once.
    _uniforms.emplace(name, loc);
    return loc;
}

}  // namespace tg
