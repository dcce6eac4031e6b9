#include "game/menus/Replay.h"

#include "engine/engine.h"

namespace game {

void Replay::Publish(engine::Operations& ops) { ops.Add("BtnReplay", &Replay::BtnReplay); }

void Replay::BtnReplay() {
  engine::Time::SetScale(1);  // the screen may have been paused
  int index = engine::Scenes::ActiveIndex();
  if (index >= 0) engine::Scenes::Load(index);
}

}  // namespace game
