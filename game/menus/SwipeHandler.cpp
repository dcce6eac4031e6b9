#include "game/menus/SwipeHandler.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "game/menus/AreaHandler.h"

namespace game {

namespace {

constexpr float kEase = 0.1f;  // share of the remaining gap closed each frame
constexpr float kSelectedScale = 1.0f;
constexpr float kOtherScale = 0.8f;

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

void ScaleTowards(engine::SceneObject& card, float target) {
  engine::Vec3 s = card.LocalScale();
  card.SetLocalScale(engine::Vec3(Lerp(s.x, target, kEase), Lerp(s.y, target, kEase), 0.0f));
}

}  // namespace

// The open interval around the card's snap position: a position on a boundary is in no zone.
bool SwipeHandler::InZone(size_t i, float step) const {
  return scroll_pos > pos[i] - step / 2 && scroll_pos < pos[i] + step / 2;
}

void SwipeHandler::OnFrame() {
  engine::SceneObject& row = Object();
  size_t n = row.ChildCount();
  engine::SceneObject* barObject = scrollbar.get();
  engine::Scrollbar* bar = barObject ? barObject->Get<engine::Scrollbar>() : nullptr;
  if (n < 2 || !bar) return;  // a carousel needs a scrollbar and two cards

  // 1. The snap positions; resize keeps the memory once the row has been seen.
  float step = 1.0f / static_cast<float>(n - 1);
  pos.resize(n);
  for (size_t i = 0; i < n; ++i) pos[i] = step * static_cast<float>(i);

  // 2. Follow the finger, or glide towards the card whose zone holds the last held position.
  if (engine::Input::PointerHeld()) {
    scroll_pos = bar->Value();
  } else {
    for (size_t i = 0; i < n; ++i) {
      if (InZone(i, step)) bar->SetValue(Lerp(bar->Value(), pos[i], kEase));
    }
  }

  // 3. The centred card grows and names the area; the others shrink.
  GameManager& state = GameManager::Instance();
  for (size_t i = 0; i < n; ++i) {
    if (!InZone(i, step)) continue;
    engine::SceneObject& card = *row.Child(i);
    ScaleTowards(card, kSelectedScale);
    if (auto* handler = card.Get<AreaHandler>()) state.Area = handler->num;
    // Every outline goes off and the centred area's comes on; the lit one is left alone rather
    // than switched off and on again each frame.
    for (size_t k = 0; k < outlines.size(); ++k) {
      if (engine::SceneObject* o = outlines[k].get()) {
        o->SetShown(static_cast<int>(k) == state.Area - 1);
      }
    }
    for (size_t j = 0; j < n; ++j) {
      if (j != i) ScaleTowards(*row.Child(j), kOtherScale);
    }
  }
}

}  // namespace game
