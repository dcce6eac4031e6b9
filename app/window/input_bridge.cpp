#include "app/window/input_bridge.h"

#include <cmath>

#include "engine/engine.h"

namespace app::window {

void InputBridge::Finger::Fold(Action kind, engine::Vec2 at) {
  if (kind == Action::Move && count > 0 && events[count - 1].kind == Action::Move) {
    events[count - 1].at = at;  // only the latest position matters
    return;
  }
  if (kind == Action::Down) {
    // A new press: an earlier press since the last handover, and what followed it, is over.
    for (std::size_t i = 0; i < count; ++i) {
      if (events[i].kind == Action::Down) {
        count = i;
        break;
      }
    }
  }
  // The rules above keep a finger within kMostEvents (a release only follows a press or a finger
  // held from before); should that ever fail, the latest event replaces the one before it.
  if (count == events.size()) --count;
  events[count++] = {kind, at};
}

std::size_t InputBridge::Pending(int f) const {
  return f >= 0 && f < kFingers ? fingers_[static_cast<std::size_t>(f)].count : 0;
}

InputBridge::Finger* InputBridge::TouchFinger(SDL_FingerID id) {
  for (Finger& f : fingers_) {
    if (f.touch && f.id == id) return &f;
  }
  return nullptr;
}

InputBridge::Finger* InputBridge::FreeFinger() {
  for (Finger& f : fingers_) {
    if (!f.touch && !f.mouse) return &f;
  }
  return nullptr;
}

void InputBridge::Key(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const char* name = SDL_GetKeyName(key.keysym.sym);
  if (!name || !*name) return;
  const bool down = key.type == SDL_KEYDOWN;
  if (keyEvents_ >= kMostKeyEvents) {
    // A flood: no more presses this step, but every key still comes up, once.
    if (down) return;
    for (const std::string& late : lateReleases_) {
      if (late == name) return;
    }
    lateReleases_.emplace_back(name);
  }
  ++keyEvents_;
  keys_.Queue(down ? KeyFold::Event::Down : KeyFold::Event::Up, name);
}

void InputBridge::Handle(const SDL_Event& e, const engine::LayoutSpace& box,
                         engine::Vec2 pixelsPerPoint) {
  auto mouseAt = [&](int x, int y) {
    return box.ToReference(engine::Vec2(static_cast<float>(x) * pixelsPerPoint.x,
                                        static_cast<float>(y) * pixelsPerPoint.y));
  };
  // Touches come normalised to the window, 0 .. 1 each way.
  auto touchAt = [&](float x, float y) {
    return box.ToReference(engine::Vec2(x * static_cast<float>(box.windowWidth),
                                        y * static_cast<float>(box.windowHeight)));
  };
  auto touchUsable = [](const SDL_TouchFingerEvent& t) {
    return std::isfinite(t.x) && std::isfinite(t.y);
  };
  Finger& mouse = fingers_[engine::InputState::kPrimary];
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (mouse.mouse || mouse.touch) return;  // a touch holds finger 0
      mouse.mouse = true;
      mouse.Fold(Action::Down, mouseAt(e.button.x, e.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse.mouse) return;
      mouse.Fold(Action::Move, mouseAt(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (!mouse.mouse) return;
      mouse.mouse = false;
      mouse.Fold(Action::Up, mouseAt(e.button.x, e.button.y));
      return;
    case SDL_FINGERDOWN: {
      if (!touchUsable(e.tfinger) || TouchFinger(e.tfinger.fingerId)) return;
      Finger* f = FreeFinger();
      if (!f) return;  // more touches than fingers: this one is left out
      f->touch = true;
      f->id = e.tfinger.fingerId;
      f->Fold(Action::Down, touchAt(e.tfinger.x, e.tfinger.y));
      return;
    }
    case SDL_FINGERMOTION:
      if (!touchUsable(e.tfinger)) return;
      if (Finger* f = TouchFinger(e.tfinger.fingerId)) {
        f->Fold(Action::Move, touchAt(e.tfinger.x, e.tfinger.y));
      }
      return;
    case SDL_FINGERUP:
      if (Finger* f = TouchFinger(e.tfinger.fingerId)) {
        f->touch = false;
        // The engine lifts a finger where it last was; the release's own place is not needed.
        f->Fold(Action::Up, engine::Vec2(0.0f));
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key);
      return;
    default:
      return;
  }
}

void InputBridge::Flush(engine::Engine& engine) {
  engine::InputState& input = engine.Input();
  for (int i = 0; i < kFingers; ++i) {
    Finger& f = fingers_[static_cast<std::size_t>(i)];
    // The engine takes one event of a finger a step: new ones wait until it has the last.
    if (f.count == 0 || input.Queued(i) != 0) continue;
    for (std::size_t k = 0; k < f.count; ++k)
      input.QueueFinger(i, f.events[k].kind, f.events[k].at);
    f.count = 0;
  }
  keys_.Flush(input);
  keyEvents_ = 0;
  lateReleases_.clear();
}

}  // namespace app::window
