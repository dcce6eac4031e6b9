// Scene links: a button that loads a named scene at the end of the frame, and a name the build
// list lacks loads nothing.

#include "engine/scene_link.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SceneLinkTest : public ::testing::Test {
 protected:
  SceneLinkTest() {
    BuildList list;
    list.Add("Menu", [](Scene& s) {
      s.Create("ToOther").Add<Button>().AddListener(SceneLink("Other"));
      s.Create("Nowhere").Add<Button>().AddListener(SceneLink("NoSuchScene"));
    });
    list.Add("Other", [](Scene& s) { s.Create("OtherTitle"); });
    engine.SetBuildList(std::move(list));
    engine.Start(0);
    engine.Step(kFrame);
  }
  Button& ButtonOn(std::string_view name) { return *engine.Find(name)->Get<Button>(); }

  Engine engine;
};

TEST_F(SceneLinkTest, ATapLoadsTheSceneAtTheEndOfTheNextFrame) {
  ASSERT_TRUE(ButtonOn("ToOther").Click());
  EXPECT_EQ(engine.ActiveScene()->Name(), "Menu");
  engine.Step(kFrame);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Other");
  EXPECT_NE(engine.Find("OtherTitle"), nullptr);
}

TEST_F(SceneLinkTest, AnUnknownNameLoadsNothing) {
  ASSERT_TRUE(ButtonOn("Nowhere").Click());
  engine.Step(kFrame);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Menu");
  // The button keeps working, and so does the rest of the screen.
  ASSERT_TRUE(ButtonOn("Nowhere").Click());
  ASSERT_TRUE(ButtonOn("ToOther").Click());
  engine.Step(kFrame);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Other");
}

}  // namespace
}  // namespace engine::testing
