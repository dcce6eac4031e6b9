#include "app/audio/clip_sounds.h"

#include <array>

namespace app::audio {

namespace {

using enum Recipe;
constexpr Placement kUi = Placement::Centred;
constexpr Placement kWorld = Placement::World;

// Music and melodies keep their pitch; a melody that wobbled would sound out of tune.
constexpr std::array<ClipTableEntry, 30> kTable = {{
    // Buttons of every screen.
    {".click", {ButtonClick, kUi, 0.35f, true}},
    {".tap", {ButtonClick, kUi, 0.3f, true}},
    // Going into battle: the sword comes out.
    {".battle", {SwordDraw, kUi, 0.5f, true}},
    // Music: the menus' theme, the level's ambience, the arena's fight loop.
    {"AudioSource", {MenuTheme, kUi, 0.4f, false}},
    {"SoundController.GameplaySound", {LevelAmbience, kUi, 0.45f, false}},
    {"SoundController.arenaClips[1]", {ArenaBattle, kUi, 0.45f, false}},
    // The arena's one-shot at entry and exit: its gate swings.
    {"SoundController.arenaClips[0]", {GateOpen, kUi, 0.6f, true}},
    // The sound board's effects (heard wherever the camera is).
    {"SoundController.playerHit", {PlayerHurt, kUi, 0.6f, true}},
    {"SoundController.enemyHit", {EnemyGrunt, kUi, 0.5f, true}},
    {"SoundController.enemyDeadClips[0]", {EnemyRoar, kUi, 0.65f, true}},
    {"SoundController.enemyDeadClips[1]", {EnemyRoarLow, kUi, 0.65f, true}},
    {"SoundController.playerDead", {Death, kUi, 0.7f, true}},
    {"SoundController.levelWin", {WinTune, kUi, 0.6f, false}},
    {"SoundController.levelFail", {FailSting, kUi, 0.6f, false}},
    {"SoundController.equipedClips[0]", {SwordSheathe, kUi, 0.45f, true}},
    {"SoundController.equipedClips[1]", {SwordDraw, kUi, 0.45f, true}},
    // Blows in the world, heard from where they land.
    {"MeleeController.hitEffects[0]", {FleshHit, kWorld, 0.8f, true}},
    {"MeleeController.hitEffects[1]", {FleshHit, kWorld, 0.8f, true}},
    {"MeleeController.recoilSounds[0]", {BlockedBlow, kWorld, 0.7f, true}},
    {"MeleeController.defenceSounds[0]", {BladeClash, kWorld, 0.7f, true}},
    // An enemy's sword cutting the air as it attacks.
    {"EnemySoundHandler.clips[0]", {SwingStrong, kWorld, 0.7f, true}},
    // The engine's own test scenes.
    {"TestMenu.tracks[0]", {MenuTheme, kUi, 0.4f, false}},
    {"TestMenu.tracks[1]", {LevelAmbience, kUi, 0.4f, false}},
    // Sounds the front-end plays from what the live world does (no clip of the scenes).
    {"world.step.grass", {StepGrass, kWorld, 0.3f, true}},
    {"world.step.stone", {StepStone, kWorld, 0.3f, true}},
    {"world.gallop", {Gallop, kWorld, 0.45f, true}},
    {"world.swing.weak", {SwingWeak, kWorld, 0.5f, true}},
    {"world.swing.strong", {SwingStrong, kWorld, 0.6f, true}},
    {"world.gate", {GateOpen, kWorld, 0.7f, true}},
    {"world.key", {KeyPickup, kWorld, 0.6f, false}},
}};

constexpr ClipSound kUnknown{NeutralClick, kUi, 0.15f, false};

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

const ClipTableEntry* Find(std::string_view clipName) {
  const ClipTableEntry* best = nullptr;
  for (const ClipTableEntry& e : kTable) {
    if (e.name == clipName) return &e;
    if (e.name.starts_with('.') && EndsWith(clipName, e.name) &&
        (!best || e.name.size() > best->name.size())) {
      best = &e;
    }
  }
  return best;
}

}  // namespace

ClipSound SoundForClip(std::string_view clipName) {
  const ClipTableEntry* e = Find(clipName);
  return e ? e->sound : kUnknown;
}

std::span<const ClipTableEntry> ClipTable() { return kTable; }

bool HasEntry(std::string_view clipName) { return Find(clipName) != nullptr; }

}  // namespace app::audio
