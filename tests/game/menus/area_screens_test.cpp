// The scene data of the area and the mode flow: where the screens sit in the build list, the
// objects and fields each screen fills, and their starting states before the screen is walked.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/menus/AreaHandler.h"
#include "game/menus/AreaSelection.h"
#include "game/menus/FadeScript.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/ModeSelection.h"
#include "game/menus/SwipeHandler.h"
#include "tests/game/menus/area_screens_fixture.h"

namespace game::testing {
namespace {

// Builds one scene of the game without walking it: what the scene data alone says.
class AreaFlowSceneData : public ::testing::Test {
 protected:
  // Runs the scene's builder directly on a new Scene, with no engine start or frame. Each call
  // replaces the scene before it, so references taken from an earlier Build end there. An unknown
  // name fails the test but still returns an empty scene, because the builder list must not be
  // indexed with a negative number.
  engine::Scene& Build(const std::string& name) {
    engine::BuildList list = scenes::MakeBuildList();
    int index = list.IndexOf(name);
    EXPECT_GE(index, 0) << name;
    scene = std::make_unique<engine::Scene>(name, index);
    if (index >= 0) list.BuilderAt(index)(*scene);
    return *scene;
  }
  // Searches the roots in order and ignores whether an object is shown, so hidden panels are found
  // as well. Null means that no object has the name.
  engine::SceneObject* Find(std::string_view name) {
    for (auto& root : scene->Roots()) {
      if (engine::SceneObject* o = FindIn(*root, name)) return o;
    }
    return nullptr;
  }
  // Like Find, but a missing name is recorded as a failure and answered with an empty placeholder,
  // so that chained calls still have an object to work on. The placeholder is static and shared by
  // later calls.
  engine::SceneObject& Get(std::string_view name) {
    engine::SceneObject* o = Find(name);
    if (!o) {
      ADD_FAILURE() << "no object named " << name;
      static engine::SceneObject none("missing");
      return none;
    }
    return *o;
  }
  // Depth first, the object itself before its children; with duplicate names the first one met
  // wins.
  static engine::SceneObject* FindIn(engine::SceneObject& o, std::string_view name) {
    if (o.Name() == name) return &o;
    for (auto& c : o.Children()) {
      if (engine::SceneObject* f = FindIn(*c, name)) return f;
    }
    return nullptr;
  }
  // Expects the clip to carry the same name as its object. The ASSERTs leave only this helper, so
  // the calling test goes on after a failure here.
  void ExpectSound(std::string_view name) {
    auto* source = Get(name).Get<engine::AudioSource>();
    ASSERT_NE(source, nullptr) << name;
    EXPECT_FALSE(source->loop) << name;
    ASSERT_NE(source->clip, nullptr) << name;
    EXPECT_EQ(source->clip->name, name);
  }

  // Declared before `scene`, so it is constructed first and outlives the scene on teardown.
  engine::Engine engine;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(AreaFlowSceneData, TheAreaAndModeScreensFollowTheFirstThreeInTheBuildList) {
  engine::BuildList list = scenes::MakeBuildList();
  EXPECT_EQ(list.IndexOf("0_MainMenu"), 0);
  EXPECT_EQ(list.IndexOf("1_LevelSelection"), 1);
  EXPECT_EQ(list.IndexOf("2_Gameplay"), 2);
  for (const char* name : {"1_SwordSelection", "4_AreaSelection", "3_LevelSelection",
                           "5_ModeSelection", "2_LevelSelection"}) {
    // Being above 2 also proves that the screen is in the list at all; the order among these five
    // is left open.
    EXPECT_GT(list.IndexOf(name), 2) << name;
  }
}

TEST_F(AreaFlowSceneData, TheAreaSelectionCarriesThreeCardsInItsCarousel) {
  Build("4_AreaSelection");
  auto* selection = Get("AreaSelection").Get<AreaSelection>();
  ASSERT_NE(selection, nullptr);
  engine::SceneObject& row = Get("SwipeHandler");
  auto* swipe = row.Get<SwipeHandler>();
  ASSERT_NE(swipe, nullptr);

  // The row's scrollbar starts on the first card, and the scroll view drags it.
  engine::SceneObject& barObject = Get("SwipeHandler.scrollbar");
  // Addresses are compared here and below, so a reference to another object with equal contents
  // would not pass.
  ASSERT_EQ(swipe->scrollbar.get(), &barObject);
  auto* bar = barObject.Get<engine::Scrollbar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Value(), 0.0f);
  // A row without a parent gives null here and fails the ASSERT instead of being dereferenced.
  auto* view = row.Parent() ? row.Parent()->Get<engine::ScrollView>() : nullptr;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->scrollbar.get(), bar);
  EXPECT_EQ(view->pixelsPerValue, 800.0f);

  // The row's children are exactly the cards, each a button for its area with its lock and its
  // outline, the outline shared with the carousel.
  ASSERT_EQ(row.ChildCount(), 3u);
  // The sizes are fatal checks because the loop below indexes these lists directly.
  ASSERT_EQ(selection->locks.size(), 3u);
  ASSERT_EQ(selection->outlines.size(), 3u);
  ASSERT_EQ(swipe->outlines.size(), 3u);
  for (int area = 1; area <= 3; ++area) {
    SCOPED_TRACE("area " + std::to_string(area));
    // Areas count from 1 but children and lists from 0: area 2 is child 1, named BtnArea(2), with
    // locks[1] and outlines[1].
    engine::SceneObject& card = *row.Child(static_cast<size_t>(area - 1));
    EXPECT_EQ(card.Name(), "AreaSelection.BtnArea(" + std::to_string(area) + ")");
    ASSERT_NE(card.Get<AreaHandler>(), nullptr);
    EXPECT_EQ(card.Get<AreaHandler>()->num, area);
    auto* button = card.Get<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Exactly one listener, so that a tap calls BtnArea once, with the card's own area number.
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].target.get(), selection);
    EXPECT_EQ(button->onClick[0].operation, "BtnArea");
    EXPECT_EQ(button->onClick[0].intArg, area);

    std::string index = "[" + std::to_string(area - 1) + "]";
    engine::SceneObject& lock = Get("AreaSelection.locks" + index);
    engine::SceneObject& outline = Get("AreaSelection.outlines" + index);
    EXPECT_EQ(selection->locks[static_cast<size_t>(area - 1)].get(), &lock);
    EXPECT_EQ(selection->outlines[static_cast<size_t>(area - 1)].get(), &outline);
    EXPECT_EQ(swipe->outlines[static_cast<size_t>(area - 1)].get(), &outline);
    // The scene data shows every lock and outline; hiding those that don't fit the stored progress
    // happens only when the screen opens.
    EXPECT_TRUE(lock.Shown());
    EXPECT_TRUE(outline.Shown());
  }

  EXPECT_NE(Find("AreaSelection.BtnStart"), nullptr);
  EXPECT_NE(Find("AreaSelection.BtnBack"), nullptr);
  EXPECT_EQ(selection->loading.get(), &Get("AreaSelection.loading"));
  EXPECT_FALSE(Get("AreaSelection.loading").Shown());
  EXPECT_EQ(selection->filling.get(), &Get("AreaSelection.filling"));
  EXPECT_NE(Get("AreaSelection.filling").Get<engine::Image>(), nullptr);
  ExpectSound("AreaSelection.click");
  ExpectSound("AreaSelection.tap");
  EXPECT_EQ(selection->click.get(), Get("AreaSelection.click").Get<engine::AudioSource>());
  EXPECT_EQ(selection->tap.get(), Get("AreaSelection.tap").Get<engine::AudioSource>());
}

TEST_F(AreaFlowSceneData, TheModeSelectionCarriesTwoCardsAndALockedPlay) {
  Build("5_ModeSelection");
  auto* selection = Get("ModeSelection").Get<ModeSelection>();
  ASSERT_NE(selection, nullptr);
  ASSERT_EQ(selection->modes.size(), 2u);
  // The argument is one above the list index: modes[0] sends 1 and modes[1] sends 2.
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& card = Get("ModeSelection.modes[" + std::to_string(i) + "]");
    EXPECT_EQ(selection->modes[static_cast<size_t>(i)].get(), &card);
    auto* button = card.Get<engine::Button>();
    ASSERT_NE(button, nullptr);
    // `at` throws on an empty listener list, which fails the test instead of reading past the end.
    EXPECT_EQ(button->onClick.at(0).operation, "BtnMode");
    EXPECT_EQ(button->onClick.at(0).intArg, i + 1);
  }
  auto* play = Get("ModeSelection.play").Get<engine::Button>();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(selection->play.get(), play);
  // Play can't be pressed as the scene is built.
  EXPECT_FALSE(play->interactable);
  EXPECT_EQ(play->onClick.at(0).operation, "BtnStart");
  EXPECT_NE(Find("ModeSelection.BtnBack"), nullptr);
  EXPECT_FALSE(Get("ModeSelection.loading").Shown());
  ExpectSound("ModeSelection.click");
}

// The fixture base already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AreaFlowScreen : public AreaFlowSceneData,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(AreaFlowScreen, CarriesTheFadeOverlayAndTheReplayControl) {
  Build(GetParam());
  engine::SceneObject& overlay = Get("FadeScript.fadeImg");
  // The overlay is active from the start but has alpha 0 and doesn't block input, so it is
  // invisible and taps reach the buttons beneath it.
  EXPECT_TRUE(overlay.Shown());
  auto* group = overlay.Get<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksInput);
  EXPECT_NE(overlay.Get<engine::Image>(), nullptr);
  auto* fade = Get("FadeScript").Get<FadeScript>();
  ASSERT_NE(fade, nullptr);
  // The script holds the overlay's CanvasGroup, not its Image or the object itself.
  EXPECT_EQ(fade->fadeImg.get(), group);

  auto* replay = Get("Replay.BtnReplay").Get<engine::Button>();
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->onClick.at(0).operation, "BtnReplay");
}

INSTANTIATE_TEST_SUITE_P(AreaFlowSceneData, AreaFlowScreen, FlowScreens(), FlowScreenName);

// Both level selections of the flow are the level selection screen itself.
class AreaFlowLevelScreens : public AreaFlowSceneData,
                             public ::testing::WithParamInterface<const char*> {};

// Checks one level button and Back as a sample, not the full set of levels.
TEST_P(AreaFlowLevelScreens, CarryTheLevelSelection) {
  Build(GetParam());
  EXPECT_NE(Get("LevelSelection").Get<LevelSelection>(), nullptr);
  EXPECT_NE(Find("LevelSelection.BtnStart(1)"), nullptr);
  EXPECT_NE(Find("LevelSelection.BtnBack"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AreaFlowSceneData, AreaFlowLevelScreens,
                         ::testing::Values("3_LevelSelection", "2_LevelSelection"),
                         [](const auto& info) {
                           // GoogleTest needs unique names here, and without the digit both would
                           // read LevelSelection; 2_LevelSelection becomes LevelSelection2.
                           std::string scene = info.param;
                           return scene.substr(2) + scene[0];
                         });

// The ways into the flow and out of the sword screen: buttons that load their screen at once (at
// the end of the frame), the main menu's even while its privacy notice is open.
struct LinkCase {
  // `from` and `to` are scene names from the build list, `button` is the name of the object to tap
  // in `from`.
  const char* from;
  const char* button;
  const char* to;
};

// GoogleTest finds this by argument lookup and prints it for a failing case, in place of the
// struct's raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.from << " " << c.button; }

// Built on ScreenTest because following a link needs a running engine, not just the scene data.
class AreaFlowLinks : public ScreenTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AreaFlowLinks, LoadTheirScreenAtOnce) {
  const LinkCase& c = GetParam();
  Open(c.from);
  Frames(1);
  // Makes sure the notice really is open, or the main menu cases would not prove that its links
  // work beneath it.
  if (Scene() == "0_MainMenu") {
    ASSERT_TRUE(Active("MainMenu.policy"));
  }
  ASSERT_TRUE(Tap(c.button));
  // The tap only requests the load: the old scene stays active until the next frame ends, and a
  // single frame must be enough.
  EXPECT_EQ(Scene(), c.from);
  Frames(1);
  EXPECT_EQ(Scene(), c.to);
}

INSTANTIATE_TEST_SUITE_P(AreaFlowSceneData, AreaFlowLinks,
                         ::testing::Values(LinkCase{"0_MainMenu", "Modes", "5_ModeSelection"},
                                           LinkCase{"0_MainMenu", "Areas", "1_SwordSelection"},
                                           LinkCase{"1_SwordSelection", "Next", "4_AreaSelection"},
                                           LinkCase{"1_SwordSelection", "Back", "0_MainMenu"}),
                         [](const auto& info) {
                           // Drops the digit and underscore, then adds the button: 0_MainMenu with
                           // Modes gives MainMenuModes. The button keeps the two links of one
                           // screen apart.
                           std::string from = info.param.from;
                           return from.substr(2) + info.param.button;
                         });

}  // namespace
}  // namespace game::testing
