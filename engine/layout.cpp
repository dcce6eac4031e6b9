#include "engine/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

LayoutRect& LayoutRect::At(Vec2 anchor, Vec2 offset, Vec2 boxSize) {
  anchorMin = anchorMax = pivot = anchor;
  position = offset;
  size = boxSize;
  return *this;
}

LayoutRect& LayoutRect::Centered(Vec2 offset, Vec2 boxSize) {
  return At({0.5f, 0.5f}, offset, boxSize);
}

LayoutRect& LayoutRect::Stretch(float inset) { return Span({0.0f, 0.0f}, {1.0f, 1.0f}, inset); }

LayoutRect& LayoutRect::Span(Vec2 min, Vec2 max, float inset) {
  anchorMin = min;
  anchorMax = max;
  pivot = {0.5f, 0.5f};
  position = {0.0f, 0.0f};
  size = {-2.0f * inset, -2.0f * inset};
  return *this;
}

Vec2 LayoutRect::PivotPointIn(const Rect& parent) const {
  Vec2 boxMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
  Vec2 boxMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
  return boxMin + (boxMax - boxMin) * pivot + position;
}

Rect LayoutRect::ResolveIn(const Rect& parent) const {
  float boxW = (anchorMax.x - anchorMin.x) * parent.w;
  float boxH = (anchorMax.y - anchorMin.y) * parent.h;
  Rect r;
  // A margin larger than the box leaves an empty rectangle rather than a negative one.
  r.w = std::max(0.0f, boxW + size.x);
  r.h = std::max(0.0f, boxH + size.y);
  Vec2 p = PivotPointIn(parent);
  r.x = p.x - pivot.x * r.w;
  r.y = p.y - pivot.y * r.h;
  return r;
}

bool IsPortrait(int windowWidth, int windowHeight) {
  const float w = static_cast<float>(std::max(1, windowWidth));
  const float h = static_cast<float>(std::max(1, windowHeight));
  // A pixel of rounding (959 x 720) is still the 4:3 landscape shape.
  return w / h < kNarrowestAspect * 0.995f;
}

Rect SafeArea(float width, float height) {
  const float margin = std::clamp((width - kReferenceWidth) * 0.5f, 0.0f, kMaxSafeMargin);
  return {margin, 0.0f, std::max(0.0f, width - 2.0f * margin), height};
}

LayoutSpace LayoutSpace::For(int windowWidth, int windowHeight) {
  LayoutSpace s;
  s.windowWidth = std::max(1, windowWidth);
  s.windowHeight = std::max(1, windowHeight);
  s.portrait = IsPortrait(s.windowWidth, s.windowHeight);
  const float w = static_cast<float>(s.windowWidth);
  const float h = static_cast<float>(s.windowHeight);
  const float aspect = std::clamp(w / h, kNarrowestAspect, kWidestAspect);
  // Whole reference pixels keep the canvas's edges on whole pixels of the layout output.
  s.refWidth = std::round(kReferenceHeight * aspect);
  s.refHeight = kReferenceHeight;
  s.scale = std::min(w / s.refWidth, h / s.refHeight);
  s.offsetX = (w - s.refWidth * s.scale) * 0.5f;
  s.offsetY = (h - s.refHeight * s.scale) * 0.5f;
  return s;
}

Rect LayoutSpace::ToWindow(const Rect& reference) const {
  return {offsetX + reference.x * scale, offsetY + (refHeight - reference.Top()) * scale,
          reference.w * scale, reference.h * scale};
}

Vec2 LayoutSpace::ToReference(Vec2 windowPoint) const {
  return {(windowPoint.x - offsetX) / scale, refHeight - (windowPoint.y - offsetY) / scale};
}

Vec2 LayoutSpace::ToWindow(Vec2 referencePoint) const {
  return {offsetX + referencePoint.x * scale, offsetY + (refHeight - referencePoint.y) * scale};
}

Letterbox Letterbox::For(int windowWidth, int windowHeight) {
  Letterbox l;
  l.windowWidth = std::max(1, windowWidth);
  l.windowHeight = std::max(1, windowHeight);
  float w = static_cast<float>(l.windowWidth);
  float h = static_cast<float>(l.windowHeight);
  l.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  l.offsetX = (w - kReferenceWidth * l.scale) * 0.5f;
  l.offsetY = (h - kReferenceHeight * l.scale) * 0.5f;
  return l;
}

Rect Letterbox::ToWindow(const Rect& reference) const {
  // The reference y axis points up, the window's down: the reference top edge becomes the
  // window rectangle's y.
  return {offsetX + reference.x * scale, offsetY + (kReferenceHeight - reference.Top()) * scale,
          reference.w * scale, reference.h * scale};
}

Vec2 Letterbox::ToReference(Vec2 windowPoint) const {
  return {(windowPoint.x - offsetX) / scale, kReferenceHeight - (windowPoint.y - offsetY) / scale};
}

Vec2 Letterbox::ToWindow(Vec2 referencePoint) const {
  return {offsetX + referencePoint.x * scale,
          offsetY + (kReferenceHeight - referencePoint.y) * scale};
}

const std::vector<ResolvedRect>& LayoutResolver::Resolve(Engine& engine) {
  out_.clear();
  covers_.clear();
  Inherited from;
  if (engine.screenWidth > 0 && engine.screenHeight > 0) {
    from.screen = {0.0f, 0.0f, static_cast<float>(engine.screenWidth),
                   static_cast<float>(engine.screenHeight)};
  }
  from.parentLocal = from.screen;
  if (Scene* scene = engine.ActiveScene()) from.activeScene = &scene->Name();
  for (const auto& root : engine.Survivors().Roots()) Visit(*root, from);
  if (Scene* scene = engine.ActiveScene()) {
    for (const auto& root : scene->Roots()) Visit(*root, from);
  }
  LiftModalCanvases();
  return out_;
}

const std::vector<ResolvedRect>& LayoutResolver::Resolve(SceneObject& root, const Rect& screen) {
  out_.clear();
  covers_.clear();
  Inherited from;
  from.screen = screen;
  from.parentLocal = screen;
  from.underCanvas = root.Get<LayoutRect>() != nullptr;
  Visit(root, from);
  return out_;
}

namespace {

// What a direct child of a canvas resolves in: the whole screen along an axis it stretches on,
// the safe area along an axis it is pinned on.
Rect CanvasChildParent(const LayoutRect& layout, const Rect& screen) {
  const Rect safe = SafeArea(screen.w, screen.h);
  Rect r = screen;
  if (layout.anchorMin.x == layout.anchorMax.x) {
    r.x = screen.x + safe.x;
    r.w = safe.w;
  }
  return r;
}

// A canvas limited to some scenes is off on the others.
bool ShownHere(const SceneObject& o, const std::string* activeScene) {
  const ShownInScenes* only = o.Get<ShownInScenes>();
  if (!only || only->scenes.empty()) return true;
  if (!activeScene) return false;
  return std::find(only->scenes.begin(), only->scenes.end(), *activeScene) != only->scenes.end();
}

}  // namespace

// `from.parentLocal` is the rectangle children resolve in, in the parent's own (unscaled) space;
// `from.scale` and `from.offset` map that space onto the reference canvas:
// canvas = offset + scale * local.
void LayoutResolver::Visit(SceneObject& o, const Inherited& from) {
  if (o.IsDestroyed()) return;
  const Canvas* canvas = from.underCanvas ? nullptr : o.Get<Canvas>();
  if (!from.underCanvas && !canvas) {
    // The world: nothing here is laid out, but a canvas may lie further down.
    for (const auto& child : o.Children()) Visit(*child, from);
    return;
  }
  const LayoutRect* layout = o.Get<LayoutRect>();
  Inherited next = from;
  next.underCanvas = true;
  Rect local = from.parentLocal;
  // An object without a rectangle passes its canvas's rule on to its children.
  if (canvas || layout) next.canvasChild = canvas != nullptr;
  if (canvas) {
    // A canvas covers the reference canvas, whatever lies above it in the world.
    local = from.screen;
    next.scale = {1.0f, 1.0f};
    next.offset = {0.0f, 0.0f};
    next.depth = 0;
    next.alpha = 1.0f;
    next.canvasEnabled = canvas->Enabled() && ShownHere(o, from.activeScene);
  } else if (layout) {
    const Rect parent =
        from.canvasChild ? CanvasChildParent(*layout, from.parentLocal) : from.parentLocal;
    local = layout->ResolveIn(parent);
    Vec2 own{o.LocalScale().x, o.LocalScale().y};
    Vec2 p = layout->PivotPointIn(parent);
    next.scale = from.scale * own;
    next.offset = from.offset + from.scale * p * (Vec2(1.0f, 1.0f) - own);
  }
  if (const CanvasGroup* group = o.Get<CanvasGroup>(); group && group->Enabled()) {
    next.alpha *= group->alpha;
  }
  const size_t start = out_.size();
  const size_t coversBefore = covers_.size();
  if (canvas || layout) {
    ResolvedRect r;
    r.object = &o;
    r.layout = layout;
    r.look = o.Get<Look>();
    Vec2 a = next.offset + next.scale * Vec2(local.x, local.y);
    Vec2 b = next.offset + next.scale * Vec2(local.Right(), local.Top());
    r.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    r.depth = canvas ? 0 : from.depth;
    r.active = o.IsActive();
    r.isCanvas = canvas != nullptr;
    r.alpha = next.alpha;
    r.canvasEnabled = next.canvasEnabled;
    r.canvas = from.screen;
    out_.push_back(r);
    next.depth = r.depth + 1;
  }
  next.parentLocal = local;
  if (const ScrollView* view = o.Get<ScrollView>()) {
    // The content follows the scrollbar: a drag of d pixels moves the value by d / pixelsPerValue.
    if (const Scrollbar* bar = view->scrollbar.get()) {
      next.parentLocal.x -= bar->Value() * view->pixelsPerValue;
    }
  }
  for (const auto& child : o.Children()) Visit(*child, next);
  if (canvas) {
    LiftCovers(start, coversBefore);
  } else if (const Look* look = o.Get<Look>(); look && look->coversCanvas && next.underCanvas) {
    // Covers inside this one move with it.
    covers_.resize(coversBefore);
    covers_.push_back({start, out_.size()});
  }
}

void LayoutResolver::LiftCovers(size_t canvasStart, size_t coversFrom) {
  // Each covering subtree is a run of rectangles; the runs are in tree order and do not overlap
  // (a cover inside a cover moves with its outer one). Rotating a run to the end shifts the later
  // runs left by its length.
  size_t shift = 0;
  for (size_t i = coversFrom; i < covers_.size(); ++i) {
    const Span s = covers_[i];
    if (s.begin < canvasStart) continue;
    const size_t begin = s.begin - shift, end = s.end - shift;
    std::rotate(out_.begin() + static_cast<std::ptrdiff_t>(begin),
                out_.begin() + static_cast<std::ptrdiff_t>(end), out_.end());
    shift += end - begin;
  }
  covers_.resize(coversFrom);
}

namespace {

bool ShownModal(const ResolvedRect& r) {
  return r.active && r.canvasEnabled && !r.isCanvas && r.look && r.look->Enabled() &&
         r.look->backdrop;
}

}  // namespace

void LayoutResolver::LiftModalCanvases() {
  // A canvas's run is its canvas entry and what follows up to the next canvas entry. Each modal
  // run is rotated to the very end, after the ones lifted before it (tree order among them);
  // `limit` is where the lifted runs begin.
  size_t limit = out_.size();
  size_t begin = 0;
  while (begin < limit) {
    size_t end = begin + 1;
    while (end < limit && !out_[end].isCanvas) ++end;
    bool modal = false;
    for (size_t i = begin; i < end && !modal; ++i) modal = ShownModal(out_[i]);
    if (!modal) {
      begin = end;
      continue;
    }
    std::rotate(out_.begin() + static_cast<std::ptrdiff_t>(begin),
                out_.begin() + static_cast<std::ptrdiff_t>(end), out_.end());
    limit -= end - begin;
  }
}

}  // namespace engine
