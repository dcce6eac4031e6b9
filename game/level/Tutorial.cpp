/*
 * Runs the hint as a chain of tween callbacks: OnFrame shows the overlay and grows the hints,
 * ScaleZero shrinks them, and Ready hides the overlay. The stored tutorial flag lets the chain
 * start only once.
 */
#include "game/level/Tutorial.h"

#include "engine/tween.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

namespace {
constexpr int kLevel = 1;
constexpr double kGrowDelay = 1.0;
constexpr double kShrinkDelay = 10.0;
constexpr double kScaleSeconds = 0.5;

engine::SceneObject* Overlay() {
  GamePlayScript* gameplay = GamePlayScript::Static.get();
  return gameplay ? gameplay->zeroAlpha.get() : nullptr;
}
}  // namespace

bool Tutorial::HasHint() const {
  for (const auto& tag : tags) {
    if (tag) return true;
  }
  return false;
}

void Tutorial::OnFrame() {
  if (_PlayerPrefs::GetCurrentLevelNumber() != kLevel || _PlayerPrefs::GetTutorial() != 0) return;
  // Without a hint object no tween would ever release the overlay: show none at all, but count
  // the hint as shown.
  if (HasHint()) {
    if (engine::SceneObject* overlay = Overlay()) overlay->Show();
    // The callbacks hold a Ref and look it up when they fire, so a tween that outlives this
    // component does nothing.
    engine::Ref<Tutorial> self(*this);
    for (const auto& tag : tags) {
      if (!tag) continue;
      engine::Tweens::ScaleXY(*tag, engine::Vec2(1.0f, 1.0f), kScaleSeconds)
          ->SetDelay(kGrowDelay)
          .OnComplete([self] {
            if (Tutorial* t = self.get()) t->ScaleZero();
          });
    }
  }
  // Written in the same frame the tweens start; otherwise the next OnFrame would start them again.
  _PlayerPrefs::SetTutorial(1);
}

void Tutorial::ScaleZero() {
  engine::Ref<Tutorial> self(*this);
  for (const auto& tag : tags) {
    if (!tag) continue;
    // The delay counts from the end of the growth: 1 + 0.5 + 10 + 0.5 puts the overlay's release
    // about 12 seconds after the start.
    engine::Tweens::ScaleXY(*tag, engine::Vec2(0.0f, 0.0f), kScaleSeconds)
        ->SetDelay(kShrinkDelay)
        .OnComplete([self] {
          if (Tutorial* t = self.get()) t->Ready();
        });
  }
}

void Tutorial::Ready() {
  if (engine::SceneObject* overlay = Overlay()) overlay->Hide();
}

}  // namespace game
