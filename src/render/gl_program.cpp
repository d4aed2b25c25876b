/*
 * Builds a shader program in two steps, so that the driver can work while the caller goes on. Make
 * sends off both shaders and the link without asking for a result; Check, run by the first id()
 * call, waits for the outcome and throws the driver's log on failure. Shader handles that are not
 * zero mean that the check is still due.
 */
#include "render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace render {

namespace {

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

/// The compile log of a shader that did not compile, else an empty string.
std::string CompileError(GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so that the log reads as an empty string when the driver has none.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.data();
}

}  // namespace

void GlProgram::Make(const char* vertexSource, const char* fragmentSource,
                     std::initializer_list<const char*> attributes) {
  vertexShader_ = Compile(GL_VERTEX_SHADER, vertexSource);
  fragmentShader_ = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vertexShader_);
  glAttachShader(id_, fragmentShader_);
  // Slots follow the list's order, the first name getting 0. A binding takes effect at the next
  // link, so this must come before it.
  GLuint slot = 0;
  for (const char* name : attributes) glBindAttribLocation(id_, slot++, name);
  glLinkProgram(id_);
}

void GlProgram::Check() const {
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  std::string error;
  if (!ok) {
    error = CompileError(vertexShader_);
    if (error.empty()) error = CompileError(fragmentShader_);
    if (!error.empty()) {
      error = "shader does not compile: " + error;
    } else {
      GLint length = 0;
      glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
      std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
      glGetProgramInfoLog(id_, length, nullptr, log.data());
      error = std::string("shader program does not link: ") + log.data();
    }
  }
  // Freed and zeroed before the throw, so a failure leaks neither shader and later id() calls skip
  // the check.
  glDeleteShader(vertexShader_);
  glDeleteShader(fragmentShader_);
  vertexShader_ = fragmentShader_ = 0;
  if (!error.empty()) throw std::runtime_error(error);
}

GlProgram::~GlProgram() {
  // Still set when the program was made but never used.
  if (vertexShader_) {
    glDeleteShader(vertexShader_);
    glDeleteShader(fragmentShader_);
  }
  if (id_) glDeleteProgram(id_);
}

}  // namespace render
