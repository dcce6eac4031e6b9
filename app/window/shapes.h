#pragma once
// Filled shapes for SDL's 2D renderer, drawn as triangles through SDL_RenderGeometry so that they
// blend with alpha. The vertex and index buffers are kept between calls: drawing allocates nothing
// once the buffers have grown.

#include <SDL.h>

#include <span>
#include <vector>

#include "app/window/ui_batch.h"

namespace app::window {

SDL_Color ToSdl(float r, float g, float b, float a);

class Shapes {
 public:
  explicit Shapes(SDL_Renderer* renderer) : renderer_(renderer) {}
  // A rectangle with rounded corners, window pixels; the radius is cut to fit. Drawn as plain
  // rectangles, the corners in steps a pixel or two high.
  void RoundedRect(const SDL_FRect& r, float radius, SDL_Color color);
  // The border of a rounded rectangle, `width` pixels wide, inside the rectangle.
  void RoundedOutline(const SDL_FRect& r, float radius, float width, SDL_Color color);
  // A convex polygon, window pixels.
  void ConvexPolygon(std::span<const SDL_FPoint> points, SDL_Color color);
  void Rect(const SDL_FRect& r, SDL_Color color);
  // The solid shapes of a UI batch (an icon's strokes, circles and triangles, made by the same
  // code the GL pass draws them with), with their soft edges; its glyphs and sprites are not
  // drawn (they read textures this renderer does not have).
  void Batch(const UiBatch& batch);

 private:
  void Corners(const SDL_FRect& r, float radius, std::vector<SDL_FPoint>& out);
  SDL_Renderer* renderer_;
  std::vector<SDL_FPoint> outer_, inner_;
  std::vector<SDL_FRect> rects_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace app::window
