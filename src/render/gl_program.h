#pragma once
// A linked shader program with its attribute slots bound by name.
#include <initializer_list>
#include <string>

#include "render/gl.h"

namespace render {

class GlProgram {
 public:
  /// Sends the sources off to compile and link. Whether that worked is asked at the first use
  /// (id, Uniform): asking waits for the driver, so programs made one after another compile side
  /// by side, and a browser's GPU process is not waited for once per shader.
  GlProgram(const char* vertexSource, const char* fragmentSource,
            std::initializer_list<const char*> attributes) {
    Make(vertexSource, fragmentSource, attributes);
  }
  /// No program yet: Make sends one off later.
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// The program; throws std::runtime_error with the driver's log when it did not compile or link.
  GLuint id() const {
    if (vertexShader_) Check();
    return id_;
  }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id(), name); }
  /// Whether the program has been sent off (by the constructor or Make).
  bool made() const { return id_ != 0; }
  /// Sends the sources off, as the constructor does, for a program made empty.
  void Make(const char* vertexSource, const char* fragmentSource, std::initializer_list<const char*> attributes);

 private:
  void Check() const;

  GLuint id_ = 0;
  mutable GLuint vertexShader_ = 0, fragmentShader_ = 0;  // until the link is checked
};

}  // namespace render
