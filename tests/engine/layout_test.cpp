// Layout rectangles: anchors, pivot, offset and size inside the parent, scale, scroll views, the
// letterbox into real window sizes.

#include "engine/layout.h"

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// Checks layout from a single rectangle up to whole scenes and real window sizes. Layout
// rectangles have their origin at the bottom left with y pointing up, while window rectangles have
// y pointing down, so expected values depend on which side of ToWindow they are. The parameterised
// tests feed tables of worked numbers to LayoutRect, Letterbox and LayoutSpace. The
// LayoutResolverTest cases build a scene, resolve it, and look up entries by object name.
// Resolving reads the scene and the screen width as they stand, so a test can change either and
// resolve again without stepping a frame.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.w, w);
  EXPECT_FLOAT_EQ(r.h, h);
}

// One row of the table: the five inputs of a LayoutRect and the rectangle they must give inside
// the 1280 by 720 canvas. The name becomes part of the test's name, so it has to be unique in the
// table and made of letters, digits and underscores.
struct RectCase {
  std::string name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;
};

class RectResolution : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectResolution, InsideTheCanvas) {
  const RectCase& c = GetParam();
  LayoutRect l;
  l.anchorMin = c.anchorMin;
  l.anchorMax = c.anchorMax;
  l.pivot = c.pivot;
  l.position = c.position;
  l.size = c.size;
  Rect r = l.ResolveIn(Rect::Canvas());
  ExpectRect(r, c.expected.x, c.expected.y, c.expected.w, c.expected.h);
}

// With both anchors on one point, size is the box's own size: for "centred" the pivot sits at
// (640, 360), so x = 640 - 200 / 2 = 540 and y = 360 - 100 / 2 = 310. With the anchors apart, size
// is added to the span between them: "stretched_inset" gives 1280 - 40 = 1240 by 720 - 20 = 700.
// When that sum is negative, as in 1280 - 2000, the width becomes 0 and the box collapses onto its
// pivot at x = 640.
INSTANTIATE_TEST_SUITE_P(
    Layout, RectResolution,
    ::testing::Values(
        RectCase{"centred",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {200, 100},
                 {540, 310, 200, 100}},
        RectCase{"centred_moved",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {10, -20},
                 {200, 100},
                 {550, 290, 200, 100}},
        RectCase{
            "top_left_corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 80}, {20, 620, 200, 80}},
        RectCase{"bottom_right_corner",
                 {1, 0},
                 {1, 0},
                 {1, 0},
                 {-30, 30},
                 {100, 100},
                 {1150, 30, 100, 100}},
        RectCase{"pivot_off_centre",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {0, 0},
                 {200, 100},
                 {640, 360, 200, 100}},
        RectCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        RectCase{"stretched_inset",
                 {0, 0},
                 {1, 1},
                 {0.5f, 0.5f},
                 {0, 0},
                 {-40, -20},
                 {20, 10, 1240, 700}},
        RectCase{"top_strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 620, 1280, 100}},
        RectCase{"right_half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {640, 0, 640, 720}},
        RectCase{"margin_larger_than_box",
                 {0, 0},
                 {1, 1},
                 {0.5f, 0.5f},
                 {0, 0},
                 {-2000, -10},
                 {640, 5, 0, 710}}),
    [](const auto& info) { return info.param.name; });

// Both ends count as inside: the right edge is 10 + 30 = 40 and the top edge 20 + 40 = 60. A
// rectangle of zero width contains nothing, not even a point on its own edge, so a control scaled
// to nothing cannot be hit.
TEST(Rect, ContainsItsEdgesAndNothingWhenEmpty) {
  Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({40, 60}));
  EXPECT_FALSE(r.Contains({40.5f, 60}));
  EXPECT_FALSE(r.Contains({9.9f, 30}));
  EXPECT_FALSE((Rect{10, 20, 0, 40}).Contains({10, 30}));
}

TEST(Letterbox, ReferenceSizeIsTheIdentityWithTheYAxisFlipped) {
  Letterbox l = Letterbox::For(1280, 720);
  EXPECT_FLOAT_EQ(l.scale, 1);
  // A rectangle is flipped by its top edge, 720 - (620 + 100) = 0, whereas a point is flipped
  // directly, 720 - 50 = 670.
  ExpectRect(l.ToWindow(Rect{0, 620, 200, 100}), 0, 0, 200, 100);
  Vec2 p = l.ToReference({100, 50});
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 670);
}

// A window size with the scale and offsets it must give. The smaller of the two axis ratios wins,
// and the space left over is split evenly: 720 by 1280 scales by 720 / 1280 = 0.5625, so the
// canvas is 405 high and the bars are (1280 - 405) / 2 = 437.5 each.
struct BoxCase {
  std::string name;
  int w, h;
  float scale, offsetX, offsetY;
};

class LetterboxSizes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxSizes, ScalesUniformlyAndCentres) {
  const BoxCase& c = GetParam();
  Letterbox l = Letterbox::For(c.w, c.h);
  EXPECT_FLOAT_EQ(l.scale, c.scale);
  EXPECT_FLOAT_EQ(l.offsetX, c.offsetX);
  EXPECT_FLOAT_EQ(l.offsetY, c.offsetY);
  // The canvas's corners land on the letterbox's corners, and back.
  Rect whole = l.ToWindow(Rect::Canvas());
  EXPECT_FLOAT_EQ(whole.x, c.offsetX);
  EXPECT_FLOAT_EQ(whole.y, c.offsetY);
  EXPECT_NEAR(whole.w, 1280 * c.scale, 1e-3);
  // The trip back divides by the scale, so in a one-pixel window rounding errors grow 1280 times.
  // That is why the tolerance is wider here than for the width above.
  Vec2 back = l.ToReference(l.ToWindow(Vec2{320, 180}));
  EXPECT_NEAR(back.x, 320, 1e-2);
  EXPECT_NEAR(back.y, 180, 1e-2);
  EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
}

// Sizes below one count as one, which keeps the scale above zero and the way back from dividing by
// it. For -5 by 720 the width is taken as 1, so the canvas is 0.5625 high and the offset is (720 -
// 0.5625) / 2 = 359.71875.
INSTANTIATE_TEST_SUITE_P(
    Layout, LetterboxSizes,
    ::testing::Values(BoxCase{"reference", 1280, 720, 1, 0, 0},
                      BoxCase{"double", 2560, 1440, 2, 0, 0},
                      BoxCase{"wide_bars_left_and_right", 1920, 720, 1, 320, 0},
                      BoxCase{"tall_bars_above_and_below", 1280, 1080, 1, 0, 180},
                      BoxCase{"phone_portrait", 720, 1280, 0.5625f, 0, 437.5f},
                      BoxCase{"one_pixel", 1, 1, 1.0f / 1280, 0, 0.21875f},
                      BoxCase{"eight_k", 7680, 4320, 6, 0, 0},
                      BoxCase{"zero_counts_as_one", 0, 0, 1.0f / 1280, 0, 0.21875f},
                      BoxCase{"negative_counts_as_one", -5, 720, 1.0f / 1280, 0, 359.71875f}),
    [](const auto& info) { return info.param.name; });

class LayoutResolverTest : public EngineTest {
 protected:
  // Returns the first entry with the name, so the names looked up must be unique in a scene. Null
  // means the resolver left the object out, which some tests expect. The pointer leads into the
  // list passed in and is good only as long as that list is.
  const ResolvedRect* Find(const std::vector<ResolvedRect>& all, const std::string& name) {
    for (const auto& r : all) {
      if (r.object->Name() == name) return &r;
    }
    return nullptr;
  }
  LayoutResolver resolver;
};

// Panel is centred at 640 - 300 = 340 and 360 - 200 = 160. Corner hangs from Panel's top right
// point (940, 560), moved by -10 and then by its own size of 50, which gives (880, 500). Inside
// skips Sound, which has no rectangle, and insets Panel by 100 on each side: (440, 260) and 400 by
// 200.
TEST_F(LayoutResolverTest, ChildrenResolveInTheirParentAndTheCanvasCoversTheScreen) {
  StartWith([](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<LayoutRect>().Centered({0, 0}, {10, 10});  // ignored: a canvas is the screen
    SceneObject& panel = s.Create("Panel", &canvas);
    panel.Add<LayoutRect>().Centered({0, 0}, {600, 400});
    s.Create("Corner", &panel).Add<LayoutRect>().At({1, 1}, {-10, -10}, {50, 50});
    SceneObject& sound = s.Create("Sound", &panel);  // no rectangle: passed through
    s.Create("Inside", &sound).Add<LayoutRect>().Stretch(100);
    s.Create("World").Add<LayoutRect>();  // not under a canvas: not UI
  });
  const auto& all = resolver.Resolve(engine);
  ASSERT_EQ(all.size(), 4u);
  ExpectRect(Find(all, "Canvas")->rect, 0, 0, 1280, 720);
  EXPECT_TRUE(Find(all, "Canvas")->isCanvas);
  ExpectRect(Find(all, "Panel")->rect, 340, 160, 600, 400);
  ExpectRect(Find(all, "Corner")->rect, 880, 500, 50, 50);
  ExpectRect(Find(all, "Inside")->rect, 440, 260, 400, 200);
  EXPECT_EQ(Find(all, "Panel")->depth, 1);
  EXPECT_EQ(Find(all, "Corner")->depth, 2);
  EXPECT_EQ(Find(all, "Sound"), nullptr);
  EXPECT_EQ(Find(all, "World"), nullptr);
}

// Popup is 400 by 200 at half scale around its centre, so it covers 200 by 100 from (540, 310).
// Button starts at that scaled corner and its own size is halved as well. Hint has scale zero, so
// it does not even contain its centre.
TEST_F(LayoutResolverTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
  StartWith([](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    SceneObject& popup = s.Create("Popup", &canvas);
    popup.Add<LayoutRect>().Centered({0, 0}, {400, 200});
    popup.SetLocalScale({0.5f, 0.5f, 1});
    s.Create("Button", &popup).Add<LayoutRect>().At({0, 0}, {0, 0}, {100, 50});
    SceneObject& hint = s.Create("Hint", &canvas);
    hint.Add<LayoutRect>().Centered({0, 0}, {100, 100});
    hint.SetLocalScale({0, 0, 1});
  });
  const auto& all = resolver.Resolve(engine);
  ExpectRect(Find(all, "Popup")->rect, 540, 310, 200, 100);
  ExpectRect(Find(all, "Button")->rect, 540, 310, 50, 25);
  EXPECT_FLOAT_EQ(Find(all, "Hint")->rect.w, 0);
  EXPECT_FALSE(Find(all, "Hint")->rect.Contains({640, 360}));
}

// Child is never hidden itself; it is marked inactive because its parent is. Both stay in the
// list, so users of it must look at the active flag.
TEST_F(LayoutResolverTest, InactiveObjectsAreResolvedAndMarked) {
  StartWith([](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    SceneObject& panel = s.Create("Panel", &canvas);
    panel.Add<LayoutRect>().Stretch();
    panel.Hide();
    s.Create("Child", &panel).Add<LayoutRect>();
  });
  const auto& all = resolver.Resolve(engine);
  EXPECT_TRUE(Find(all, "Canvas")->active);
  EXPECT_FALSE(Find(all, "Panel")->active);
  EXPECT_FALSE(Find(all, "Child")->active);
}

// Alpha is the product of the enabled groups from the canvas down: Panel has 0.5 * 0.5 = 0.25. Off
// keeps that 0.25, since its own zero is in a disabled group. Disabling the canvas removes no
// entries; it clears canvasEnabled on the objects below, at whatever depth they are here.
TEST_F(LayoutResolverTest, CanvasGroupAlphasMultiplyAndADisabledCanvasIsMarked) {
  StartWith([](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    SceneObject& layer = s.Create("Layer", &canvas);
    layer.Add<LayoutRect>().Stretch();
    layer.Add<CanvasGroup>().alpha = 0.5f;
    SceneObject& panel = s.Create("Panel", &layer);
    panel.Add<LayoutRect>();
    panel.Add<CanvasGroup>().alpha = 0.5f;
    SceneObject& off = s.Create("Off", &panel);
    off.Add<LayoutRect>();
    off.Add<CanvasGroup>().alpha = 0.0f;
    off.Get<CanvasGroup>()->SetEnabled(false);  // a disabled group changes nothing
  });
  const auto& all = resolver.Resolve(engine);
  EXPECT_FLOAT_EQ(Find(all, "Canvas")->alpha, 1.0f);
  EXPECT_FLOAT_EQ(Find(all, "Layer")->alpha, 0.5f);
  EXPECT_FLOAT_EQ(Find(all, "Panel")->alpha, 0.25f);
  EXPECT_FLOAT_EQ(Find(all, "Off")->alpha, 0.25f);
  EXPECT_TRUE(Find(all, "Off")->canvasEnabled);
  engine.Find("Canvas")->Get<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(Find(resolver.Resolve(engine), "Off")->canvasEnabled);
}

// The card starts centred at 640 - 50 = 590. Setting the bar to 0.5 moves the content left by 400,
// to 190, and shows at the next Resolve.
TEST_F(LayoutResolverTest, AScrollViewMovesItsContentWithTheScrollbar) {
  Scrollbar* bar = nullptr;
  StartWith([&bar](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    bar = &s.Create("Bar", &canvas).Add<Scrollbar>();
    SceneObject& view = s.Create("View", &canvas);
    view.Add<LayoutRect>().Stretch();
    view.Add<ScrollView>().scrollbar = Ref<Scrollbar>(*bar);
    s.Create("Card", &view).Add<LayoutRect>().Centered({0, 0}, {100, 100});
  });
  EXPECT_FLOAT_EQ(Find(resolver.Resolve(engine), "Card")->rect.x, 590);
  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Find(resolver.Resolve(engine), "Card")->rect.x, 190);
}

TEST_F(LayoutResolverTest, ExtremeWindowSizesGiveFiniteWindowRectangles) {
  StartWith([](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    s.Create("Box", &canvas).Add<LayoutRect>().At({0, 1}, {20, -20}, {200, 80});
  });
  // The resolved rectangles stay in canvas units throughout; only the letterbox depends on w and
  // h. The pairs cover the smallest, a very large, an empty and two extremely thin windows.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7680, 4320}, std::pair{0, 0}, std::pair{1, 100000},
                      std::pair{100000, 1}}) {
    Letterbox box = Letterbox::For(w, h);
    for (const auto& r : resolver.Resolve(engine)) {
      Rect win = box.ToWindow(r.rect);
      EXPECT_TRUE(std::isfinite(win.x) && std::isfinite(win.y) && std::isfinite(win.w) &&
                  std::isfinite(win.h))
          << w << "x" << h;
      EXPECT_GE(win.w, 0);
      // A zero width is treated as 1 by the letterbox, so the limit must be raised in the same
      // way.
      EXPECT_LE(win.x + win.w, static_cast<float>(std::max(1, w)) + 1e-2f);
    }
  }
}

// Unlike the letterbox, the layout space changes its width with the window: the height stays 720
// and the width is held between 960 and 1680. Scale and offsets then fit that space into the
// window.
struct SpaceCase {
  std::string name;
  int w, h;
  float refWidth, scale, offsetX, offsetY;
  bool portrait;
};

class LayoutSpaceSizes : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(LayoutSpaceSizes, FollowTheAspectWithinFourThirdsToTwentyOneNinths) {
  const SpaceCase& c = GetParam();
  LayoutSpace s = LayoutSpace::For(c.w, c.h);
  EXPECT_FLOAT_EQ(s.refHeight, 720);
  EXPECT_FLOAT_EQ(s.refWidth, c.refWidth);
  EXPECT_NEAR(s.scale, c.scale, 1e-4);
  EXPECT_NEAR(s.offsetX, c.offsetX, 1e-2);
  EXPECT_NEAR(s.offsetY, c.offsetY, 1e-2);
  EXPECT_EQ(s.portrait, c.portrait);
  EXPECT_EQ(IsPortrait(c.w, c.h), c.portrait);
  // The canvas's corners land where the offsets say, and points come back.
  Rect whole = s.ToWindow(s.Canvas());
  EXPECT_NEAR(whole.x, c.offsetX, 1e-2);
  EXPECT_NEAR(whole.y, c.offsetY, 1e-2);
  EXPECT_NEAR(whole.w, c.refWidth * c.scale, 1e-2);
  Vec2 back = s.ToReference(s.ToWindow(Vec2{320, 180}));
  EXPECT_NEAR(back.x, 320, 1e-2);
  EXPECT_NEAR(back.y, 180, 1e-2);
}

// At 2400 by 1080 the width is 2400 / 1080 * 720 = 1600 and there are no bars. At 2560 by 720 it
// stops at 1680, leaving (2560 - 1680) / 2 = 440 on each side. At 720 by 1280 it is raised to 960,
// so the scale is 0.75 and the bars are (1280 - 540) / 2 = 370. Being too narrow is not enough to
// be portrait: 959 by 720 has bars but is not, while a square is.
INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutSpaceSizes,
    ::testing::Values(
        SpaceCase{"reference", 1280, 720, 1280, 1, 0, 0, false},
        SpaceCase{"phone_19_5_by_9", 1560, 720, 1560, 1, 0, 0, false},
        SpaceCase{"phone_2400x1080", 2400, 1080, 1600, 1.5f, 0, 0, false},
        SpaceCase{"four_thirds", 960, 720, 960, 1, 0, 0, false},
        SpaceCase{"one_pixel_short_of_four_thirds", 959, 720, 960, 959.0f / 960, 0, 0.375f, false},
        SpaceCase{"ultrawide_32_9_bars_left_and_right", 2560, 720, 1680, 1, 440, 0, false},
        SpaceCase{"portrait_phone", 720, 1280, 960, 0.75f, 0, 370, true},
        SpaceCase{"square_is_too_narrow", 800, 800, 960, 800.0f / 960, 0, 100, true},
        SpaceCase{"zero_counts_as_one", 0, 0, 960, 1.0f / 960, 0, 0.125f, true}),
    [](const auto& info) { return info.param.name; });

// The margin in these rows is half the width beyond 1280, kept between 0 and 48: 1300 gives 20 / 2
// = 10, and 1560 would give 140 but stops at 48.
TEST(SafeArea, WideScreensKeepPinnedControlsOffTheEdges) {
  for (auto [width, margin] :
       {std::pair{960.0f, 0.0f}, std::pair{1280.0f, 0.0f}, std::pair{1300.0f, 10.0f},
        std::pair{1560.0f, 48.0f}, std::pair{1680.0f, 48.0f}}) {
    Rect safe = SafeArea(width);
    EXPECT_FLOAT_EQ(safe.x, margin) << width;
    EXPECT_FLOAT_EQ(safe.Right(), width - margin) << width;
    EXPECT_FLOAT_EQ(safe.h, 720) << width;
  }
}

// Children of the canvas pinned to a side start from the safe area, 48 in from each edge at this
// width, so Left is at 48 + 20 = 68. Middle is centred on the whole width, 780 - 50 = 730. InCover
// is pinned inside Cover rather than the canvas, so no margin is added: 1560 - 10 = 1550.
TEST_F(LayoutResolverTest, TheCanvasFollowsTheScreenAndPinnedChildrenKeepTheSafeArea) {
  StartWith([](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    s.Create("Corner", &canvas).Add<LayoutRect>().At({1, 0}, {-20, 20}, {200, 80});
    s.Create("Left", &canvas).Add<LayoutRect>().At({0, 1}, {20, -20}, {100, 50});
    s.Create("Middle", &canvas).Add<LayoutRect>().Centered({0, 0}, {100, 100});
    SceneObject& cover = s.Create("Cover", &canvas);
    cover.Add<LayoutRect>().Stretch();
    s.Create("InCover", &cover).Add<LayoutRect>().At({1, 0}, {0, 0}, {10, 10});
    s.Create("Strip", &canvas).Add<LayoutRect>().Span({0, 1}, {1, 1});
  });
  engine.screenWidth = 1560;
  const auto& all = resolver.Resolve(engine);
  ExpectRect(Find(all, "Canvas")->rect, 0, 0, 1560, 720);
  ExpectRect(Find(all, "Corner")->rect, 1560 - 48 - 20 - 200, 20, 200, 80);
  ExpectRect(Find(all, "Left")->rect, 48 + 20, 650, 100, 50);
  ExpectRect(Find(all, "Middle")->rect, 730, 310, 100, 100);
  // Stretched along x: the whole width; its own children lie inside it, edge to edge.
  ExpectRect(Find(all, "Cover")->rect, 0, 0, 1560, 720);
  ExpectRect(Find(all, "InCover")->rect, 1550, 0, 10, 10);
  ExpectRect(Find(all, "Strip")->rect, 0, 720, 1560, 0);
  for (const auto& r : all) ExpectRect(r.canvas, 0, 0, 1560, 720);
  // The runner's screen keeps today's rectangles.
  engine.screenWidth = 1280;
  ExpectRect(Find(resolver.Resolve(engine), "Corner")->rect, 1060, 20, 200, 80);
}

}  // namespace
}  // namespace engine::testing
