/*
 * Maps each saved value to a fixed text key in the engine's preference store, which is fetched
 * through the current engine on every call. Integers pass through the file-local helpers, while
 * the music volume goes to the store directly as a float. Values are handed on unchecked, so
 * keeping them in range is up to the callers.
 */
#include "game/core/_PlayerPrefs.h"

#include "engine/engine.h"
#include "engine/preference_store.h"

namespace game {

namespace {
engine::PreferenceStore& Store() { return engine::Engine::Current().Prefs(); }
void SetInt(const char* key, int v) { Store().SetInt(key, v); }
int GetInt(const char* key) { return Store().GetInt(key); }
}  // namespace

void _PlayerPrefs::SetLevelNumber(int v) { SetInt("Level", v); }
int _PlayerPrefs::GetLevelNumber() { return GetInt("Level"); }
// The key does not follow the method's name, and "Level" above is a separate value. Changing a
// key's text would orphan what players have saved under it, and the getter would then read 0.
void _PlayerPrefs::SetCurrentLevelNumber(int v) { SetInt("levelConditions", v); }
int _PlayerPrefs::GetCurrentLevelNumber() { return GetInt("levelConditions"); }
void _PlayerPrefs::SetCoins(int v) { SetInt("Coins", v); }
int _PlayerPrefs::GetCoins() { return GetInt("Coins"); }
void _PlayerPrefs::SetPolicy(int v) { SetInt("Policy", v); }
int _PlayerPrefs::GetPolicy() { return GetInt("Policy"); }
void _PlayerPrefs::SetRateUs(int v) { SetInt("Rate", v); }
int _PlayerPrefs::GetRateUs() { return GetInt("Rate"); }
void _PlayerPrefs::SetVibration(int v) { SetInt("Vibration", v); }
int _PlayerPrefs::GetVibration() { return GetInt("Vibration"); }
void _PlayerPrefs::SetSound(int v) { SetInt("Sound", v); }
int _PlayerPrefs::GetSound() { return GetInt("Sound"); }
void _PlayerPrefs::SetMusic(int v) { SetInt("Music", v); }
int _PlayerPrefs::GetMusic() { return GetInt("Music"); }
void _PlayerPrefs::SetAreaNumber(int v) { SetInt("Area", v); }
int _PlayerPrefs::GetAreaNumber() { return GetInt("Area"); }
void _PlayerPrefs::SetCurrentAreaNumber(int v) { SetInt("AreaConditions", v); }
int _PlayerPrefs::GetCurrentAreaNumber() { return GetInt("AreaConditions"); }
void _PlayerPrefs::SetTutorial(int v) { SetInt("Tutorial", v); }
int _PlayerPrefs::GetTutorial() { return GetInt("Tutorial"); }
// Bypasses SetInt, whose int parameter would cut a volume of 0.5 down to 0.
void _PlayerPrefs::SetMusicVolume(float v) { Store().SetFloat("Volume", v); }
float _PlayerPrefs::GetMusicVolume() { return Store().GetFloat("Volume"); }

}  // namespace game
