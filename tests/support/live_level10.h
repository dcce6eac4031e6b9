#pragma once
// Level 10 of the gameplay scene in the live world, as the measurements of a steady live frame
// (a test program's allocation count, the benchmarks) set it up: a fresh game with level 10
// unlocked and chosen, the gameplay scene started and past its first frames. The world is live
// while this lives and scripted again after it.
//
//   testing_support::LiveLevel10 level;
//   level.StartChase(*level.Player());  // every enemy after the player
//   level.Step(20);
//
//   level.BeginSteadyChase(*level.Player());  // the benchmarks' steady live frame
//   for (auto _ : state) level.StepSteadyChase();

#include <optional>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "game/core/SceneNames.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeEnemyAI.h"
#include "platform/MoveInput.h"
#include "scenes/gameplay_builder.h"
#include "scenes/scenes.h"

namespace testing_support {

class LiveLevel10 {
 public:
  static constexpr int kLevel = 10;
  static constexpr double kFrame = 1.0 / 60.0;

  LiveLevel10() {
    engine_.emplace();
    platform::LiveWorld::SetEnabled(true);
    engine_->SetBuildList(scenes::MakeBuildList());
    // Level 10 unlocked and chosen, as the level selection leaves it.
    game::_PlayerPrefs::SetLevelNumber(kLevel);
    game::_PlayerPrefs::SetCurrentLevelNumber(kLevel);
    engine_->Start(game::kGameplayIndex);
    Step(3);
  }
  // The live world's switch goes with the engine.
  ~LiveLevel10() = default;
  LiveLevel10(const LiveLevel10&) = delete;
  LiveLevel10& operator=(const LiveLevel10&) = delete;

  engine::Engine& Engine() { return *engine_; }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
  }
  // Null when the level did not load.
  engine::SceneObject* Player() const { return engine_->FindActive(game::kPlayerObjectName); }

  // Where the player stands for a chase: inside the arena, its mouth behind.
  static engine::Vec3 ChaseStand() {
    return scenes::LevelOrigin(kLevel) + engine::Vec3(0.0f, 0.0f, 38.0f);
  }
  // Into the arena, walking slowly back towards its mouth, for ten frames: by then every enemy
  // gives chase, and keeps on while the player keeps walking.
  void StartChase(engine::SceneObject& player) {
    player.SetPosition(ChaseStand());
    platform::MoveInput::Set(engine::Vec2(0.0f, -0.3f));
    Step(10);
  }

  // A chase kept a chase for measuring: every half second of play the player goes back to its
  // stand and each enemy to where it stood when the chase began, so that the frames stay frames
  // of a chase (walking, turning, keeping apart, gravity against the ground) rather than of a
  // fight. Begin notes where the live enemies stand, puts everyone in place and starts the chase;
  // each StepSteadyChase then plays one frame.
  void BeginSteadyChase(engine::SceneObject& player) {
    chasePlayer_ = &player;
    chaseStarts_.clear();
    for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
      chaseStarts_.emplace_back(&ai->Object(), ai->Object().Position());
    }
    ResetChase();
    StartChase(player);
    chaseFrames_ = 0;
  }
  void StepSteadyChase() {
    engine_->Step(kFrame);
    if (++chaseFrames_ % kChaseResetFrames == 0) ResetChase();
  }
  // The enemies the steady chase puts back.
  size_t ChaseEnemies() const { return chaseStarts_.size(); }

  // Copies of the level's enemies, stood on a grid 1.6 m apart across the arena in front of the
  // player, until `total` enemies are live (a crowd for the scaling measurements).
  void AddEnemyCopies(size_t total) {
    std::vector<engine::SceneObject*> own;
    for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
      own.push_back(&ai->Object());
    }
    if (own.empty()) return;
    const engine::Vec3 centre = ChaseStand() + engine::Vec3(0.0f, 0.0f, 6.0f);
    for (size_t i = own.size(); i < total; ++i) {
      const engine::SceneObject& original = *own[i % own.size()];
      engine::Vec3 at = original.Position();
      const int k = static_cast<int>(i);
      at.x = centre.x + static_cast<float>(k % 24 - 12) * 1.6f;
      at.z = centre.z + static_cast<float>(k / 24) * 1.6f;
      engine_->Instantiate(original, original.Parent(), at, original.Rotation());
    }
    Step(1);
  }

  // How many of the live enemies are chasing the player.
  static int Chasing() {
    int n = 0;
    for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
      n += ai->CurrentState() == platform::MeleeEnemyAI::State::Chase;
    }
    return n;
  }

 private:
  static constexpr int kChaseResetFrames = 30;

  void ResetChase() {
    chasePlayer_->SetPosition(ChaseStand());
    for (auto& [enemy, at] : chaseStarts_) enemy->SetPosition(at);
  }

  std::optional<engine::Engine> engine_;
  engine::SceneObject* chasePlayer_ = nullptr;
  std::vector<std::pair<engine::SceneObject*, engine::Vec3>> chaseStarts_;
  int chaseFrames_ = 0;
};

}  // namespace testing_support
