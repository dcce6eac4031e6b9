#pragma once
// Turns the UI of the loaded scenes into one frame's UiBatch, by the drawing rules at the top of
// engine/layout.h: every active UI object in tree order (later on top), mapped to the window by
// the layout space. For an object with a look (or an enabled image): a modal panel's
// backdrop dims the whole canvas first; then the fill (the look's colour times the image's, times
// the canvas groups' alpha) as a rounded rectangle, only its frame when the look has one, the
// sprite's pixels where it has a sprite with pixels, a bar (track and filled part) for a fill
// amount below 1; then the icon and the text (the text component's, else the caption). A button
// that cannot be pressed (by touch routing's rule) is dimmed; the button a finger holds down is
// drawn pressed (darker, a little smaller). It reads the scene and keeps no copy of it.
//
// Headless: no GL here (sprites are named by the texture names SpriteTextures gives), so the
// allocation tests can build frames without a display.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/window/glyph_atlas.h"
#include "app/window/ui_batch.h"
#include "engine/layout.h"
#include "engine/texture.h"

namespace engine {
class Engine;
}

namespace app::window {

// Gives the GL name of a picture's texture, making it on first sight; 0 when it cannot be had.
using SpriteTextures = std::function<std::uint32_t(const std::shared_ptr<const engine::Texture>&)>;

class UiBuilder {
 public:
  static constexpr float kDimmed = 0.45f;   // brightness of a button that cannot be pressed
  static constexpr float kPressed = 0.72f;  // brightness of the button a finger holds down
  static constexpr float kPressedSize = 0.96f;
  static constexpr float kBarTrack = 0.35f;  // brightness of the empty part of a bar
  // A button at least this tall for its width with an icon and words is a tile: the icon above
  // the words (else the icon sits at the left of them).
  static constexpr float kTallTile = 0.75f;

  UiBuilder(GlyphAtlas& atlas, SpriteTextures sprites)
      : atlas_(atlas), sprites_(std::move(sprites)) {}

  // The whole UI into `batch` (cleared first).
  void Build(engine::Engine& engine, const engine::LayoutSpace& box, UiBatch& batch);
  // A short note for the person (a link's "Opening your browser…") in a dark pill near the
  // bottom of the canvas, over everything; nothing when `note` is empty.
  void Toast(UiBatch& batch, const engine::LayoutSpace& box, std::string_view note);
  // The portrait screen: the game is played in landscape; a phone turning, and the words.
  void BuildTurnDevice(int width, int height, UiBatch& batch);
  // The rectangles of the last Build, in drawing order.
  const std::vector<engine::ResolvedRect>& Last() const { return resolver_.Last(); }

  // Text centred on `centre` at `pixels` high, made smaller (never scaled) to fit `maxWidth`.
  // False without a font (then a box stands where the text would be).
  bool Text(UiBatch& batch, std::string_view utf8, float pixels, engine::Vec2 centre,
            float maxWidth, UiColor color);

 private:
  engine::LayoutResolver resolver_;
  GlyphAtlas& atlas_;
  SpriteTextures sprites_;
};

}  // namespace app::window
