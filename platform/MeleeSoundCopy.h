#pragma once
// Sits on a copy of an audio template of the melee controller: the copy removes itself once its
// clip has ended (or never started). While the global audio pause holds the clip, the copy still
// goes once the clip's length of real time has passed, so copies never pile up when sound effects
// are switched off.

#include <memory>

#include "engine/behaviour.h"

namespace platform {

class MeleeSoundCopy : public engine::Behaviour {
 public:
  // The real time at which the copy goes at the latest.
  void RemoveAt(double realTime) { removeAt_ = realTime; }
  void OnFrame() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  double removeAt_ = 0;
};

}  // namespace platform
