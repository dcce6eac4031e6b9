#pragma once
// The game's only way to its stored progress and settings: one getter and one setter per key, no
// caching and no defaults of its own. A key never written reads as 0 (0.0 for "Volume").

namespace game {

class _PlayerPrefs {
 public:
  _PlayerPrefs() = delete;

  // "Level": highest unlocked level, 1-based.
  static void SetLevelNumber(int value);
  static int GetLevelNumber();
  // "levelConditions": the level being played or about to be played.
  static void SetCurrentLevelNumber(int value);
  static int GetCurrentLevelNumber();
  // "Coins": coins earned over all runs.
  static void SetCoins(int value);
  static int GetCoins();
  // "Policy": 1 once the privacy notice was accepted.
  static void SetPolicy(int value);
  static int GetPolicy();
  // "Rate": 1 once the player followed a rate-us link.
  static void SetRateUs(int value);
  static int GetRateUs();
  // Switches, 2 = on, 1 = off, 0 = never set.
  static void SetVibration(int value);
  static int GetVibration();
  static void SetSound(int value);
  static int GetSound();
  static void SetMusic(int value);
  static int GetMusic();
  // "Area": highest unlocked area; "AreaConditions": the current area.
  static void SetAreaNumber(int value);
  static int GetAreaNumber();
  static void SetCurrentAreaNumber(int value);
  static int GetCurrentAreaNumber();
  // "Tutorial": 1 once the training level's opening hint was shown.
  static void SetTutorial(int value);
  static int GetTutorial();
  // "Volume": music volume 0..1, written by the music switch.
  static void SetMusicVolume(float value);
  static float GetMusicVolume();
};

}  // namespace game
