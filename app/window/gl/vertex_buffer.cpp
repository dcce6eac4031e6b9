/*
 * Holds vertex and index data in GL buffers with the layout that reads them. Create() comes first,
 * then Attribute() for the layout, then the uploads, which share one growth rule in Fill(). Bind()
 * restores the layout for drawing.
 */
#include "app/window/gl/vertex_buffer.h"

#include <cstdint>

namespace app::window::gl {

VertexBuffer::~VertexBuffer() {
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void VertexBuffer::Create(bool indexed) {
  // A second call changes nothing, even with another value of `indexed`.
  if (vao_) return;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (indexed) {
    glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);  // recorded in the array object
  }
}

void VertexBuffer::Attribute(GLuint index, GLint components, GLenum type, bool normalized,
                             GLsizei stride, size_t offset) {
  glBindVertexArray(vao_);
  // The attribute remembers the buffer bound at the pointer call, so this must come before it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, type, normalized ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)));
}

void VertexBuffer::Fill(GLenum target, GLuint buffer, size_t& capacity, const void* data,
                        size_t bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    // From a capacity of 0, 100 bytes allocates 200; 150 then fits, and 201 grows it to 402.
    capacity = bytes * 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void VertexBuffer::Upload(const void* data, size_t bytes) {
  glBindVertexArray(vao_);
  Fill(GL_ARRAY_BUFFER, vbo_, vertexCapacity_, data, bytes);
}

void VertexBuffer::UploadIndices(const void* data, size_t bytes) {
  // The index buffer binding belongs to the bound array object; without this, another array's
  // could be replaced.
  glBindVertexArray(vao_);
  if (ebo_) Fill(GL_ELEMENT_ARRAY_BUFFER, ebo_, indexCapacity_, data, bytes);
}

}  // namespace app::window::gl
