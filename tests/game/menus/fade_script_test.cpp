// The fade overlay: half a second of scaled time in either direction, touches blocked while a
// fade-in runs and released at the end of every fade, standing still while time does; and the
// overlay every screen of the area and mode flow carries.

#include <limits>
#include <string>

#include "game/menus/FadeScript.h"
#include "tests/game/menus/area_screens_fixture.h"

namespace game::testing {
namespace {

// A screen of its own: the overlay (transparent, not blocking, its image switched off) and a
// second canvas group that a fade can be pointed at.
class FadeScriptTest : public ScreenTest {
 protected:
  FadeScriptTest() {
    engine::BuildList list;
    list.Add("Faded", [](engine::Scene& s) {
      auto& fade = s.Create("FadeScript").Add<FadeScript>();
      engine::SceneObject& overlay = s.Create("FadeScript.fadeImg");
      overlay.Add<engine::Image>().SetEnabled(false);
      auto& group = overlay.Add<engine::CanvasGroup>();
      group.alpha = 0;
      group.blocksInput = false;
      fade.fadeImg = engine::Ref<engine::CanvasGroup>(group);
      s.Create("Panel").Add<engine::CanvasGroup>().alpha = 0;
    });
    engine.SetBuildList(std::move(list));
    engine.Start(0);
    Frames(1);
  }
  FadeScript& Fade() { return On<FadeScript>("FadeScript"); }
  engine::CanvasGroup& Overlay() { return On<engine::CanvasGroup>("FadeScript.fadeImg"); }
};

TEST_F(FadeScriptTest, AFadeInTakesHalfASecondAndBlocksTouchesUntilItEnds) {
  Fade().FadeIn();
  EXPECT_EQ(Overlay().alpha, 0.0f);
  EXPECT_TRUE(Overlay().blocksInput);
  Frames(1);
  EXPECT_NEAR(Overlay().alpha, 1.0f / 30.0f, 1e-4);
  Frames(14);  // 0.25 s
  EXPECT_NEAR(Overlay().alpha, 0.5f, 1e-4);
  Frames(14);
  EXPECT_LT(Overlay().alpha, 1.0f);
  EXPECT_TRUE(Overlay().blocksInput);
  Frames(1);  // 0.5 s: covered, and touches pass again
  EXPECT_EQ(Overlay().alpha, 1.0f);
  EXPECT_FALSE(Overlay().blocksInput);
  Frames(30);
  EXPECT_EQ(Overlay().alpha, 1.0f);
  EXPECT_FALSE(Overlay().blocksInput);
}

TEST_F(FadeScriptTest, AFadeOutShowsTheImageAndNeverBlocks) {
  Fade().FadeOut();
  EXPECT_TRUE(On<engine::Image>("FadeScript.fadeImg").Enabled());
  EXPECT_EQ(Overlay().alpha, 1.0f);
  EXPECT_FALSE(Overlay().blocksInput);
  Frames(15);
  EXPECT_NEAR(Overlay().alpha, 0.5f, 1e-4);
  EXPECT_FALSE(Overlay().blocksInput);
  Frames(15);
  EXPECT_EQ(Overlay().alpha, 0.0f);
  EXPECT_FALSE(Overlay().blocksInput);
}

TEST_F(FadeScriptTest, NothingAdvancesWhileTimeStandsStill) {
  Fade().FadeIn();
  Frames(6);
  float reached = Overlay().alpha;
  engine.GetClock().SetScale(0);
  Frames(120);
  EXPECT_EQ(Overlay().alpha, reached);
  EXPECT_TRUE(Overlay().blocksInput);
  engine.GetClock().SetScale(1);
  Frames(24);
  EXPECT_EQ(Overlay().alpha, 1.0f);
  EXPECT_FALSE(Overlay().blocksInput);
}

// Half speed stretches the fade to a second of real time.
TEST_F(FadeScriptTest, TheFadeRunsOnScaledTime) {
  engine.GetClock().SetScale(0.5);
  Fade().FadeIn();
  Frames(30);
  EXPECT_NEAR(Overlay().alpha, 0.5f, 1e-4);
  Frames(30);
  EXPECT_EQ(Overlay().alpha, 1.0f);
}

// Whichever group was faded, the end of the fade releases the overlay.
TEST_F(FadeScriptTest, TheEndOfAnyFadeReleasesTheOverlay) {
  Overlay().blocksInput = true;
  auto& panel = On<engine::CanvasGroup>("Panel");
  Fade().StartRoutine(Fade().FadeCanvasGroup(engine::Ref<engine::CanvasGroup>(panel), 0, 1, 0.25f));
  Frames(14);
  EXPECT_TRUE(Overlay().blocksInput);
  EXPECT_EQ(Overlay().alpha, 0.0f);
  Frames(1);
  EXPECT_EQ(panel.alpha, 1.0f);
  EXPECT_FALSE(Overlay().blocksInput);
}

// A span that is not a positive number of seconds ends the fade at once, at its end alpha.
class FadeSpan : public FadeScriptTest, public ::testing::WithParamInterface<float> {};

TEST_P(FadeSpan, ThatIsNotPositiveEndsTheFadeAtOnce) {
  Overlay().blocksInput = true;
  Fade().StartRoutine(Fade().FadeCanvasGroup(Fade().fadeImg, 0, 1, GetParam()));
  EXPECT_EQ(Overlay().alpha, 1.0f);
  EXPECT_FALSE(Overlay().blocksInput);
  Frames(5);
  EXPECT_EQ(Overlay().alpha, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FadeScript, FadeSpan,
                         ::testing::Values(0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()),
                         [](const auto& info) {
                           float span = info.param;
                           return span != span ? std::string("NaN")
                                  : span < 0   ? std::string("Negative")
                                               : std::string("Zero");
                         });

// A second fade started while one runs: both write the alpha until the older ends; the later one
// has the last word each frame and the overlay ends where it leads.
TEST_F(FadeScriptTest, AFadeStartedDuringAnotherTakesOver) {
  Fade().FadeIn();
  Frames(10);
  Fade().FadeOut();
  EXPECT_EQ(Overlay().alpha, 1.0f);
  Frames(20);  // the fade-in ends here and releases the overlay
  EXPECT_NEAR(Overlay().alpha, 1.0f - 20.0f / 30.0f, 1e-4);
  EXPECT_FALSE(Overlay().blocksInput);
  Frames(10);
  EXPECT_EQ(Overlay().alpha, 0.0f);
}

TEST_F(FadeScriptTest, MissingOverlayDoesNothing) {
  Fade().fadeImg = {};
  Fade().FadeIn();
  Fade().FadeOut();
  Frames(40);
  EXPECT_EQ(Overlay().alpha, 0.0f);
  EXPECT_FALSE(Overlay().blocksInput);
}

// The screens of the area and the mode flow, as the game builds them.
class FadeOnScreens : public ScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FadeOnScreens, TheOverlayStartsShownTransparentAndNotBlocking) {
  Open(GetParam());
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_TRUE(Active("FadeScript.fadeImg"));
    EXPECT_EQ(On<engine::CanvasGroup>("FadeScript.fadeImg").alpha, 0.0f);
    EXPECT_FALSE(On<engine::CanvasGroup>("FadeScript.fadeImg").blocksInput);
    Frames(60);  // nothing fades until the screen asks
  }
  EXPECT_EQ(FadeScript::Static.get(), &On<FadeScript>("FadeScript"));
}

TEST_P(FadeOnScreens, TheScreensFadeIsReachedThroughItsOperations) {
  Open(GetParam());
  Frames(1);
  engine.FindBehaviour("FadeScript")->CallOperation("FadeIn");
  EXPECT_TRUE(On<engine::CanvasGroup>("FadeScript.fadeImg").blocksInput);
  Frames(30);
  EXPECT_EQ(On<engine::CanvasGroup>("FadeScript.fadeImg").alpha, 1.0f);
  engine.FindBehaviour("FadeScript")->CallOperation("FadeOut");
  Frames(30);
  EXPECT_EQ(On<engine::CanvasGroup>("FadeScript.fadeImg").alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(FadeScript, FadeOnScreens, FlowScreens(), FlowScreenName);

// The static instance is the fade of the scene in place; the next scene's replaces it.
using FadeStatic = ScreenTest;

TEST_F(FadeStatic, TheStaticInstanceFollowsTheScene) {
  Open("1_SwordSelection");
  Frames(1);
  FadeScript* first = FadeScript::Static.get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Tap("Next"));
  Frames(1);
  ASSERT_EQ(Scene(), "4_AreaSelection");
  EXPECT_EQ(FadeScript::Static.get(), &On<FadeScript>("FadeScript"));
}

}  // namespace
}  // namespace game::testing
