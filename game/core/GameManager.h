#pragma once
// The one state object that lives across scene loads for the whole run: the settings copies, the
// outcome flags and tally of the level in progress, per-level scripting flags, the rating-prompt
// counter and the countdown budget. Nothing here is stored; a new run starts from these values.
// The instance belongs to the running engine (an engine service): made on first use and gone
// with the engine, so the next engine's run starts fresh and no test resets it by hand.

namespace game {

class GameManager {
 public:
  // The running engine's instance, created with the initial values on first use. Needs a
  // running engine (a programming error otherwise).
  static GameManager& Instance();

  bool gameover = false;
  bool win = false;
  float timeCounter = 60.0f;
  int CountForRateUs = 0;
  bool isVibrate = true;
  bool isSound = true;
  bool isMusic = true;
  int Mode = 1;
  int Area = 1;
  int Enemy = 0;
  int TotalTargets = 0;
  bool isDrag = false;
  bool isMount = false;
  bool KeyCollected = false;
};

}  // namespace game
