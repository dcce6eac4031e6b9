// The player's controller: actions, weapon hits with the game's hit-sound rule, the combat sounds
// played from copies of the audio template, and the camera-state choice.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/platform/melee_fixture.h"

namespace platform::testing {
namespace {

using Log = std::vector<std::string>;

// Player actions, dealt hits and the enemy's own notifications all go into one log, so the tests
// can check the order between the two characters. The base SetUp has to come first, as it provides
// both of them.
class MeleeControllerTest : public MeleeTest {
 protected:
  void SetUp() override {
    MeleeTest::SetUp();
    controller->onWeakAttack.push_back(Note("weak"));
    controller->onStrongAttack.push_back(Note("strong"));
    controller->onBlock.push_back(Note("block"));
    controller->onDrawSheathe.push_back(Note("sword"));
    controller->onHitDealt.push_back(Note("dealt"));
    enemy->onHitTaken.push_back(Note("enemy hit"));
    enemy->onDeath.push_back(Note("enemy death"));
  }
  // Copies carry the template's name. The template itself is not counted, so zero means that each
  // copy has gone.
  int SoundCopies() const { return engine.Count("MeleeController.hitAudio"); }
};

TEST_F(MeleeControllerTest, ActionsRaiseTheirEventsWhileThePlayerLives) {
  controller->WeakAttack();
  controller->StrongAttack();
  controller->Block();
  controller->ToggleSword();
  EXPECT_TRUE(controller->SwordDrawn());
  controller->ToggleSword();
  EXPECT_FALSE(controller->SwordDrawn());
  EXPECT_EQ(log, (Log{"weak", "strong", "block", "sword", "sword"}));
  log.clear();
  // The sword is sheathed at this point, so SwordDrawn staying false below shows that a dead
  // player's toggle changes no state, besides raising no event.
  player->Kill();
  controller->WeakAttack();
  controller->StrongAttack();
  controller->Block();
  controller->ToggleSword();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(controller->SwordDrawn());
}

// Buttons reach the actions by these strings, so renaming a published operation would break their
// bindings without a compile error.
TEST_F(MeleeControllerTest, ActionsArePublishedForTheButtons) {
  for (const char* op : {"WeakAttack", "StrongAttack", "Block", "ToggleSword"})
    controller->CallOperation(op);
  EXPECT_EQ(log, (Log{"weak", "strong", "block", "sword"}));
}

// The damage is applied before the hit is reported, so a listener to onHitDealt already sees the
// target's reduced health. The sound's place is read from the playing copy, found under the
// template's name.
TEST_F(MeleeControllerTest, AHitSoundsAtTheTargetHurtsItAndIsReportedAsDealt) {
  controller->HitWith(*enemy, 10);
  EXPECT_FLOAT_EQ(enemy->Health(), 20);
  EXPECT_EQ(log, (Log{"enemy hit", "dealt"}));
  EXPECT_EQ(Traced("audio.play"), (Log{"audio.play MeleeController.hitAudio hit"}));
  engine::SceneObject* copy = engine.Find("MeleeController.hitAudio");
  ASSERT_NE(copy, nullptr);
  engine::Vec3 at = copy->Position();
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 1);
  EXPECT_FLOAT_EQ(at.z, 3);
}

// The 50 exceeds the enemy's 30 health, so the death is raised inside the damage step, before
// "dealt". The two refused hits must stop before the sound as well, which is why just one play is
// traced.
TEST_F(MeleeControllerTest, ALethalHitReportsTheDeathBeforeTheHitDealt) {
  controller->HitWith(*enemy, 50);
  EXPECT_EQ(log, (Log{"enemy hit", "enemy death", "dealt"}));
  log.clear();
  controller->HitWith(*enemy, 10);   // a dead target is not hit
  controller->HitWith(*player, 10);  // nor the player's own character
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(player->Health(), 100);
  EXPECT_EQ(Traced("audio.play").size(), 1u);
}

// The rule decides the hit sound alone: with it returning false, the damage and both notifications
// still happen.
TEST_F(MeleeControllerTest, TheGameRuleSilencesHitsButNeverRecoilOrDefence) {
  controller->hitSoundRule = [] { return false; };
  controller->HitWith(*enemy, 10);
  EXPECT_EQ(log, (Log{"enemy hit", "dealt"}));
  EXPECT_TRUE(Traced("audio.play").empty());
  controller->PlayRecoilSound({0, 1, 0});
  controller->PlayDefenceSound({0, 1, 0});
  EXPECT_EQ(Traced("audio.play"), (Log{"audio.play MeleeController.hitAudio recoil",
                                       "audio.play MeleeController.hitAudio defence"}));
}

TEST_F(MeleeControllerTest, ADeadPlayerDealsNoHits) {
  player->Kill();
  controller->HitWith(*enemy, 10);
  EXPECT_EQ(enemy->Health(), 30);
  EXPECT_TRUE(Traced("audio.play").empty());
}

// At 60 frames a second the first check falls at 0.5 s, within the 1 s clips, and the second at
// about 1.17 s, after their end.
TEST_F(MeleeControllerTest, SoundCopiesRemoveThemselvesWhenTheClipEnds) {
  controller->HitWith(*enemy, 1);
  controller->HitWith(*enemy, 1);
  EXPECT_EQ(SoundCopies(), 2);
  Frames(30);
  EXPECT_EQ(SoundCopies(), 2);
  Frames(40);  // the clips last 1 s
  EXPECT_EQ(SoundCopies(), 0);
  EXPECT_EQ(hitAudio->Get<engine::AudioSource>()->IsPlaying(), false);  // the template stays
}

// A paused source may never reach the end of its clip, so removing the copy must not depend on
// playback finishing. Otherwise copies would pile up while effects are off.
TEST_F(MeleeControllerTest, SoundCopiesGoEvenWhileTheAudioPauseHoldsThem) {
  engine.SetAudioPaused(true);  // sound effects switched off
  controller->HitWith(*enemy, 1);
  Frames(70);
  EXPECT_EQ(SoundCopies(), 0);
}

// The first hit has a template but no clips. PlayDefenceSound then covers the missing template, as
// the defence clips are still set. Both hits do their damage, taking 30 to 28.
TEST_F(MeleeControllerTest, NoTemplateOrNoClipsMeansSilenceNotACrash) {
  controller->hitEffects.clear();
  controller->HitWith(*enemy, 1);
  controller->hitAudio.reset();
  controller->HitWith(*enemy, 1);
  controller->PlayDefenceSound({0, 0, 0});
  EXPECT_FLOAT_EQ(enemy->Health(), 28);
  EXPECT_TRUE(Traced("audio.play").empty());
}

// The state before the frame, the three conditions in force during it and the state expected after
// it. The field mounted is the answer given by the game's keep rule.
struct CameraCase {
  const char* name;
  const char* before;
  bool mounted, crouching, strafing;
  const char* after;
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraRule : public MeleeTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraRule, ChoosesTheStateEveryFrame) {
  const CameraCase& c = GetParam();
  camera->ChangeState(c.before);
  bool mounted = c.mounted;
  // The rule refers to a local variable, so it must not be called after this test body returns.
  controller->keepCameraState = [&mounted] { return mounted; };
  controller->crouching = c.crouching;
  controller->strafing = c.strafing;
  Frames(1);
  EXPECT_EQ(camera->State(), c.after);
}

// The keep rule preserves the current state but does not choose Riding, so a mounted player in
// Default stays there. Crouching or strafing skips the fallback even when the rule says no,
// leaving Riding in place.
INSTANTIATE_TEST_SUITE_P(
    States, CameraRule,
    ::testing::Values(
        CameraCase{"RidingKeptWhileMounted", "Riding", true, false, false, "Riding"},
        CameraCase{"DefaultOnFoot", "Riding", false, false, false, "Default"},
        CameraCase{"DefaultStaysDefault", "Default", true, false, false, "Default"},
        CameraCase{"CrouchingLeavesItToTheController", "Riding", false, true, false, "Riding"},
        CameraCase{"StrafingLeavesItToTheController", "Riding", false, false, true, "Riding"}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// No keepCameraState is set here, and an empty rule must count as "do not keep" without being
// called, since calling an empty std::function throws.
TEST_F(MeleeControllerTest, WithoutTheGameRuleTheCameraFallsBackToDefault) {
  camera->ChangeState("Riding");
  Frames(1);
  EXPECT_EQ(camera->State(), "Default");
  EXPECT_EQ(Traced("camera.state"), (Log{"camera.state Riding", "camera.state Default"}));
}

}  // namespace
}  // namespace platform::testing
