// The gameplay controller in the real scene, for what a player cannot tell apart on screen.

#include <string>

#include "engine/animator.h"
#include "engine/ui.h"
#include "game/core/GameplayNames.h"
#include "game/core/_PlayerPrefs.h"
#include "game/effects/MeleeWeaponTrail.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "platform/MeleeCharacter.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace game::testing {
namespace {

class GameplayControllerTest : public GameplaySceneTest {
 protected:
  GamePlayScript& Gameplay() { return Get<GamePlayScript>("GamePlayScript"); }
};

TEST_F(GameplayControllerTest, PublishesItselfAndTheSceneParts) {
  Play(4);
  EXPECT_EQ(GamePlayScript::Static.get(), &Gameplay());
  ASSERT_GE(Gameplay().popups.size(), 9u);
  ASSERT_GE(Gameplay().controls.size(), 10u);
  ASSERT_NE(Game_Controller::Static.get(), nullptr);
  EXPECT_EQ(Game_Controller::Static->player.get(), &Object(game::kPlayerObjectName));
}

// Control is the one way to reach a control: the list's entry, or nothing past its end.
TEST_F(GameplayControllerTest, ControlIsTheListEntryOrNothingPastTheEnd) {
  Play(4);
  const GamePlayScript& gameplay = Gameplay();
  const size_t count = gameplay.controls.size();
  ASSERT_GE(count, 10u);
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(gameplay.Control(i), gameplay.controls[i].get());
  EXPECT_EQ(gameplay.Control(count), nullptr);
  EXPECT_EQ(gameplay.Control(static_cast<size_t>(-1)), nullptr);
}

// A second tap on a navigation button under the loading panel changes nothing more.
TEST_F(GameplayControllerTest, NextLevelCountsOnceHoweverOftenItIsTapped) {
  Play(4);
  Gameplay().BtnNextLevel();
  Gameplay().BtnNextLevel();
  Gameplay().BtnReplay();
  EXPECT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), 5);
  Seconds(1.1);
  EXPECT_TRUE(Active("Game_Controller.lPlay[4]"));
}

// The video's callback may come after the scene it was asked from has gone.
TEST_F(GameplayControllerTest, ALateRewardAfterAReloadIsDropped) {
  Play(3);
  Get<platform::MeleeCharacter>(game::kPlayerObjectName).Kill();
  Seconds(3.1);
  Gameplay().ShowRewardedAd();
  Gameplay().BtnReplay();
  Seconds(2);
  EXPECT_TRUE(Active("GamePlayScript.canvas"));
  EXPECT_FALSE(State().gameover);
  EXPECT_FLOAT_EQ(Get<platform::MeleeCharacter>(game::kPlayerObjectName).Health(), 100.0f);
}

// Outside training the control layer is drawn without its group's fading; in training the group
// stays on for the fade-in.
TEST_F(GameplayControllerTest, TheControlLayersGroupIsOffOutsideTraining) {
  Play(1);
  for (int level : {1, 2, 8, kLevelCount}) {
    Game_Controller::Static->ChangeLevel(level);
    Frames(2);
    auto& group = Get<engine::CanvasGroup>("GamePlayScript.controls[0]");
    EXPECT_EQ(group.Enabled(), level == 1) << "level " << level;
  }
}

TEST_F(GameplayControllerTest, ADeathWhileMountedPlaysTheHorsesDeath) {
  Play(3);
  State().isMount = true;
  size_t mark = Mark();
  Gameplay().PlayerDead();
  EXPECT_TRUE(TraceHas(mark, "anim.play Game_Controller.horse Death"));
}

TEST_F(GameplayControllerTest, ExtraHealthAddsTwoHundredWithoutACap) {
  Play(3);
  Gameplay().RewardHealthSuccessfull();
  Gameplay().RewardHealthSuccessfull();
  EXPECT_FLOAT_EQ(Get<platform::MeleeCharacter>(game::kPlayerObjectName).Health(), 500.0f);
}

TEST_F(GameplayControllerTest, NoRatingCountOnceRated) {
  Play(3);
  _PlayerPrefs::SetRateUs(1);
  Gameplay().CheckForRateUs();
  EXPECT_EQ(State().CountForRateUs, 0);
}

TEST_F(GameplayControllerTest, PlayTrailStartsTheSwordsTrail) {
  Play(3);
  auto& trail = Get<MeleeWeaponTrail>("Game_Controller.sword");
  trail._emit = false;
  Game_Controller::Static->PlayTrail();
  EXPECT_TRUE(trail._emit);
}

TEST_F(GameplayControllerTest, PlayTrailOnASwordWithoutATrailDoesNothing) {
  Play(3);
  auto& trail = Get<MeleeWeaponTrail>("Game_Controller.sword");
  trail._emit = false;
  // A hidden sword offers no trail to start.
  Object("Game_Controller.sword").Hide();
  Game_Controller::Static->PlayTrail();
  EXPECT_FALSE(trail._emit);
}

TEST_F(GameplayControllerTest, StopTrailEndsTheSwordsTrailAfterItsPause) {
  Play(3);
  auto& trail = Get<MeleeWeaponTrail>("Game_Controller.sword");
  Game_Controller::Static->PlayTrail();
  Game_Controller::Static->StopTrail();
  Seconds(0.5);
  EXPECT_TRUE(trail._emit);  // the ribbon finishes the swing
  Seconds(0.15);
  EXPECT_FALSE(trail._emit);
  // PlayTrail cancels a stop that is still pending.
  Game_Controller::Static->PlayTrail();
  Game_Controller::Static->StopTrail();
  Seconds(0.3);
  Game_Controller::Static->PlayTrail();
  Seconds(1);
  EXPECT_TRUE(trail._emit);
}

// The start sequence of level 1 in a scene without a training script: the control layer still
// comes, and no hint is asked for.
TEST_F(GameplayControllerTest, TrainingStartWithoutATrainingScript) {
  engine.Prefs().SetInt("levelConditions", 1);
  engine::SceneObject* layer = nullptr;
  StartWith([&](engine::Scene& s) {
    auto& gameplay = s.Create("GamePlayScript").Add<GamePlayScript>();
    for (int i = 0; i < 10; ++i) {
      engine::SceneObject& c = s.Create("GamePlayScript.controls[" + std::to_string(i) + "]");
      gameplay.controls.emplace_back(c);
    }
    layer = gameplay.controls[0].get();
    layer->Add<engine::CanvasGroup>();
    layer->Add<engine::Animator>().SetEnabled(false);
  });
  Frames(1);
  EXPECT_FALSE(layer->IsActive());
  Seconds(2.1);
  EXPECT_TRUE(layer->IsActive());
  EXPECT_TRUE(layer->Get<engine::Animator>()->Enabled());
  EXPECT_FLOAT_EQ(layer->Get<engine::CanvasGroup>()->alpha, 0.0f);
}

// The horse starts at a trot: from the level's first frame only the run button is offered.
TEST_F(GameplayControllerTest, TheGaitButtonsStartAtATrot) {
  engine.Prefs().SetInt("levelConditions", 3);
  engine.SetBuildList(scenes::MakeBuildList());
  engine.Start(kGameplayIndex);
  EXPECT_FALSE(Object("HorseControllerHandler.controls[0]").Shown());
  Frames(1);
  EXPECT_FALSE(Object("HorseControllerHandler.controls[0]").Shown());
  EXPECT_TRUE(Object("HorseControllerHandler.controls[1]").Shown());
}

}  // namespace
}  // namespace game::testing
