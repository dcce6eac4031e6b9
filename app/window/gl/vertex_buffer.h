#pragma once
// A vertex array object with its vertex buffer and an optional index buffer. The attribute layout
// is described once; the data can be uploaded again every frame: the buffers keep their storage
// and only grow (to twice what was asked), so a warm frame allocates nothing, here or in the
// driver.

#include <cstddef>

#include "app/window/gl/gl.h"

namespace app::window::gl {

class VertexBuffer {
 public:
  VertexBuffer() = default;
  ~VertexBuffer();
  VertexBuffer(const VertexBuffer&) = delete;
  VertexBuffer& operator=(const VertexBuffer&) = delete;

  // Makes the objects (a current context is needed); `indexed`: with an index buffer too.
  void Create(bool indexed);
  bool Created() const { return vao_ != 0; }
  void Bind() const { glBindVertexArray(vao_); }
  // Attribute `index` reads `components` values of `type` at `offset` in each `stride`-byte
  // vertex; integer types are normalized to 0..1 when `normalized`. Binds the array.
  void Attribute(GLuint index, GLint components, GLenum type, bool normalized, GLsizei stride,
                 size_t offset);
  // Replaces the vertex (index) data. Binds the array.
  void Upload(const void* data, size_t bytes);
  void UploadIndices(const void* data, size_t bytes);

 private:
  static void Fill(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes);
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace app::window::gl
