#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace tg {
namespace {

GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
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

bool GlProgram::Build(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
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
    _uniforms.emplace(name, loc);
    return loc;
}

}  // namespace tg
