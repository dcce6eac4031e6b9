#pragma once
// Draws the world behind the UI through the active camera: every collider in the world as a
// flat-shaded box in perspective (faces sorted far to near, back faces culled, near-plane clipped),
// a small box for each drawn object without a collider (the glow, the rotating props, the bobbing
// arrow), every mesh holder's mesh as its own triangles with their vertex colours (the weapon
// trail), and a health bar over each character. It reads the scene as it stands each frame; it
// keeps no model of the world and knows no game rule — colours come from the objects' looks.

#include <SDL.h>

#include <vector>

#include "app/render/view.h"
#include "app/window/shapes.h"
#include "app/window/text_cache.h"
#include "engine/layout.h"
#include "engine/math.h"

namespace engine {
class Camera;
class Engine;
class SceneObject;
struct Color;
}  // namespace engine

namespace app::window {

// Where the camera is and how it projects (the world renderer's ViewCamera, app/render/view.h):
// reference-canvas pixels, origin bottom left, the same mapping as the engine's screen rays. Kept
// in camera space so that faces can be clipped at the near plane before they are projected.
struct View {
  engine::Vec3 eye{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  float halfWidth = 1.0f, halfHeight = 1.0f;  // of the view at distance 1
  static constexpr float kNear = render::ViewCamera::kNear;

  static View Of(const engine::Camera& camera);
  // Camera space: x right, y up, z depth ahead.
  engine::Vec3 ToCamera(engine::Vec3 world) const;
  // A camera-space point ahead of the near plane onto the reference canvas.
  engine::Vec2 Project(engine::Vec3 camera) const;
};

class WorldPainter {
 public:
  WorldPainter(SDL_Renderer* renderer, Shapes& shapes) : renderer_(renderer), shapes_(shapes) {}
  void Draw(engine::Engine& engine, const engine::Letterbox& box);
  // Faces drawn by the last Draw (for tests and the benchmark).
  size_t FacesDrawn() const { return faces_.size(); }
  size_t TrianglesDrawn() const { return triangles_; }

 private:
  struct Face {
    float depth = 0;
    int count = 0;
    SDL_FPoint points[8];
    SDL_Color color;
  };
  void AddBox(const View& view, engine::Vec3 min, engine::Vec3 max, const engine::Color& color,
              const engine::Letterbox& box);
  void DrawMeshes(engine::Engine& engine, const View& view, const engine::Letterbox& box);
  void DrawHealth(engine::Engine& engine, const View& view, const engine::Letterbox& box);

  SDL_Renderer* renderer_;
  Shapes& shapes_;
  std::vector<Face> faces_;
  std::vector<engine::SceneObject*> objects_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  size_t triangles_ = 0;
};

}  // namespace app::window
