// The UI batch's layers, headless: shapes go into runs that read no texture and glyphs into runs
// that read the atlas; a shape drawn over a glyph added before it comes after that glyph, while
// shapes beside earlier text share one layer, so a screen of captioned buttons is two draw calls.

#include "app/window/ui_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace app::window {
namespace {

constexpr UiColor kInk{255, 255, 255, 255};

// The run that holds the triangle of index position `at` in the index list.
int RunOf(const UiBatch& batch, std::uint32_t at) {
  const auto& runs = batch.Runs();
  for (size_t r = 0; r < runs.size(); ++r) {
    if (at >= runs[r].first && at < runs[r].first + runs[r].count) return static_cast<int>(r);
  }
  return -1;
}

// The first index position that draws vertex `vertex`.
std::uint32_t FirstUse(const UiBatch& batch, std::uint32_t vertex) {
  const auto& indices = batch.Indices();
  for (std::uint32_t i = 0; i < indices.size(); ++i) {
    if (indices[i] == vertex) return i;
  }
  return static_cast<std::uint32_t>(indices.size());
}

TEST(UiBatchLayers, ShapesReadNoTextureAndGlyphsReadTheAtlas) {
  UiBatch batch;
  batch.RoundedRect(UiBox{10, 10, 200, 60}, 12, UiColor{40, 40, 60, 255});
  const auto glyph = static_cast<std::uint32_t>(batch.Vertices().size());
  batch.Glyph(UiBox{20, 20, 10, 20}, 0.1f, 0.1f, 0.2f, 0.2f, kInk);
  ASSERT_EQ(batch.Runs().size(), 2u);
  EXPECT_FALSE(batch.Runs()[0].glyphs);
  EXPECT_EQ(batch.Runs()[0].sprite, 0u);
  EXPECT_TRUE(batch.Runs()[1].glyphs);
  EXPECT_EQ(RunOf(batch, FirstUse(batch, glyph)), 1);
}

TEST(UiBatchLayers, ButtonsBesideEachOtherShareTwoRuns) {
  UiBatch batch;
  for (int i = 0; i < 10; ++i) {
    const float x = 20.0f + 120.0f * static_cast<float>(i);
    batch.RoundedRect(UiBox{x, 600, 100, 60}, 16, UiColor{60, 60, 60, 200});
    for (int k = 0; k < 4; ++k) {
      batch.Glyph(UiBox{x + 20 + 12.0f * static_cast<float>(k), 615, 11, 28}, 0, 0, 0.1f, 0.1f,
                  kInk);
    }
  }
  EXPECT_EQ(batch.Runs().size(), 2u);
}

TEST(UiBatchLayers, AShapeOverEarlierTextIsDrawnAfterIt) {
  struct Case {
    UiBox over;
    bool after;  // drawn in a later run than the glyph
  };
  const Case cases[] = {
      {UiBox{0, 0, 400, 300}, true},     // a panel over the caption
      {UiBox{55, 25, 4, 4}, true},       // a dot touching one glyph
      {UiBox{300, 200, 50, 50}, false},  // elsewhere on the screen
  };
  for (const Case& c : cases) {
    UiBatch batch;
    batch.RoundedRect(UiBox{40, 20, 120, 40}, 8, UiColor{30, 30, 30, 255});
    const auto glyph = static_cast<std::uint32_t>(batch.Vertices().size());
    batch.Glyph(UiBox{50, 24, 10, 24}, 0, 0, 0.1f, 0.1f, kInk);
    batch.Glyph(UiBox{61, 24, 10, 24}, 0, 0, 0.1f, 0.1f, kInk);
    const auto shape = static_cast<std::uint32_t>(batch.Vertices().size());
    batch.RoundedRect(c.over, 4, UiColor{200, 50, 50, 255});
    const int glyphRun = RunOf(batch, FirstUse(batch, glyph));
    const int shapeRun = RunOf(batch, FirstUse(batch, shape));
    ASSERT_GE(glyphRun, 0);
    ASSERT_GE(shapeRun, 0);
    EXPECT_EQ(shapeRun > glyphRun, c.after) << c.over.x << "," << c.over.y;
  }
}

TEST(UiBatchLayers, ASpriteComesAfterEverythingBeforeIt) {
  UiBatch batch;
  batch.Glyph(UiBox{50, 24, 10, 24}, 0, 0, 0.1f, 0.1f, kInk);
  batch.RoundedRect(UiBox{500, 20, 120, 40}, 8, UiColor{30, 30, 30, 255});
  batch.Sprite(7, UiBox{600, 600, 64, 64}, 0, 0, 1, 1, kInk);
  const auto after = static_cast<std::uint32_t>(batch.Vertices().size());
  batch.RoundedRect(UiBox{0, 0, 10, 10}, 2, UiColor{30, 30, 30, 255});
  const auto& runs = batch.Runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[2].sprite, 7u);
  EXPECT_EQ(RunOf(batch, FirstUse(batch, after)), 3);
}

TEST(UiBatchLayers, ACircleStaysRoundWithFewerSteps) {
  // The solid contour of a circle 100 px across: every chord's middle within a quarter pixel of
  // the circle (the fading band starts half a pixel inside the edge).
  UiBatch batch;
  const engine::Vec2 centre{300, 300};
  batch.Circle(centre, 100, kInk);
  const auto& v = batch.Vertices();
  // The solid ring's vertices have full alpha and lie nearest the edge; the centre's too.
  std::vector<engine::Vec2> ring;
  for (const UiVertex& p : v) {
    const float d = std::hypot(p.x - centre.x, p.y - centre.y);
    if (p.color.a == 255 && d > 50.0f) ring.push_back({p.x, p.y});
  }
  ASSERT_GT(ring.size(), 16u);
  ASSERT_LT(ring.size(), 4u * 17u + 1u);
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    const engine::Vec2 mid = (ring[i] + ring[i + 1]) * 0.5f;
    const float d = std::hypot(mid.x - centre.x, mid.y - centre.y);
    EXPECT_NEAR(d, 99.5f, 0.25f) << i;
  }
}

}  // namespace
}  // namespace app::window
