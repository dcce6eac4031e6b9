// Finding objects by name below an object.

#include "engine/scene_object.h"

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

}  // namespace
}  // namespace engine::testing
