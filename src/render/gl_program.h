#pragma once
// A linked shader program with its attribute slots bound by name.
#include <initializer_list>
#include <string>

#include "render/gl.h"

namespace render {

class GlProgram {
 public:
  /// Compiles and links; throws std::runtime_error with the driver's log on failure.
  GlProgram(const char* vertexSource, const char* fragmentSource,
            std::initializer_list<const char*> attributes);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace render
