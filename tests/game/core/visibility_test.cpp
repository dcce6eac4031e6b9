// Show and Hide pass over an unset or destroyed object and switch a live one.

#include "game/core/Visibility.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/game/effects/one_scene_engine.h"

namespace game::testing {
namespace {

// Show and Hide are called through both of their forms, raw pointer and reference, on objects that
// are unset, live or destroyed. For the unset and destroyed cases there is no result to compare:
// the test passes if the calls return normally.
class VisibilityTest : public ::testing::Test {
 protected:
  OneSceneEngine engine_;
};

TEST_F(VisibilityTest, AnUnsetObjectIsPassedOver) {
  // The cast picks the pointer overload, since a bare nullptr does not say which form is meant.
  Show(static_cast<engine::SceneObject*>(nullptr));
  Hide(static_cast<engine::SceneObject*>(nullptr));
  Show(engine::Ref<engine::SceneObject>());
  Hide(engine::Ref<engine::SceneObject>());
}

TEST_F(VisibilityTest, ALiveObjectIsShownAndHiddenByPointerAndByReference) {
  engine::SceneObject& o = engine::Objects::Create("Piece");
  engine::Ref<engine::SceneObject> ref(o);
  Hide(&o);
  EXPECT_FALSE(o.Shown());
  Show(&o);
  EXPECT_TRUE(o.Shown());
  Hide(ref);
  EXPECT_FALSE(o.Shown());
  Show(ref);
  EXPECT_TRUE(o.Shown());
}

TEST_F(VisibilityTest, AReferenceToADestroyedObjectIsPassedOver) {
  engine::SceneObject& o = engine::Objects::Create("Piece");
  engine::Ref<engine::SceneObject> ref(o);
  engine::Objects::DestroyNow(o);
  // The reference was never cleared by hand; it turns false because its object is gone, which is
  // the state the two calls below need.
  ASSERT_FALSE(ref);
  Show(ref);
  Hide(ref);
}

}  // namespace
}  // namespace game::testing
