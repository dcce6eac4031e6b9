#include "app/window/input_bridge.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace app::window {

using Action = engine::InputState::PointerAction;

engine::Vec2 InputBridge::PadVector(const engine::Rect& pad, engine::Vec2 point) {
  if (!(pad.w > 0) || !(pad.h > 0)) return engine::Vec2(0.0f);
  engine::Vec2 v = (point - pad.Center()) / (engine::Vec2(pad.w, pad.h) * 0.5f);
  float len = glm::length(v);
  if (len > 1.0f) v /= len;
  return v;
}

void InputBridge::Handle(const SDL_Event& e, const engine::LayoutSpace& box,
                         engine::Vec2 pixelsPerPoint,
                         const std::vector<engine::ResolvedRect>& layout) {
  auto at = [&](int x, int y) {
    return box.ToReference(engine::Vec2(static_cast<float>(x) * pixelsPerPoint.x,
                                        static_cast<float>(y) * pixelsPerPoint.y));
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT || buttonDown_) return;
      buttonDown_ = true;
      engine::Vec2 p = at(e.button.x, e.button.y);
      pointer_.push_back({Action::Down, p});
      for (const engine::ResolvedRect& r : layout) {
        if (r.active && r.object && !movePad_.empty() && r.object->Name() == movePad_ &&
            r.rect.Contains(p)) {
          padDrag_ = true;
          pad_ = r.rect;
          engine::Vec2 v = PadVector(pad_, p);
          if (move_) move_(v.x, v.y);
        }
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      if (!buttonDown_) return;
      engine::Vec2 p = at(e.motion.x, e.motion.y);
      if (!pointer_.empty() && pointer_.back().kind == Action::Move) {
        pointer_.back().at = p;
      } else {
        pointer_.push_back({Action::Move, p});
      }
      if (padDrag_ && move_) {
        engine::Vec2 v = PadVector(pad_, p);
        move_(v.x, v.y);
      }
      return;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || !buttonDown_) return;
      buttonDown_ = false;
      pointer_.push_back({Action::Up, at(e.button.x, e.button.y)});
      if (padDrag_ && move_) move_(0.0f, 0.0f);
      padDrag_ = false;
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      if (!name || !*name) return;
      keys_.Queue(e.type == SDL_KEYDOWN ? KeyFold::Event::Down : KeyFold::Event::Up, name);
      return;
    }
    default:
      return;
  }
}

void InputBridge::Flush(engine::Engine& engine) {
  engine::InputState& input = engine.Input();
  for (const Pointer& p : pointer_) input.QueuePointer(p.kind, p.at);
  pointer_.clear();
  keys_.Flush(input);
}

}  // namespace app::window
