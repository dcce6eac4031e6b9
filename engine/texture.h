#pragma once
// Decoded pictures and the sprites cut from them.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture, 8 bits per channel, rows from the top.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A rectangle of a texture shown by an image or a sprite renderer. Scene data names its sprites,
// and the name is what checks compare.
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  float x = 0, y = 0, width = 0, height = 0;  // the rectangle, in texture pixels
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
};

inline std::shared_ptr<Sprite> MakeSprite(std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  return s;
}

}  // namespace engine
