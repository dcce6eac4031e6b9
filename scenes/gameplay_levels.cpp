// "2_Gameplay", the levels: `Game_Controller.lPlay[0]` … `[9]`, hidden until the level setup
// switches on the one being played. Each level lies in its own stretch of the world, with its
// enemies "Level<L>.Enemy<k>" standing in its arena zone "Level<L>.Arena". Level 1's enemies are
// training opponents, grouped for the training script and counted without a reward.

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/audio/EnemySoundHandler.h"
#include "game/gameplay/Game_Controller.h"
#include "game/gameplay/LevelCompletion.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeEnemyAI.h"
#include "scenes/gameplay_builder.h"
#include "scenes/level_names.h"

namespace scenes {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

constexpr float kEnemyHealth = 30.0f;
constexpr float kLevelSpacing = 100.0f;
// The arena zone lies ahead of the level's start; its enemies stand in a row across it.
constexpr Vec3 kArenaOffset{0.0f, 0.0f, 40.0f};
constexpr Vec3 kArenaSize{20.0f, 6.0f, 20.0f};
constexpr float kEnemyRowOffset = 4.0f;
constexpr float kEnemySpacing = 2.0f;

struct Level {
  int number;
  SceneObject& content;
  game::LevelCompletion& completion;
  std::shared_ptr<engine::AudioClip> attackClip;
};

void AddEnemy(engine::Scene& scene, const Level& level, SceneObject& parent, int k, int count) {
  std::string name = EnemyName(level.number, k);
  SceneObject& enemy = scene.Create(name, &parent);
  enemy.SetTag("Enemy");
  float across = (static_cast<float>(k - 1) - static_cast<float>(count - 1) * 0.5f) * kEnemySpacing;
  enemy.SetPosition(LevelOrigin(level.number) + kArenaOffset + Vec3(across, 0.0f, kEnemyRowOffset));
  auto& body = enemy.Add<engine::Collider>();
  body.center = Vec3(0.0f, 1.0f, 0.0f);
  body.size = Vec3(1.0f, 2.0f, 1.0f);

  auto& character = enemy.Add<platform::MeleeCharacter>(kEnemyHealth);
  if (level.number == 1) {
    character.onDeath.push_back(engine::Listener::Bound(level.completion, "SimpleEnemyCounter"));
  } else {
    engine::Listener counted = engine::Listener::Bound(level.completion, "EnemyCounter");
    counted.objectArg = Ref<SceneObject>(enemy);
    character.onDeath.push_back(counted);
  }

  // The attack sound plays from the enemy's own source.
  auto& voice = enemy.Add<engine::AudioSource>();
  voice.loop = false;
  auto& sounds = enemy.Add<game::EnemySoundHandler>();
  sounds.clips = {level.attackClip};
  auto& ai = enemy.Add<platform::MeleeEnemyAI>();
  ai.onAttackSound.push_back(engine::Listener::Bound(sounds, "PlayAttack"));
}

void AddArena(engine::Scene& scene, const Level& level) {
  SceneObject& arena = scene.Create(ArenaName(level.number), &level.content);
  arena.SetTag("Action");
  arena.SetPosition(LevelOrigin(level.number) + kArenaOffset);
  auto& zone = arena.Add<engine::Collider>();
  zone.isTrigger = true;
  zone.center = Vec3(0.0f, kArenaSize.y * 0.5f, 0.0f);
  zone.size = kArenaSize;
}

}  // namespace

Vec3 LevelOrigin(int level) { return Vec3(kLevelSpacing * static_cast<float>(level - 1), 0, 0); }

void BuildGameplayLevels(engine::Scene& scene, game::Game_Controller& setup,
                         game::LevelCompletion& completion) {
  auto attackClip = engine::MakeClip("EnemySoundHandler.clips[0]");
  for (int l = 1; l <= kGameplayLevels; ++l) {
    SceneObject& content = scene.Create(Indexed("Game_Controller.lPlay", l - 1));
    content.Hide();
    setup.lPlay.emplace_back(content);
    Level level{l, content, completion, attackClip};
    int count = completion.levelsTarget[static_cast<size_t>(l - 1)];
    // Level 1's opponents wait in a group of their own for the training script.
    SceneObject& holder = l == 1 ? scene.Create("L1Script.trainingObjects", &content) : content;
    for (int k = 1; k <= count; ++k) AddEnemy(scene, level, holder, k, count);
    AddArena(scene, level);
  }
}

}  // namespace scenes
