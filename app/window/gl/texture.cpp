/*
 * Owns one GL texture: Create() allocates it with its sampling settings and first pixels, and
 * Update() overwrites a rectangle using the format Create() stored. Both bind the texture on
 * whichever unit is active, replacing what was bound there. Bind() picks the unit and leaves it
 * active.
 */
#include "app/window/gl/texture.h"

namespace app::window::gl {

namespace {

// A mask is stored in the red channel, so a shader finds its value in r.
GLenum InternalFormat(Texture::Format f) { return f == Texture::Format::Rgba ? GL_RGBA8 : GL_R8; }
GLenum PixelFormat(Texture::Format f) { return f == Texture::Format::Rgba ? GL_RGBA : GL_RED; }

}  // namespace

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

bool Texture::Create(int width, int height, Format format, const void* pixels, Filter filter) {
  if (width <= 0 || height <= 0) return false;
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  if (width > most || height > most) return false;
  if (!id_) glGenTextures(1, &id_);
  format_ = format;
  width_ = width;
  height_ = height;
  glBindTexture(GL_TEXTURE_2D, id_);
  const GLint f = filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
  // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // GL's default aligns rows to 4 bytes, which would misread a 3-pixel mask row of 3 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat(format)), width, height, 0,
               PixelFormat(format), GL_UNSIGNED_BYTE, pixels);
  return glGetError() == GL_NO_ERROR;
}

void Texture::Update(int x, int y, int width, int height, const void* pixels, int rowLength) {
  if (!id_ || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, PixelFormat(format_), GL_UNSIGNED_BYTE,
                  pixels);
  // Put back because later uploads in the context share this setting.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Texture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace app::window::gl
