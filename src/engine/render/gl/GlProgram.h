#pragma once
// GlProgram: a linked vertex + fragment shader pair with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace tg {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's words in `error`. `defines` (lines of
    // "#define NAME VALUE") go into both stages right after their #version line.
    bool Build(const char* vertex, const char* fragment, std::string& error,
               const std::string& defines = {});
    void Use() const { glUseProgram(_id); }
    GLuint id() const { return _id; }
    // Location of a uniform (-1 when the shader has none of that name; GL ignores -1).
    GLint operator[](const char* name);
    // Forgets the program without GL calls (its context is gone).
    void Abandon() { _id = 0; }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace tg
