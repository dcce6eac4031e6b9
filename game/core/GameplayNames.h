#pragma once
// The meanings of the gameplay scene that the builders, the game code, the program (its hooks,
// the bot, the demos) and the tests share, in one place next to the scene names
// (game/core/SceneNames.h): how many levels there are, the objects found by name, and which popup
// of GamePlayScript's list is which.

#include <cstddef>
#include <string>

namespace game {

// Levels 1 .. kLevelCount; the last one ends the game.
inline constexpr int kLevelCount = 10;

// The player, made by the gameplay builder and found by name by the world's hooks and the bot.
inline constexpr char kPlayerObjectName[] = "Game_Controller.player";
// Level 6's key: the template the builder makes and the game copies, found by name.
inline constexpr char kKeyObjectName[] = "L6Script.key";

// GamePlayScript's popups, by their place in its list; popup i is the object
// "GamePlayScript.popups[i]".
inline constexpr char kPopupsField[] = "GamePlayScript.popups";
enum class Popup : std::size_t {
  Pause = 0,
  FailDeath = 1,
  FailFall = 2,
  Win = 3,
  LastWin = 4,
  RateUs = 5,
  ContinueOffer = 6,
  NoVideo = 7,
  HealthOffer = 8,
};
inline constexpr std::size_t kPopupCount = 9;

inline constexpr std::size_t PopupIndex(Popup p) { return static_cast<std::size_t>(p); }
inline std::string PopupObjectName(Popup p) {
  return std::string(kPopupsField) + "[" + std::to_string(PopupIndex(p)) + "]";
}

}  // namespace game
