#pragma once
// A linked shader program from a vertex and a fragment shader's source. Build() reports a failure
// as one message naming the program and the stage, with the driver's log; the program is then not
// ready and Use() does nothing, so a frame draws without it rather than stopping.

#include <ostream>
#include <string_view>

#include "app/window/gl/gl.h"

namespace app::window::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles both stages and links them; false (after one message on `errors`) on any failure.
  // Needs a current context.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
             std::ostream& errors);
  bool Ready() const { return id_ != 0; }
  GLuint Id() const { return id_; }
  // A uniform's location (-1 when the program has none of that name: setting -1 is a no-op).
  GLint Uniform(const char* name) const;
  void Use() const;

 private:
  GLuint id_ = 0;
};

}  // namespace app::window::gl
