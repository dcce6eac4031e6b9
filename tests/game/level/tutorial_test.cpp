// The one-time hint: on the first play of level 1 the overlay holds input while the hints grow
// in, stay and shrink away; stored at once, so it never comes again; other levels leave it be.

#include "game/level/Tutorial.h"

#include "engine/ui.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

class TutorialTest : public LevelTest {
 protected:
  void LoadHint(int level, int hints = 2) {
    Load(level, [this, hints](engine::Scene& s) {
      tutorial = &s.Create("Tutorial").Add<Tutorial>();
      for (int i = 0; i < hints; ++i) {
        SceneObject& tag = s.Create("Tutorial.tags[" + std::to_string(i) + "]");
        tag.SetLocalScale(Vec3(0, 0, 1));
        tutorial->tags.emplace_back(tag);
        tags.push_back(&tag);
      }
    });
  }
  int Stored() { return engine.Prefs().GetInt("Tutorial"); }
  bool Blocked() const { return gameplay->zeroAlpha->IsActive(); }

  Tutorial* tutorial = nullptr;
  std::vector<SceneObject*> tags;
};

TEST_F(TutorialTest, TheFirstPlayOfLevelOneGrowsStaysAndShrinksTheHint) {
  LoadHint(1);
  EXPECT_EQ(Stored(), 1);
  EXPECT_TRUE(Blocked());
  Seconds(1.25);  // grown half way
  EXPECT_NEAR(tags[0]->LocalScale().x, 0.5f, 1e-3f);
  Seconds(0.25);
  EXPECT_EQ(tags[1]->LocalScale(), Vec3(1, 1, 1));
  Seconds(10.25);
  EXPECT_NEAR(tags[0]->LocalScale().y, 0.5f, 1e-3f);
  EXPECT_TRUE(Blocked());
  Seconds(0.25);  // 12 s in all
  EXPECT_EQ(tags[0]->LocalScale(), Vec3(0, 0, 1));
  EXPECT_FALSE(Blocked());
  Seconds(15);
  EXPECT_FALSE(Blocked());
}

TEST_F(TutorialTest, AStoredHintDoesNotComeAgain) {
  engine.Prefs().SetInt("Tutorial", 1);
  LoadHint(1);
  Seconds(2);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(tags[0]->LocalScale(), Vec3(0, 0, 1));
}

TEST_F(TutorialTest, AnotherLevelDoesNotUseTheHintUp) {
  LoadHint(4);
  Seconds(2);
  EXPECT_EQ(Stored(), 0);
  EXPECT_FALSE(Blocked());
}

TEST_F(TutorialTest, WithoutHintObjectsNoOverlayIsShownAndTheHintCountsAsShown) {
  LoadHint(1, 0);
  EXPECT_EQ(Stored(), 1);
  EXPECT_FALSE(Blocked());
}

TEST_F(TutorialTest, APauseHoldsTheHint) {
  LoadHint(1);
  engine::Time::SetScale(0);
  Seconds(20);
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(tags[0]->LocalScale(), Vec3(0, 0, 1));
  engine::Time::SetScale(1);
  Seconds(12);
  EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace game::testing
