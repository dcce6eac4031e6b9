#pragma once
// The names the game's scenes are known by, in one place: the scene names and their build indices
// (the order of the build list, scenes/build_list.cpp), and the music object that lives on from the
// main menu. The builders, the game code that loads or looks them up, the runner and the demo all
// use these, so a rename happens here and nowhere else.

namespace game {

// The scenes, in build-list order; each index is the scene's place in that list.
inline constexpr char kMainMenuScene[] = "0_MainMenu";
inline constexpr char kLevelSelectionScene[] = "1_LevelSelection";
inline constexpr char kGameplayScene[] = "2_Gameplay";
inline constexpr char kSwordSelectionScene[] = "1_SwordSelection";
inline constexpr char kAreaSelectionScene[] = "4_AreaSelection";
inline constexpr char kAreaLevelSelectionScene[] = "3_LevelSelection";
inline constexpr char kModeSelectionScene[] = "5_ModeSelection";
inline constexpr char kModeLevelSelectionScene[] = "2_LevelSelection";

inline constexpr int kMainMenuIndex = 0;
inline constexpr int kLevelSelectionIndex = 1;
inline constexpr int kGameplayIndex = 2;
inline constexpr int kSwordSelectionIndex = 3;
inline constexpr int kAreaSelectionIndex = 4;
inline constexpr int kAreaLevelSelectionIndex = 5;
inline constexpr int kModeSelectionIndex = 6;
inline constexpr int kModeLevelSelectionIndex = 7;

// The main menu's music object; it survives scene loads and is found again by this name.
inline constexpr char kMusicObjectName[] = "AudioSource";

}  // namespace game
