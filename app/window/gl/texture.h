#pragma once
// A 2D texture: RGBA pictures (sprites) or one-channel masks (the glyph atlas), clamped at the
// edges, linear filtering unless asked for the nearest texel (a picture drawn texel for pixel
// looks the same either way, and a software rasterizer reads one texel instead of four). Upload
// once, update parts in place; no mipmaps (the UI draws near its native size).

#include "app/window/gl/gl.h"

namespace app::window::gl {

class Texture {
 public:
  enum class Format { Rgba, Alpha };
  enum class Filter { Linear, Nearest };

  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // (Re)creates the texture at this size; `pixels` may be null (then its contents are zero).
  // Rows are tightly packed (4 or 1 bytes a pixel). False when the context refuses the size.
  bool Create(int width, int height, Format format, const void* pixels,
              Filter filter = Filter::Linear);
  // Replaces a rectangle of it; rows of `rowLength` pixels in `pixels` (tightly packed when 0).
  void Update(int x, int y, int width, int height, const void* pixels, int rowLength = 0);
  void Bind(int unit) const;
  bool Created() const { return id_ != 0; }
  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
  Format format_ = Format::Rgba;
};

}  // namespace app::window::gl
