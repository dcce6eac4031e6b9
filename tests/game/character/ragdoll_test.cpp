// Switching the character's ragdoll physics.

#include <string>
#include <vector>

#include "engine/physics.h"
#include "tests/game/character/ik_fixture.h"

namespace game::testing {
namespace {

// A body of three parts, one on a hidden child, each with a rigid body and a collider.
class RagdollTest : public IKTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Body() {
    Part(*player);
    Part(engine::Objects::Create("Spine", player));
    engine::SceneObject& arm =
        engine::Objects::Create("Arm", &engine::Objects::Create("Shoulder", player));
    Part(arm);
    engine::SceneObject& cape = engine::Objects::Create("Cape", player);
    Part(cape);
    cape.Hide();
  }
  void Part(engine::SceneObject& o) {
    auto& b = o.Add<engine::RigidBody>();
    auto& c = o.Add<engine::Collider>();
    // The opposite of what each switch sets, so that every change shows.
    b.kinematic = GetParam();
    c.SetEnabled(!GetParam());
    bodies.push_back(&b);
    colliders.push_back(&c);
  }
  std::vector<engine::RigidBody*> bodies;
  std::vector<engine::Collider*> colliders;
};

TEST_P(RagdollTest, SwitchesTheActivePartsAndSkipsInactiveOnes) {
  Body();
  IKControl& control = MakeControl([](IKControl&) {});
  bool active = GetParam();
  control.DisableRagdoll(active);
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bodies[k]->kinematic, !active);
    EXPECT_EQ(colliders[k]->Enabled(), active);
  }
  // The hidden cape keeps what it had.
  EXPECT_EQ(bodies[3]->kinematic, active);
  EXPECT_EQ(colliders[3]->Enabled(), !active);
}

INSTANTIATE_TEST_SUITE_P(Switch, RagdollTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// The switch acts on `player` only: without one, not even the parts of the control's own object
// change.
TEST_F(IKTest, RagdollWithoutAPlayerDoesNothing) {
  auto c = std::make_shared<IKControl>();
  engine::SceneObject& holder = engine::Objects::Create("IK");
  auto& body = holder.Add<engine::RigidBody>();
  auto& box = holder.Add<engine::Collider>();
  body.kinematic = false;
  box.SetEnabled(true);
  holder.Attach(c);
  c->DisableRagdoll(false);
  EXPECT_FALSE(body.kinematic);
  EXPECT_TRUE(box.Enabled());
}

}  // namespace
}  // namespace game::testing
