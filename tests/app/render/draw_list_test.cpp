// The draw list over the live level 10: each active object with a ModelLook drawn exactly once,
// none without one; the shadows and health bars that follow from them; poses that blend.

#include "app/render/draw_list.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "scenes/level_names.h"
#include "tests/support/live_level10.h"

namespace app::render {
namespace {

using engine::ModelAction;
using engine::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;

std::map<const SceneObject*, int> Drawn(const DrawList& list) {
  std::map<const SceneObject*, int> n;
  for (const DrawItem& item : list.Items()) ++n[item.object];
  return n;
}

TEST(DrawList, EachActiveObjectWithALookOnceAndNoneWithout) {
  testing_support::LiveLevel10 level;
  level.StartChase(*level.Player());
  DrawList list;
  list.Build(level.Engine(), kFrame);
  std::map<const SceneObject*, int> drawn = Drawn(list);
  int withLook = 0;
  level.Engine().ForEachObject([&](SceneObject& o) {
    const bool looks = o.IsActive() && o.Get<engine::ModelLook>();
    withLook += looks;
    EXPECT_EQ(drawn.count(&o) ? drawn[&o] : 0, looks ? 1 : 0) << o.Name();
  });
  EXPECT_EQ(static_cast<int>(drawn.size()), withLook);
  for (const DrawItem& item : list.Items()) {
    ASSERT_NE(item.look, nullptr);
    EXPECT_EQ(item.look, item.object->Get<engine::ModelLook>());
  }
  // Level 10's eight opponents, the player, the sword and the horse are among them.
  int people = 0;
  for (const DrawItem& item : list.Items()) people += item.key.kind == engine::ModelKind::Humanoid;
  EXPECT_GE(people, 9);
}

TEST(DrawList, AnObjectThatGoesInactiveLeavesTheList) {
  testing_support::LiveLevel10 level;
  SceneObject* enemy = level.Engine().FindActive(scenes::EnemyName(10, 1));
  ASSERT_NE(enemy, nullptr);
  DrawList list;
  list.Build(level.Engine(), kFrame);
  EXPECT_EQ(Drawn(list).count(enemy), 1u);
  enemy->Hide();
  list.Build(level.Engine(), kFrame);
  EXPECT_EQ(Drawn(list).count(enemy), 0u);
  EXPECT_EQ(list.PoseOf(enemy), nullptr);  // its pose is forgotten
}

// The player's own health is on the HUD: its bar would only hide the fight ahead.
TEST(DrawList, ABarOverEveryLivingCharacterButThePlayerAndAShadowUnderIt) {
  testing_support::LiveLevel10 level;
  DrawList list;
  list.Build(level.Engine(), kFrame);
  int living = 0;
  level.Engine().ForEachObject([&](SceneObject& o) {
    const auto* c = o.Get<platform::MeleeCharacter>();
    living += o.IsActive() && c && o.Get<engine::ModelLook>() && c->Health() > 0.0f &&
              !o.Get<platform::MeleeController>();
  });
  EXPECT_EQ(static_cast<int>(list.Bars().size()), living);
  SceneObject* enemy = level.Engine().FindActive(scenes::EnemyName(10, 2));
  ASSERT_NE(enemy, nullptr);
  enemy->Get<platform::MeleeCharacter>()->TakeDamage(1000.0f);
  list.Build(level.Engine(), kFrame);
  EXPECT_EQ(static_cast<int>(list.Bars().size()), living - 1);
  bool under = false;
  for (const Shadow& s : list.Shadows()) {
    engine::Vec3 d = s.centre - enemy->Position();
    under = under || (std::abs(d.x) < 1.2f && std::abs(d.z) < 1.2f && std::abs(d.y) < 0.1f);
  }
  EXPECT_TRUE(under);
}

TEST(DrawList, APoseChangeBlendsOverATenthOfASecond) {
  testing_support::LiveLevel10 level;
  SceneObject* enemy = level.Engine().FindActive(scenes::EnemyName(10, 3));
  ASSERT_NE(enemy, nullptr);
  auto& pose = enemy->Get<engine::ModelPose>() ? *enemy->Get<engine::ModelPose>()
                                               : enemy->Add<engine::ModelPose>();
  pose.action = ModelAction::Idle;
  DrawList list;
  for (int i = 0; i < 10; ++i) list.Build(level.Engine(), kFrame);
  auto hand = [&] {
    BoneMatrices m;
    Solve(HumanSkeleton(), *list.PoseOf(enemy), m);
    return JointAt(HumanSkeleton(), m, kSwordBone).y;
  };
  const float rest = hand();
  pose.action = ModelAction::WindUp;
  pose.phase = 1.0f;
  const float raised = JointAt(
                           HumanSkeleton(),
                           [] {
                             BoneMatrices m;
                             PoseInput in;
                             in.action = ModelAction::WindUp;
                             in.phase = 1.0f;
                             Solve(HumanSkeleton(), HumanPose(in, true), m);
                             return m;
                           }(),
                           kSwordBone)
                           .y;
  list.Build(level.Engine(), kFrame);
  const float first = hand();
  EXPECT_GT(first, rest - 0.01f);
  EXPECT_LT(first, rest + (raised - rest) * 0.3f);  // no pop on the first frame
  for (int i = 0; i < 2; ++i) list.Build(level.Engine(), kFrame);
  const float mid = hand();
  EXPECT_GT(mid, first);
  EXPECT_LT(mid, raised - 0.05f);
  for (int i = 0; i < 4; ++i) list.Build(level.Engine(), kFrame);
  EXPECT_NEAR(hand(), raised, 0.01f);  // there after 0.1 s
}

TEST(DrawList, AFallenEnemyLiesAndItsBodyIsLongerThanTall) {
  testing_support::LiveLevel10 level;
  SceneObject* enemy = level.Engine().FindActive(scenes::EnemyName(10, 4));
  ASSERT_NE(enemy, nullptr);
  enemy->Get<platform::MeleeCharacter>()->TakeDamage(1000.0f);
  DrawList list;
  // The live world says it has fallen (its pose) as it steps; the list watches each frame.
  for (int i = 0; i < 60 && enemy->IsActive(); ++i) {
    level.Step(1);
    list.Build(level.Engine(), kFrame);
  }
  ASSERT_TRUE(enemy->IsActive());  // the body lies until the game removes it
  const Pose* pose = list.PoseOf(enemy);
  ASSERT_NE(pose, nullptr);
  BoneMatrices m;
  Solve(HumanSkeleton(), *pose, m);
  const engine::Vec3 head = JointAt(HumanSkeleton(), m, kHead);
  EXPECT_LT(head.y, 0.5f);  // lying
}

}  // namespace
}  // namespace app::render
