/*
 * Keeps one move vector in the engine's services and mixes it with the held direction keys on each
 * read. Current() works on a copy from Get(), so keys never alter what Set() stored.
 */
#include "platform/MoveInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/services.h"

namespace platform {

namespace {
// What Set() left, kept by the running engine.
struct SetMove {
  engine::Vec2 value{0.0f};
};

// The finite test comes first because std::clamp lets NaN through; an infinity also becomes 0.
float Component(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

// Named once: the input looks keys up by name every frame.
const std::string kForward = "W";
const std::string kLeft = "A";
const std::string kBack = "S";
const std::string kRight = "D";
}  // namespace

void MoveInput::Set(engine::Vec2 move) {
  engine::Services::Current().Get<SetMove>().value =
      engine::Vec2(Component(move.x), Component(move.y));
}

engine::Vec2 MoveInput::Get() {
  engine::Services* services = engine::Services::Running();
  const SetMove* s = services ? services->Find<SetMove>() : nullptr;
  return s ? s->value : engine::Vec2(0.0f);
}

engine::Vec2 MoveInput::Current() {
  engine::Vec2 move = Get();
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
    const engine::InputState& input = e->Input();
    if (input.KeyHeld(kForward)) move.y += 1.0f;
    if (input.KeyHeld(kBack)) move.y -= 1.0f;
    if (input.KeyHeld(kRight)) move.x += 1.0f;
    if (input.KeyHeld(kLeft)) move.x -= 1.0f;
  }
  // Shorter vectors keep their length, so a half push stays slow; W with D gives (1, 1), cut to
  // about (0.71, 0.71).
  float length = std::sqrt(move.x * move.x + move.y * move.y);
  if (length > 1.0f) move /= length;
  return move;
}

}  // namespace platform
