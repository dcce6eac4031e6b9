#pragma once
// Shows an on/off switch's state on its button: the caption ("Sound: On") and the icon follow the
// stored value of the switch's key at every frame, so the screen always says what is stored. It
// only draws: the menu's handlers keep the state.

#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/layout.h"

namespace game {

class SwitchLook : public engine::Behaviour {
 public:
  // Designer-set.
  std::string key;   // the stored key: 1 is off, anything else (2, or 0 before the menu sets it) on
  std::string name;  // the caption's first word
  engine::Icon onIcon = engine::Icon::kNone;
  engine::Icon offIcon = engine::Icon::kNone;

  void OnEnabled() override { Show(); }
  void OnFrame() override { Show(); }

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void Show();
  // Both captions made once, so a frame only picks one (no allocation once warm).
  std::string onCaption_, offCaption_;
};

}  // namespace game
