#pragma once
// The names of the level objects that the gameplay builder creates and that others find by name
// (the runner's world events among them): enemy k of level L is "Level<L>.Enemy<k>", numbered
// from 1, and level L's arena zone is "Level<L>.Arena".

#include <string>

namespace scenes {

// "Level<L>.Enemy": every enemy name of level L is this followed by its number.
inline std::string EnemyPrefix(int level) { return "Level" + std::to_string(level) + ".Enemy"; }
inline std::string EnemyName(int level, int k) { return EnemyPrefix(level) + std::to_string(k); }
inline std::string ArenaName(int level) { return "Level" + std::to_string(level) + ".Arena"; }

}  // namespace scenes
