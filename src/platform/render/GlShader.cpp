/*
 * Compiles two stages, links them and takes over the new program only once the link has succeeded.
 * A failed step deletes what was made on the way and returns the reason, while a program from an
 * earlier Build stays in use. Before the first success the program is 0, which the other methods
 * accept.
 */
#include "platform/render/GlShader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace rt {
namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte, so an object without a log still gives a terminated, empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* source, std::string& why) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes with the shader, so it is read before the delete.
        why = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                     std::string& why) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        why = std::string("the ") + name + " vertex shader did not compile: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        // No program holds the vertex stage yet, so it has to be deleted here.
        glDeleteShader(vs);
        why = std::string("the ") + name + " fragment shader did not compile: " + log;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the stages go as soon as they are deleted: an attached one keeps its compiled
    // form (a megabyte or so in a software GL) for as long as the program lives.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    // The link result belongs to the program and outlasts the detached stages, so success and
    // failure share the cleanup above.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        why = std::string("the ") + name + " shaders did not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Replacing happens last, so a failed rebuild costs nothing. After a successful one, uniform
    // locations taken from the old program must be looked up again.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

int GlShader::Uniform(const char* uniformName) const {
    // GL silently ignores a value set at location -1, so callers need not check for a uniform the
    // driver dropped as unused.
    return program_ ? glGetUniformLocation(program_, uniformName) : -1;
}

void GlShader::Use() const {
    // With nothing built this binds program 0, which means no program.
    glUseProgram(program_);
}

}  // namespace rt
