#pragma once
// The game's whole design-event vocabulary. The back end groups and charts events by exact text,
// so these are data, spelled as they stand: "GamePlay", "Gameplay" and "Gamplay" are three
// distinct categories and none is ever normalised into another. Every row is sent with value 1
// except the level rows, which carry the level number.

namespace game::events {

struct DesignEvent {
  const char* category;
  const char* name;
};

// Main menu.
inline constexpr DesignEvent kPlayButtonClicked{"MainMenu", "PlayButtonClicked"};
inline constexpr DesignEvent kMainMenuRateUs{"MainMenu", "RateUs"};
inline constexpr DesignEvent kMainMenuQuitGame{"MainMenu", "QuitGame"};
// Level selection.
inline constexpr DesignEvent kLevelsSelectionQuitGame{"LevelsSelection", "QuitGame"};
// Gameplay.
inline constexpr DesignEvent kPause{"GamePlay", "Pause"};
inline constexpr DesignEvent kResume{"GamePlay", "Resume"};
inline constexpr DesignEvent kGameplayRateUs{"Gameplay", "RateUs"};
inline constexpr DesignEvent kRewardGiven{"Gamplay", "RewardGiven"};
inline constexpr DesignEvent kRewardFailed{"Gamplay", "RewardFailed"};
inline constexpr DesignEvent kRewardHealthGiven{"Gamplay", "RewardHealthGiven"};
inline constexpr DesignEvent kRewardHealthFailed{"Gamplay", "RewardHealthFailed"};
inline constexpr DesignEvent kGamePlayQuitGame{"GamePlay", "QuitGame"};
inline constexpr DesignEvent kMovedToMainMenuFromGameplay{"GamePlay",
                                                          "MovedToMainMenuFromGameplay"};
// Level rows, sent by the level operations of Analytics after their progression event.
inline constexpr DesignEvent kLevelStart{"LevelStart", "levelNumber"};
inline constexpr DesignEvent kLevelComplete{"LevelComplete", "levelNumber"};
inline constexpr DesignEvent kLevelFail{"LevelFail", "levelNumber"};

}  // namespace game::events
