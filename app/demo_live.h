#pragma once
// `swordplay demo --live`: the ten levels played in the live world by the bot (LevelBot), from a
// fresh data folder, narrated as the scripted demo is.

#include <ostream>

namespace app {

class DemoDriver;

// The steps of the scripted demo that the live one shares: the first moments of a level (the
// story panel closed), and the results of a won level with the way on to the next.
struct DemoLevelSteps {
  bool (*begin)(DemoDriver&, int level, bool again);
  bool (*finish)(DemoDriver&, int level);
};

// Plays levels 1 to 10, starting in level 1 just loaded. Tells, for each level, how each enemy
// fell, the hits taken, any fall or defeat (the level is then replayed), and its seconds of play.
bool PlayLiveLevels(DemoDriver& d, const DemoLevelSteps& steps);

}  // namespace app
