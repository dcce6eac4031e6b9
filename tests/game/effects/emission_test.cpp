// Blinking emission on plain and skinned meshes.

#include <memory>

#include "engine/engine.h"
#include "engine/material.h"
#include "game/effects/EmissionM.h"
#include "game/effects/EmissionSM.h"
#include "tests/game/effects/effects_fixture.h"

namespace game::testing {
namespace {

constexpr double kQuarter = 0.25;  // exact in binary: the half-cycles end on frame boundaries

class EmissionTest : public EffectsTest {
 protected:
  // An object drawn with a material shared with another object, plus a second material.
  template <class RendererT>
  RendererT& Prop(const char* name) {
    engine::SceneObject& o = engine::Objects::Create(name);
    auto& r = o.Add<RendererT>();
    r.SetMaterials({shared, second});
    other = &engine::Objects::Create("Other").Add<RendererT>();
    other->SetMaterials({shared});
    return r;
  }
  static bool Glowing(engine::Renderer& r) {
    return r.ObjectMaterial()->IsKeywordEnabled("_EMISSION");
  }

  std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Shiny");
  std::shared_ptr<engine::Material> second = std::make_shared<engine::Material>("Trim");
  engine::Renderer* other = nullptr;
};

TEST_F(EmissionTest, OnForTheFirstDelayOffForTheSecondOnlyTheObjectsOwnFirstMaterial) {
  auto& r = Prop<engine::MeshRenderer>("Lamp");
  r.Object().Add<EmissionM>();
  // The loop starts on enabling, at once.
  EXPECT_TRUE(Glowing(r));
  EXPECT_EQ(r.ObjectMaterial()->name, "Shiny (Instance)");
  Step(kQuarter, 3);
  EXPECT_TRUE(Glowing(r));
  Step(kQuarter);  // 1 s
  EXPECT_FALSE(Glowing(r));
  Step(kQuarter, 3);
  EXPECT_FALSE(Glowing(r));
  Step(kQuarter);  // 2 s: the next cycle
  EXPECT_TRUE(Glowing(r));
  Step(kQuarter, 4);
  EXPECT_FALSE(Glowing(r));

  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
  EXPECT_FALSE(r.SharedMaterials()[1]->IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(other->SharedMaterial() == shared);
}

TEST_F(EmissionTest, DelaysAreReadAtEachHalfCycle) {
  auto& r = Prop<engine::MeshRenderer>("Lamp");
  auto& glow = r.Object().Add<EmissionM>();
  glow.firstDelay = 0.5f;  // read when the first wait began: still 1 s this time
  Step(kQuarter, 2);
  EXPECT_TRUE(Glowing(r));
  glow.secondDelay = 0.25f;  // read when the second wait begins
  Step(kQuarter, 2);
  EXPECT_FALSE(Glowing(r));
  Step(kQuarter);
  EXPECT_TRUE(Glowing(r));
  Step(kQuarter, 2);  // the new first delay of 0.5 s
  EXPECT_FALSE(Glowing(r));
}

TEST_F(EmissionTest, ATimeScaleOfZeroFreezesTheBlinking) {
  auto& r = Prop<engine::MeshRenderer>("Lamp");
  r.Object().Add<EmissionM>();
  Step(kQuarter, 2);
  engine::Time::SetScale(0.0);
  Step(kQuarter, 20);
  EXPECT_TRUE(Glowing(r));
  engine::Time::SetScale(1.0);
  Step(kQuarter, 2);
  EXPECT_FALSE(Glowing(r));
}

TEST_F(EmissionTest, TheMeshVersionStartsANewLoopOnEveryEnable) {
  auto& r = Prop<engine::MeshRenderer>("Lamp");
  r.Object().Add<EmissionM>();
  Step(kQuarter, 4);
  ASSERT_FALSE(Glowing(r));
  r.Object().Hide();
  Step(kQuarter, 8);  // the loop ended with the deactivation
  r.Object().Show();
  EXPECT_TRUE(Glowing(r));
  Step(kQuarter, 4);
  EXPECT_FALSE(Glowing(r));
}

TEST_F(EmissionTest, TheSkinnedVersionStartsWithTheBehaviourAndNotAgain) {
  auto& r = Prop<engine::SkinnedMeshRenderer>("Banner");
  r.Object().Add<EmissionSM>();
  EXPECT_FALSE(r.SharedMaterial()->IsKeywordEnabled("_EMISSION"));  // not before it starts
  Step(kQuarter);                                                   // starts in this frame
  EXPECT_TRUE(Glowing(r));
  Step(kQuarter, 4);
  EXPECT_FALSE(Glowing(r));
  Step(kQuarter, 4);
  EXPECT_TRUE(Glowing(r));

  r.Object().Hide();
  Step(kQuarter);
  r.Object().Show();
  Step(kQuarter, 12);
  EXPECT_TRUE(Glowing(r));  // frozen as it was left: no loop runs any more
}

TEST_F(EmissionTest, AnObjectWithoutTheRightRendererIsLeftAlone) {
  engine::SceneObject& o = engine::Objects::Create("Bare");
  auto& skinned = o.Add<engine::SkinnedMeshRenderer>();
  skinned.SetMaterials({shared});
  o.Add<EmissionM>();  // wants a plain mesh renderer
  auto& empty = engine::Objects::Create("NoMaterial").Add<engine::MeshRenderer>();
  empty.Object().Add<EmissionM>();
  Step(kQuarter, 8);
  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
  // No per-object copy was made either: the skinned renderer was never touched.
  EXPECT_EQ(skinned.SharedMaterial(), shared);
  EXPECT_TRUE(empty.SharedMaterials().empty());
}

}  // namespace
}  // namespace game::testing
