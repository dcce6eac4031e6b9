#pragma once
// Layout of UI objects: a rectangle component (anchors, pivot, offset, size) that places an object
// inside its parent's rectangle, a look component (fill colour, caption) that says how it is drawn,
// and the resolver that turns them into rectangles on the reference canvas and in a real window.
//
// The reference canvas is 720 pixels high, origin at the bottom left, y up, and as wide as the
// screen's shape: the engine's screenWidth x screenHeight (the pointer uses the same space). The
// scenario runner keeps the 1280 x 720 default; a window takes its width from its aspect, from
// 4:3 (960) to 21:9 (1680), so anchors stretch to the real shape and nothing is letterboxed in
// landscape (LayoutSpace below). A shape narrower than 4:3 is portrait: the game is landscape-only
// and a front-end shows a "turn your device" screen instead of the canvas.
//
// How a rectangle resolves inside its parent's rectangle P (all in reference pixels):
//   anchor box   = from P.x + anchorMin.x * P.w to P.x + anchorMax.x * P.w (and the same in y)
//   width        = anchor box width + size.x      (point anchors: the size; stretched: a margin)
//   pivot point  = anchor box lerp by pivot + position
//   left         = pivot point.x - pivot.x * width                          (and the same in y)
// The object's local scale (x, y) then scales the rectangle and everything inside it about the
// pivot point, so a popup that grows in by a scale tween is as large as it is drawn. Rotation is
// not applied: rectangles stay axis-aligned.
//
// A root of the layout is an object with a canvas: it covers the whole reference canvas whatever
// rectangle it carries, and is drawn only when it carries a look (a screen's background). Its
// direct children resolve in the whole canvas on an axis they stretch along (anchorMin !=
// anchorMax), and inside the safe area (LayoutSpace::SafeArea) on an axis they are pinned on, so a
// control pinned to an edge keeps off a phone's rounded corners and notch. An object
// under a canvas without a rectangle of its own (a sound source, a behaviour holder) is skipped:
// its children resolve against the nearest rectangle above it. A scroll view shifts its children
// left by scrollbar value x pixelsPerValue, so the row follows the finger as the drag moves the
// scrollbar.
//
// Drawing (for a front-end): take LayoutResolver::Resolve(engine) in order, skip what is not
// active or whose canvas is disabled, map each rectangle with LayoutSpace::ToWindow (set the
// engine's screenWidth and screenHeight to the space's RefWidth and RefHeight first, so the
// rectangles and touches use the window's shape). For an object
// with a look: a modal panel first dims the whole canvas with its backdrop; then the fill (times
// the image's colour when it has an image, times ResolvedRect::alpha) as a rounded rectangle, or
// only its frame when `frame` > 0; then its text component's text, else its caption. Objects
// without a look draw nothing of their own.

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace engine {

class Engine;
class SceneObject;

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// An axis-aligned rectangle: left, bottom, width, height.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  float Right() const { return x + w; }
  float Top() const { return y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Edges included; an empty rectangle holds nothing.
  bool Contains(Vec2 p) const {
    return w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  // The default reference canvas, the scenario runner's 1280 x 720 screen.
  static Rect Canvas() { return {0, 0, kReferenceWidth, kReferenceHeight}; }
};

// The narrowest and the widest landscape shapes the canvas follows; outside them it keeps the
// nearest of the two and is letterboxed.
inline constexpr float kNarrowestAspect = 4.0f / 3.0f;
inline constexpr float kWidestAspect = 21.0f / 9.0f;
// The safe margin on the left and right of a canvas wider than 16:9 (a phone's notch and rounded
// corners sit there), in reference pixels; it grows with the extra width up to this.
inline constexpr float kMaxSafeMargin = 48.0f;

// A window shape narrower than 4:3 (portrait): the game shows a "turn your device" screen.
bool IsPortrait(int windowWidth, int windowHeight);

// The reference canvas of a screen `width` x 720 (the engine's screenWidth): the safe area that
// controls pinned to its edges keep inside. 1280 wide and narrower: the whole canvas.
Rect SafeArea(float width, float height = kReferenceHeight);

// The reference canvas for a real window: 720 pixels high, as wide as the window's aspect
// (clamped to 4:3..21:9), shown uniformly scaled. Inside that range it fills the window exactly;
// outside it (portrait, or wider than 21:9) it is centred with bars. Window pixels have their
// origin at the top left, y down, as windowing systems count them.
struct LayoutSpace {
  int windowWidth = 1280, windowHeight = 720;
  float refWidth = kReferenceWidth, refHeight = kReferenceHeight;
  float scale = 1.0f;              // window pixels per reference pixel
  float offsetX = 0, offsetY = 0;  // the canvas's top-left corner in window pixels
  bool portrait = false;           // IsPortrait: show the turn-your-device screen

  // Any size is accepted: sizes below 1 count as 1, so the scale is never 0 or NaN.
  static LayoutSpace For(int windowWidth, int windowHeight);
  // The canvas in reference pixels: 0, 0, refWidth, refHeight.
  Rect Canvas() const { return {0, 0, refWidth, refHeight}; }
  Rect Safe() const { return SafeArea(refWidth, refHeight); }
  // A rectangle of the reference canvas in window pixels (x, y its top-left corner).
  Rect ToWindow(const Rect& reference) const;
  // A window pixel as a point of the reference canvas (outside the canvas on the bars).
  Vec2 ToReference(Vec2 windowPoint) const;
  // A reference point in window pixels.
  Vec2 ToWindow(Vec2 referencePoint) const;
};

// Where a UI object lies inside its parent's rectangle (see the top of this file).
class LayoutRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0.0f, 0.0f};  // offset of the pivot from the anchor box's pivot point
  Vec2 size{100.0f, 100.0f};  // added to the anchor box: the size itself for point anchors

  // Common shapes. `anchor` is both corners (a point anchor); the pivot follows the anchor, so
  // `At({0, 1}, {20, -20}, {200, 80})` is a 200 x 80 box 20 px in from the top-left corner.
  LayoutRect& At(Vec2 anchor, Vec2 offset, Vec2 boxSize);
  // Centred on the parent's centre, moved by `offset`.
  LayoutRect& Centered(Vec2 offset, Vec2 boxSize);
  // The parent's whole rectangle, less `inset` pixels on every side.
  LayoutRect& Stretch(float inset = 0.0f);
  // A band over the parent from anchorMin to anchorMax, less `inset` on every side.
  LayoutRect& Span(Vec2 min, Vec2 max, float inset = 0.0f);

  // The rectangle inside `parent`, before the object's scale.
  Rect ResolveIn(const Rect& parent) const;
  // The anchor box's pivot point plus the offset: the point the object's scale is taken about.
  Vec2 PivotPointIn(const Rect& parent) const;

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// A picture drawn in code beside (or instead of) a caption; the front-end draws each shape.
// The "Off" variants are the same picture struck through: a switch that is off.
enum class Icon {
  kNone,
  kPause,
  kExtraHealth,  // a heart with a plus
  kSound,
  kSoundOff,
  kMusic,
  kMusicOff,
  kVibration,
  kVibrationOff,
  kLock,
  kBack,      // an arrow to the left
  kClose,     // a cross
  kSettings,  // a gear
  kPlay,      // a triangle to the right
  kRotate,    // a phone turning: the turn-your-device screen
  kTarget,    // a ringed crosshair: the level's opponents to fell
  kValley,    // a path winding between two hills
  kMountain,  // two peaks, snow on the taller
  kFort,      // a wall with battlements and a gate
  kBook,      // an open book: a story
  kSwords,    // two crossed swords: a fight
};

// How a UI object is drawn. The fill is multiplied by the object's image colour when it has an
// image (the game changes image colours, the designer sets looks) and by the alpha of every
// canvas group above it.
class Look : public Component {
 public:
  Color fill{0.2f, 0.22f, 0.26f, 1.0f};
  float cornerRadius = 12.0f;  // reference pixels
  // Text drawn centred in the rectangle; empty for none. A text component on the object is drawn
  // the same way and wins over the caption.
  std::string caption;
  Color captionColor{1.0f, 1.0f, 1.0f, 1.0f};
  float captionSize = 28.0f;  // reference pixels, the height of a line
  // The caption sits along the top edge, as a panel's title, instead of in the middle.
  bool captionOnTop = false;
  // Above 0: only a frame of this many pixels is drawn (an outline), not the filled rectangle.
  float frame = 0.0f;
  // A modal panel: this colour dims the whole canvas behind the panel, and the dimmed canvas takes
  // every touch that no button of the panel takes (nothing below a modal panel is reached).
  std::optional<Color> backdrop;
  // A picture in the caption's colour: alone, centred (an icon button), or left of the caption.
  Icon icon = Icon::kNone;
  // The object and everything inside it lie above every other object of its canvas, wherever it
  // stands in the tree (a loading screen: nothing of the HUD shows over it). The resolver puts it
  // last in drawing order, so drawing and touches both see it on top.
  bool coversCanvas = false;

  // Shorthands for scene data.
  Look& Fill(Color c) {
    fill = c;
    return *this;
  }
  Look& Caption(std::string text, float height = 28.0f) {
    caption = std::move(text);
    captionSize = height;
    return *this;
  }
  Look& Title(std::string text, float height = 36.0f) {
    Caption(std::move(text), height);
    captionOnTop = true;
    return *this;
  }
  Look& Modal(Color dim = Color{0.0f, 0.0f, 0.0f, 0.6f}) {
    backdrop = dim;
    return *this;
  }
  Look& WithIcon(Icon i) {
    icon = i;
    return *this;
  }

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// On a canvas: the canvas is drawn and touched only while the active scene is one of these (a
// canvas that survives scene loads but belongs on some screens only). Empty: on every scene.
class ShownInScenes : public Component {
 public:
  std::vector<std::string> scenes;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// The 1280 x 720 canvas letterboxed into a window at its 16:9 shape (the front-end's older mapping,
// kept while it moves to LayoutSpace). Window pixels have their origin at the top left, y down.
struct Letterbox {
  int windowWidth = 1280, windowHeight = 720;
  float scale = 1.0f;              // window pixels per reference pixel
  float offsetX = 0, offsetY = 0;  // the canvas's top-left corner in window pixels

  // Any size is accepted: sizes below 1 count as 1, so the scale is never 0 or NaN.
  static Letterbox For(int windowWidth, int windowHeight);
  // A rectangle of the reference canvas in window pixels (x, y its top-left corner).
  Rect ToWindow(const Rect& reference) const;
  // A window pixel as a point of the reference canvas (outside 0..1280 x 0..720 on the bars).
  Vec2 ToReference(Vec2 windowPoint) const;
  // A reference point in window pixels.
  Vec2 ToWindow(Vec2 referencePoint) const;
};

// One UI object with its resolved rectangle on the reference canvas.
struct ResolvedRect {
  SceneObject* object = nullptr;
  const LayoutRect* layout = nullptr;
  const Look* look = nullptr;  // may be null: the window draws a default look
  Rect rect;
  int depth = 0;        // nesting below the canvas (the canvas object itself is 0)
  bool active = false;  // the object is active in the hierarchy
  bool isCanvas = false;
  // The product of the alphas of the enabled canvas groups on it and above it (up to its canvas).
  float alpha = 1.0f;
  // Its canvas component is enabled: a disabled canvas is neither drawn nor touched.
  bool canvasEnabled = true;
  // The rectangle of its canvas: the whole reference screen (a modal's backdrop covers it).
  Rect canvas = Rect::Canvas();
};

// Resolves every UI object of the loaded scenes (objects surviving loads first, then the active
// scene, tree order: the order they are drawn in, later on top; a canvas holding a shown modal
// panel after the others). Inactive objects are resolved too, marked inactive. The result vector is
// reused, so a warm resolver allocates nothing.
class LayoutResolver {
 public:
  const std::vector<ResolvedRect>& Resolve(Engine& engine);
  // Only the subtree of `root` (which need not be a canvas: then it lies on the whole canvas),
  // on a canvas of `screen` (the default 1280 x 720 one unless given).
  const std::vector<ResolvedRect>& Resolve(SceneObject& root, const Rect& screen = Rect::Canvas());
  const std::vector<ResolvedRect>& Last() const { return out_; }

 private:
  // What an object takes from the objects above it.
  struct Inherited {
    Rect screen = Rect::Canvas();
    Rect parentLocal = Rect::Canvas();
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
    int depth = 0;
    bool underCanvas = false;
    float alpha = 1.0f;
    bool canvasEnabled = true;
    bool canvasChild = false;  // a direct child of the canvas: pinned axes keep the safe area
    const std::string* activeScene = nullptr;  // for ShownInScenes; null: no scene is active
  };
  void Visit(SceneObject& o, const Inherited& from);
  // Moves the covering subtrees of the canvas whose rectangles start at `canvasStart` to its end.
  void LiftCovers(size_t canvasStart, size_t coversFrom);
  // Moves each canvas holding a shown modal panel after the canvases that hold none, keeping
  // their order otherwise: a modal panel lies above (dims, and takes the touches of) every other
  // canvas, one made after its own included.
  void LiftModalCanvases();
  std::vector<ResolvedRect> out_;
  struct Span {
    size_t begin, end;
  };
  std::vector<Span> covers_;  // reused: a warm resolver allocates nothing
};

}  // namespace engine
