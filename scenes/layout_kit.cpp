/*
 * Turns a name into a chain of writes on one object's components. A lookup walks the scene from
 * its roots, and the Dressing built on the result adds a rectangle and a look where they are
 * lacking, then keeps pointers to both. Each setter writes straight into them, so a later call in
 * a chain overrides an earlier one. The helpers further down are such chains with preset values,
 * and some of them also create new child objects for words and frames.
 */
#include "scenes/layout_kit.h"

#include <vector>

namespace scenes {

namespace {

// Tests the object itself before looking below it, so a root can be found by its own name.
engine::SceneObject* FindBelow(engine::SceneObject& o, std::string_view name) {
  return o.Name() == name ? &o : o.FindInChildren(name);
}

// Calls fn on an object before walking its children and goes on below a match, so nested objects
// of the same name are visited too.
void VisitNamed(engine::SceneObject& o, std::string_view name,
                const std::function<void(engine::SceneObject&)>& fn) {
  if (o.Name() == name) fn(o);
  for (const auto& child : o.Children()) VisitNamed(*child, name, fn);
}

// Reusing a component that is already there lets an object be dressed twice, the second pass
// adjusting what the first one set.
template <class T>
T& Ensure(engine::SceneObject& o) {
  if (T* existing = o.Get<T>()) return *existing;
  return o.Add<T>();
}

}  // namespace

// A null object leaves both pointers null, which the setters test. Any other object has both
// components from here on, so callers that have checked Object() use Get without a further test.
Dressing::Dressing(engine::SceneObject* object) : object_(object) {
  if (!object_) return;
  rect_ = &Ensure<engine::LayoutRect>(*object_);
  look_ = &Ensure<engine::Look>(*object_);
}

Dressing& Dressing::At(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
  if (rect_) rect_->At(anchor, offset, size);
  return *this;
}

Dressing& Dressing::Centered(engine::Vec2 offset, engine::Vec2 size) {
  if (rect_) rect_->Centered(offset, size);
  return *this;
}

Dressing& Dressing::Stretch(float inset) {
  if (rect_) rect_->Stretch(inset);
  return *this;
}

Dressing& Dressing::Span(engine::Vec2 min, engine::Vec2 max, float inset) {
  if (rect_) rect_->Span(min, max, inset);
  return *this;
}

Dressing& Dressing::TopStrip(float height) {
  if (!rect_) return *this;
  rect_->anchorMin = {0.0f, 1.0f};
  rect_->anchorMax = {1.0f, 1.0f};
  rect_->pivot = {0.5f, 1.0f};
  rect_->position = {0.0f, 0.0f};
  rect_->size = {0.0f, height};
  return *this;
}

Dressing& Dressing::BelowTop(float height) {
  if (!rect_) return *this;
  rect_->anchorMin = {0.0f, 0.0f};
  rect_->anchorMax = {1.0f, 1.0f};
  rect_->pivot = {0.5f, 0.0f};
  rect_->position = {0.0f, 0.0f};
  // The anchors span the whole parent, so the size is added to the parent's: with 100 on a 720 px
  // parent the height is 620. The pivot on the bottom edge makes the cut fall at the top.
  rect_->size = {0.0f, -height};
  return *this;
}

Dressing& Dressing::Fill(engine::Color color) {
  if (look_) look_->fill = color;
  return *this;
}

Dressing& Dressing::Caption(std::string text, float height) {
  if (look_) look_->Caption(std::move(text), height);
  return *this;
}

Dressing& Dressing::Title(std::string text, float height) {
  if (look_) look_->Title(std::move(text), height);
  return *this;
}

Dressing& Dressing::Round(float radius) {
  if (look_) look_->cornerRadius = radius;
  return *this;
}

Dressing& Dressing::Frame(float thickness) {
  if (look_) look_->frame = thickness;
  return *this;
}

Dressing& Dressing::Modal() {
  if (look_) {
    look_->Modal();
    look_->coversCanvas = true;
  }
  return *this;
}

Dressing& Dressing::Icon(engine::Icon icon) {
  if (look_) look_->icon = icon;
  return *this;
}

Dressing& Dressing::PassThrough() {
  if (object_) {
    // Changes an image that is already there and adds none.
    if (auto* image = object_->Get<engine::Image>()) image->raycastTarget = false;
  }
  return *this;
}

engine::SceneObject* FindInScene(engine::Scene& scene, std::string_view name) {
  for (const auto& root : scene.Roots()) {
    if (engine::SceneObject* found = FindBelow(*root, name)) return found;
  }
  return nullptr;
}

void ForEachNamed(engine::Scene& scene, std::string_view name,
                  const std::function<void(engine::SceneObject&)>& fn) {
  for (const auto& root : scene.Roots()) VisitNamed(*root, name, fn);
}

Dressing DressButton(engine::Scene& scene, std::string_view name, engine::Color fill,
                     std::string caption) {
  Dressing d = Dress(scene, name);
  d.Fill(fill).Caption(std::move(caption), 30.0f).Round(16.0f);
  return d;
}

// Buttons keep the order of the children, and the row is centred as a whole. Three buttons of 210
// with a gap of 24 make a width of 678, so their x values are -234, 0 and 234. Without buttons the
// loop does not run.
void ButtonRow(engine::SceneObject& parent, engine::Vec2 buttonSize, float gap, float bottom) {
  std::vector<engine::SceneObject*> buttons;
  for (const auto& child : parent.Children()) {
    if (child->Get<engine::Button>()) buttons.push_back(child.get());
  }
  const float n = static_cast<float>(buttons.size());
  const float width = n * buttonSize.x + (n - 1.0f) * gap;
  for (size_t i = 0; i < buttons.size(); ++i) {
    float x = -width * 0.5f + buttonSize.x * 0.5f + static_cast<float>(i) * (buttonSize.x + gap);
    Ensure<engine::LayoutRect>(*buttons[i]).At({0.5f, 0.0f}, {x, bottom}, buttonSize);
  }
}

Dressing DressText(engine::Scene& scene, std::string_view name, float height) {
  Dressing d = Dress(scene, name);
  d.Fill(palette::kClear).PassThrough();
  if (engine::SceneObject* o = d.Object()) Ensure<engine::Look>(*o).captionSize = height;
  return d;
}

// Creates a new object on each call, so a second call with the same name adds a second line.
Dressing AddLine(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                 std::string text, float offsetY, float height) {
  engine::SceneObject& o = scene.Create(name, &parent);
  Dressing d(&o);
  d.Span({0.0f, 0.5f}, {1.0f, 0.5f}).Fill(palette::kClear).Caption(std::move(text), height);
  auto* rect = o.Get<engine::LayoutRect>();
  // Set after Span, so that these values are the ones that stand. Both vertical anchors lie at the
  // middle, which makes the size's y the full height of the line.
  rect->position = {0.0f, offsetY};
  rect->size = {-80.0f, height + 8.0f};
  o.Get<engine::Look>()->captionColor = palette::kText;
  return d;
}

void AddLines(engine::Scene& scene, engine::SceneObject& parent, const std::string& prefix,
              std::initializer_list<const char*> lines, float top, float height, float pitch) {
  int i = 0;
  for (const char* line : lines) {
    // Names count from 0, as in "<prefix>.line0". With top 110 and pitch 40, three lines lie at
    // 110, 70 and 30.
    AddLine(scene, parent, prefix + ".line" + std::to_string(i), line,
            top - pitch * static_cast<float>(i), height);
    ++i;
  }
}

void DressLoading(engine::Scene& scene, std::string_view panel, std::string_view bar) {
  Dressing loading = Dress(scene, panel);
  loading.Stretch().Fill(palette::kScreen).Round(0.0f);
  if (loading.Object()) loading.Object()->Get<engine::Look>()->coversCanvas = true;
  Dress(scene, bar).Centered({0.0f, -160.0f}, {800.0f, 32.0f}).Fill(palette::kBar).Round(8.0f);
  engine::SceneObject* o = loading.Object();
  engine::SceneObject* fill = FindInScene(scene, bar);
  // The title and the track need both objects; with only one of them present, that one keeps the
  // dressing it got above.
  if (!o || !fill) return;
  // The words, and a frame round the bar's whole length (the game fills the bar itself).
  engine::SceneObject& title = scene.Create(std::string(panel) + ".title", o);
  Dress(&title)
      .Centered({0.0f, 40.0f}, {800.0f, 70.0f})
      .Fill(palette::kClear)
      .Caption("Loading…", 48.0f);
  engine::SceneObject& track = scene.Create(std::string(panel) + ".track", o);
  // Shares the bar's centre and is 16 px larger each way (816 by 48 against 800 by 32), which
  // leaves 8 px around the bar.
  Dress(&track)
      .Centered({0.0f, -160.0f}, {816.0f, 48.0f})
      .Fill({1.0f, 1.0f, 1.0f, 0.8f})
      .Frame(3.0f)
      .Round(12.0f);
}

void LayOutFadeAndReplay(engine::Scene& scene) {
  DressButton(scene, "Replay.BtnReplay", palette::kSecondary, "Restart")
      .At({1.0f, 1.0f}, {-20.0f, -20.0f}, {170.0f, 70.0f})
      .Caption("Restart", 28.0f);
  // The overlay's image is black and its canvas group sets how dark: a white look keeps it so.
  Dress(scene, "FadeScript.fadeImg").Stretch().Fill({1.0f, 1.0f, 1.0f, 1.0f}).Round(0.0f);
}

}  // namespace scenes
