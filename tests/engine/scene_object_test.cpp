// Finding objects by name below an object, components by type on one, and placing a child in
// world space below a parent that moves.

#include "engine/scene_object.h"

#include "engine/physics.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

class FindBelowTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([](Scene&) {});
  }
};

TEST_F(FindBelowTest, FindsTheFirstDescendantDepthFirstAndSkipsDestroyedOnes) {
  SceneObject& root = Objects::Create("Root");
  SceneObject& group = Objects::Create("Group", &root);
  SceneObject& deep = Objects::Create("Target", &group);
  SceneObject& later = Objects::Create("Target", &root);
  EXPECT_EQ(root.FindChild("Target"), &later);      // direct children only
  EXPECT_EQ(root.FindInChildren("Target"), &deep);  // the first one met, depth first
  EXPECT_EQ(root.FindInChildren("Root"), nullptr);  // the object itself is not below itself
  EXPECT_EQ(group.FindInChildren("Missing"), nullptr);
  Objects::DestroyNow(deep);
  EXPECT_EQ(root.FindInChildren("Target"), &later);
}

TEST_F(FindBelowTest, AComponentLookupFollowsEveryComponentAttachedLater) {
  SceneObject& o = Objects::Create("Holder");
  EXPECT_EQ(o.Get<Collider>(), nullptr);
  EXPECT_EQ(o.Get<Behaviour>(), nullptr);
  Probe& probe = AddProbe(o, "Holder");
  EXPECT_EQ(o.Get<Collider>(), nullptr);  // asked again: still none
  Collider& first = o.Add<Collider>();
  o.Add<Collider>();
  EXPECT_EQ(o.Get<Collider>(), &first);   // the first of its type, once there is one
  EXPECT_EQ(o.Get<Behaviour>(), &probe);  // by a base type
  EXPECT_EQ(o.Get<Probe>(), &probe);
  EXPECT_EQ(o.Get<Component>(), &probe);  // the first component of all
  EXPECT_EQ(o.Get<RigidBody>(), nullptr);
  RigidBody& body = o.Add<RigidBody>();
  EXPECT_EQ(o.Get<RigidBody>(), &body);
  EXPECT_EQ(o.Get<Collider>(), &first);
}

TEST_F(FindBelowTest, AChildPlacedInWorldSpaceFollowsItsParentsLatestPlacement) {
  SceneObject& parent = Objects::Create("Parent");
  SceneObject& child = Objects::Create("Child", &parent);
  parent.SetPosition({1, 0, 0});
  child.SetPosition({3, 0, 0});
  EXPECT_EQ(child.LocalPosition(), Vec3(2, 0, 0));
  parent.SetPosition({5, 0, 0});
  child.SetPosition({3, 0, 0});
  EXPECT_EQ(child.LocalPosition(), Vec3(-2, 0, 0));
  parent.SetLocalScale({2, 2, 2});
  child.SetPosition({3, 0, 0});
  EXPECT_EQ(child.LocalPosition(), Vec3(-1, 0, 0));
  EXPECT_EQ(child.Position(), Vec3(3, 0, 0));
}

}  // namespace
}  // namespace engine::testing
