#pragma once
// What the scene layouts share: finding a built object by name, giving it its rectangle and its
// look in one chained statement, and the palette of the game's screens.
//
// Each scene's layout lives in a file of its own (layout_<scene>.cpp) and runs at the end of the
// scene's builder, once every object exists; no game class reads any of it. A name the scene
// does not hold is skipped, so a layout never breaks a scene; the layout tests check that every
// UI object of every scene has a rectangle.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace scenes {

namespace palette {
inline constexpr engine::Color kPanel{0.12f, 0.14f, 0.19f, 0.97f};
inline constexpr engine::Color kScreen{0.08f, 0.09f, 0.12f, 1.0f};
inline constexpr engine::Color kPrimary{0.95f, 0.55f, 0.15f, 1.0f};
inline constexpr engine::Color kSecondary{0.22f, 0.42f, 0.72f, 1.0f};
inline constexpr engine::Color kAccept{0.25f, 0.65f, 0.32f, 1.0f};
inline constexpr engine::Color kDecline{0.72f, 0.24f, 0.24f, 1.0f};
inline constexpr engine::Color kControl{1.0f, 1.0f, 1.0f, 0.22f};
inline constexpr engine::Color kHint{1.0f, 1.0f, 1.0f, 0.55f};  // a faint word over the world
inline constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr engine::Color kHighlight{1.0f, 0.85f, 0.2f, 1.0f};
inline constexpr engine::Color kLocked{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color kBar{0.3f, 0.8f, 0.35f, 1.0f};
inline constexpr engine::Color kStrip{0.0f, 0.0f, 0.0f, 0.3f};
// Modal panels are opaque; the scene behind them is dimmed by their backdrop.
inline constexpr engine::Color kModalPanel{0.12f, 0.14f, 0.19f, 1.0f};
inline constexpr engine::Color kText{0.92f, 0.93f, 0.96f, 1.0f};
inline constexpr engine::Color kTrack{0.0f, 0.0f, 0.0f, 0.45f};
}  // namespace palette

// A chain of layout settings for one object; on a missing object every call does nothing.
class Dressing {
 public:
  explicit Dressing(engine::SceneObject* object);

  Dressing& At(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
  Dressing& Centered(engine::Vec2 offset, engine::Vec2 size);
  Dressing& Stretch(float inset = 0.0f);
  Dressing& Span(engine::Vec2 min, engine::Vec2 max, float inset = 0.0f);
  // A band along the top (bottom) edge of the parent, `height` pixels high.
  Dressing& TopStrip(float height);
  // The whole parent but the top `height` pixels.
  Dressing& BelowTop(float height);

  Dressing& Fill(engine::Color color);
  Dressing& Caption(std::string text, float height = 28.0f);
  Dressing& Title(std::string text, float height = 36.0f);
  Dressing& Round(float radius);
  Dressing& Frame(float thickness);
  // A modal panel: it dims its canvas behind it and lies above everything else on that canvas,
  // wherever it stands in the tree (a HUD text made after the popups stays under their backdrop).
  Dressing& Modal();
  Dressing& Icon(engine::Icon icon);
  // Its image lets touches through (a caption, a highlight, a lock drawn over a button).
  Dressing& PassThrough();

  engine::SceneObject* Object() const { return object_; }

 private:
  engine::SceneObject* object_;
  engine::LayoutRect* rect_ = nullptr;
  engine::Look* look_ = nullptr;
};

// The first object named `name` in `scene`, tree order, or nullptr.
engine::SceneObject* FindInScene(engine::Scene& scene, std::string_view name);
// Every object named `name` in `scene`, tree order.
void ForEachNamed(engine::Scene& scene, std::string_view name,
                  const std::function<void(engine::SceneObject&)>& fn);

inline Dressing Dress(engine::SceneObject* object) { return Dressing(object); }
inline Dressing Dress(engine::Scene& scene, std::string_view name) {
  return Dressing(FindInScene(scene, name));
}

// A filled button with a caption, the usual one.
Dressing DressButton(engine::Scene& scene, std::string_view name, engine::Color fill,
                     std::string caption);

// The children of `parent` that carry a button, laid out in a row along its bottom edge.
void ButtonRow(engine::SceneObject& parent, engine::Vec2 buttonSize, float gap, float bottom);

// A text object: a rectangle that lets touches through and shows the text in its middle.
Dressing DressText(engine::Scene& scene, std::string_view name, float height = 28.0f);

// A line of words under `parent`: a rectangle that lets touches through and shows `text` at
// `height`, `offsetY` above the parent's centre (width: the parent's, less 40 px each side).
Dressing AddLine(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                 std::string text, float offsetY, float height = 24.0f);
// Lines one under the other, the first `top` above the parent's centre, `pitch` apart.
void AddLines(engine::Scene& scene, engine::SceneObject& parent, const std::string& prefix,
              std::initializer_list<const char*> lines, float top, float height = 24.0f,
              float pitch = 32.0f);

// A loading panel over the whole screen with its bar across the lower middle.
void DressLoading(engine::Scene& scene, std::string_view panel, std::string_view bar);

// The fade overlay and the replay control that the selection screens carry.
void LayOutFadeAndReplay(engine::Scene& scene);

}  // namespace scenes
