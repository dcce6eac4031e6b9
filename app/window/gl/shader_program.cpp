/*
 * Turns a pair of GLSL sources into a linked program, owned by the object through its id. Build()
 * compiles the vertex stage, then the fragment stage, then links, and stops at the first failure
 * with a message. An id of 0 means not built; Use() and Uniform() test for it.
 */
#include "app/window/gl/shader_program.h"

#include <string>

namespace app::window::gl {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing null and is 0 when there is no log, so one byte is the minimum
  // kept. A log of "x" and a newline reports 3, and the trimming below leaves "x".
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(GLenum stage, const char* source, std::string_view name, std::ostream& errors) {
  GLuint shader = glCreateShader(stage);
  if (shader == 0) {
    errors << "swordplay play: shader " << name << ": cannot create a shader\n";
    return 0;
  }
  // With no lengths given, GL reads the source up to its null terminator.
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    errors << "swordplay play: shader " << name << ": the "
           << (stage == GL_VERTEX_SHADER ? "vertex" : "fragment")
           << " shader does not compile: " << ShaderLog(shader) << "\n";
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::Build(std::string_view name, const char* vertexSource,
                          const char* fragmentSource, std::ostream& errors) {
  // The old program goes before anything is compiled, so after a failed rebuild Ready() is false
  // and the previous shaders are not used.
  if (id_) {
    glDeleteProgram(id_);
    id_ = 0;
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, errors);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, errors);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The program keeps what it needs: the shaders go now.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    errors << "swordplay play: shader " << name << ": does not link: " << ProgramLog(program)
           << "\n";
    glDeleteProgram(program);
    return false;
  }
  // Stored after the link is known to have worked, so a non-zero id stands for a linked program.
  id_ = program;
  return true;
}

GLint ShaderProgram::Uniform(const char* name) const {
  return id_ ? glGetUniformLocation(id_, name) : -1;
}

void ShaderProgram::Use() const {
  if (id_) glUseProgram(id_);
}

}  // namespace app::window::gl
