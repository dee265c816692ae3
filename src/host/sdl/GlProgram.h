#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace vellary::host {

// A linked GLSL ES 3.00 program. Compile or link errors are printed and leave the program
// invalid (Id() == 0), so a broken shader shows as a missing layer rather than a crash.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace vellary::host
