#pragma once
// UI widgets. Where they lie on the screen and how they look is layout (engine/layout.h); which one
// a touch reaches is touch routing (engine/touch_routing.h). `tap` in the scenario runner reaches a
// button by name, whatever lies above it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class Behaviour;
class Camera;

// What a click runs: a published operation of a behaviour (with an optional argument), or a plain
// function.
struct Listener {
  Ref<Behaviour> target;
  std::string operation;
  std::optional<int> intArg;
  Ref<SceneObject> objectArg;
  std::function<void()> fn;

  static Listener Bound(Behaviour& b, std::string op, std::optional<int> arg = std::nullopt);
  static Listener Function(std::function<void()> f);
  void Invoke() const;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

class Image : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  // Touches that land on the image's layout rectangle stop here (see touch routing), unless a
  // canvas group above it lets them through.
  bool raycastTarget = true;
  float FillAmount() const { return fill_; }
  // Clamped to 0..1; not-a-number is ignored.
  void SetFillAmount(float f);
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

 private:
  float fill_ = 1.0f;
};

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

class Text : public Component {
 public:
  std::string text;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Listener> onClick;
  // A held control's listeners, run by touch routing: when a finger goes down on the button, and
  // when that finger comes up (or the button can no longer be pressed).
  std::vector<Listener> onDown;
  std::vector<Listener> onUp;
  // The back key presses this button while a touch could reach it (see touch routing).
  bool backKey = false;

  void AddListener(Listener l) { onClick.push_back(std::move(l)); }
  // A tap: runs the listeners in order when the button is enabled, interactable and active.
  // Returns false when the tap was ignored.
  bool Click();
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

class Canvas : public Component {
 public:
  Ref<Camera> renderCamera;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool blocksInput = true;
  bool interactable = true;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

class Scrollbar : public Component {
 public:
  float Value() const { return value_; }
  // Clamped to 0..1; not-a-number is ignored.
  void SetValue(float v);
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

 private:
  float value_ = 0.0f;
};

// Stand-in for a horizontal scroll view: while the primary pointer is held, a move of dx pixels
// moves the scrollbar by -dx / pixelsPerValue, clamped to 0..1 (applied in the input step).
class ScrollView : public Component {
 public:
  Ref<Scrollbar> scrollbar;
  float pixelsPerValue = 800.0f;
  bool Dragging() const { return dragging_; }
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

  // Engine use: one input step.
  void ApplyPointer(bool held, bool pressedThisFrame, Vec2 position);

 protected:
  void OnAttached() override;
  void OnDetached() override;

 private:
  bool dragging_ = false;
  Vec2 last_{0.0f};
};

}  // namespace engine
