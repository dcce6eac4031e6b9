#pragma once
// The UI pass of the GL frame: the frame's UiBatch (built by UiBuilder) uploaded into one vertex
// buffer and drawn in one call per run (a layer's shapes by a program that reads no texture, its
// glyphs from the glyph atlas, each sprite from its own texture). Sprite pictures become
// textures once, when first drawn, and go when their picture is gone. A warm frame creates no
// texture and allocates nothing.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>
#include <unordered_map>

#include "app/window/gl/shader_program.h"
#include "app/window/gl/texture.h"
#include "app/window/gl/vertex_buffer.h"
#include "app/window/glyph_atlas.h"
#include "app/window/ui_batch.h"
#include "app/window/ui_builder.h"
#include "engine/layout.h"

namespace engine {
class Engine;
}

namespace app::window {

class UiRenderer {
 public:
  explicit UiRenderer(std::ostream& warnings);
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Needs the GL context current. False (after one line on `errors`) when it cannot draw.
  bool Init(std::ostream& errors);
  // Builds and draws the UI over what is in the framebuffer (`width` x `height` pixels), inside
  // the scissor box the caller set; a non-empty `note` shows as a toast over it.
  void Draw(engine::Engine& engine, const engine::LayoutSpace& box, int width, int height,
            std::string_view note = {});
  // The portrait screen instead of the game's UI.
  void DrawTurnDevice(int width, int height);
  int DrawCalls() const { return drawCalls_; }
  bool HasFont() const { return atlas_.HasFont(); }
  const std::vector<engine::ResolvedRect>& Last() const { return builder_.Last(); }
  const GlyphAtlas& Atlas() const { return atlas_; }

 private:
  std::uint32_t SpriteTexture(const std::shared_ptr<const engine::Texture>& t);
  void Submit(int width, int height);

  GlyphAtlas atlas_;
  UiBuilder builder_;
  UiBatch batch_;
  gl::ShaderProgram program_, spriteProgram_, solidProgram_;
  gl::VertexBuffer buffer_;
  gl::Texture atlasTexture_;
  GLint viewSize_ = -1, spriteViewSize_ = -1, solidViewSize_ = -1;
  int drawCalls_ = 0;
  struct CachedSprite {
    std::weak_ptr<const engine::Texture> source;
    std::unique_ptr<gl::Texture> texture;
  };
  std::unordered_map<const engine::Texture*, CachedSprite> sprites_;
};

}  // namespace app::window
