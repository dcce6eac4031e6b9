// The scenes' layouts: every UI object of every scene has a rectangle and a look, and the screens
// are arranged as a player expects to find them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"
#include "scenes/level_selection_content.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

using engine::Rect;
using engine::ResolvedRect;

// One scene built on a fresh installation (the player at level `level`), after its first frame.
class SceneLayoutTest : public ::testing::Test {
 protected:
  void Open(const std::string& scene, int level = 2, bool policyAccepted = true) {
    rects_.clear();
    engine_.reset();  // one engine at a time
    engine_ = std::make_unique<engine::Engine>();
    engine_->Prefs().SetInt("Level", level);
    engine_->Prefs().SetInt("levelConditions", level);
    if (policyAccepted) engine_->Prefs().SetInt("Policy", 1);
    engine_->SetBuildList(MakeBuildList());
    int index = engine_->GetBuildList().IndexOf(scene);
    ASSERT_GE(index, 0) << scene;
    engine_->Start(index);
    engine_->Step(1.0 / 60.0);
    rects_.clear();
    for (const ResolvedRect& r : resolver_.Resolve(*engine_)) rects_[r.object->Name()] = r;
  }
  const ResolvedRect& R(const std::string& name) {
    auto it = rects_.find(name);
    if (it == rects_.end()) {
      ADD_FAILURE() << "no UI object " << name;
      static ResolvedRect none;
      return none;
    }
    return it->second;
  }
  std::string Caption(const std::string& name) {
    const ResolvedRect& r = R(name);
    return r.look ? r.look->caption : std::string();
  }
  std::string HitAt(engine::Vec2 p) {
    engine::TouchHit hit = engine_->Touch().HitTest(*engine_, p);
    if (!hit.object) return "nothing";
    return hit.button ? hit.object->Name() : "blocked by " + hit.object->Name();
  }

  // Members are destroyed in reverse order, so the engine, declared first, outlives the rectangles
  // that point at its objects.
  std::unique_ptr<engine::Engine> engine_;
  engine::LayoutResolver resolver_;
  std::map<std::string, ResolvedRect> rects_;
};

// The search begins at the parent, so a canvas does not count as lying under itself.
bool UnderCanvas(const engine::SceneObject& o) {
  for (const engine::SceneObject* at = o.Parent(); at; at = at->Parent()) {
    if (at->Get<engine::Canvas>()) return true;
  }
  return false;
}

TEST_F(SceneLayoutTest, EveryUiObjectOfEverySceneHasARectangleAndALook) {
  const engine::BuildList list = MakeBuildList();
  for (int i = 0; i < list.Size(); ++i) {
    Open(list.NameAt(i));
    engine_->ForEachObject([&](engine::SceneObject& o) {
      if (!UnderCanvas(o)) return;
      // Only objects that show something or take input need a rectangle and a look; a plain
      // grouping object under a canvas is passed over.
      const bool visual = o.Get<engine::Image>() || o.Get<engine::Button>() ||
                          o.Get<engine::Text>() || o.Get<engine::ScrollView>() ||
                          o.Get<engine::Scrollbar>();
      if (!visual) return;
      EXPECT_NE(o.Get<engine::LayoutRect>(), nullptr) << list.NameAt(i) << ": " << o.Name();
      EXPECT_NE(o.Get<engine::Look>(), nullptr) << list.NameAt(i) << ": " << o.Name();
    });
  }
}

TEST_F(SceneLayoutTest, EveryButtonCanBeReadAndLiesOnTheScreen) {
  const engine::BuildList list = MakeBuildList();
  for (int i = 0; i < list.Size(); ++i) {
    Open(list.NameAt(i));
    for (const auto& [name, r] : rects_) {
      if (!r.object->Get<engine::Button>()) continue;
      // A caption or a text says what a button does; only the icon slots show a picture
      // instead (the icon they download).
      const bool iconSlot = name.rfind("ServerIconAD.iconsPlacements[", 0) == 0 &&
                            r.object->Get<engine::Image>() != nullptr;
      bool childCaption = false;
      for (const auto& child : r.object->Children()) {
        const auto* look = child->Get<engine::Look>();
        if (look && !look->caption.empty()) childCaption = true;
      }
      bool labelled =
          (r.look && (!r.look->caption.empty() || r.look->icon != engine::Icon::kNone)) ||
          r.object->GetInChildren<engine::Text>(true) != nullptr || iconSlot || childCaption;
      EXPECT_TRUE(labelled) << list.NameAt(i) << ": " << name;
      EXPECT_GT(r.rect.w, 0) << name;
      // The carousel's cards scroll in from the side; everything else is on the screen.
      if (name.rfind("AreaSelection.BtnArea", 0) == 0) continue;
      EXPECT_GE(r.rect.x, 0) << name;
      EXPECT_GE(r.rect.y, 0) << name;
      EXPECT_LE(r.rect.Right(), engine::kReferenceWidth) << name;
      EXPECT_LE(r.rect.Top(), engine::kReferenceHeight) << name;
    }
  }
}

TEST_F(SceneLayoutTest, TheMainMenuIsAColumnWithItsPanelsModal) {
  Open("0_MainMenu");
  EXPECT_EQ(Caption("MainMenu.BtnPlay"), "Play");
  EXPECT_EQ(Caption("MainMenu.BtnSetting"), "Settings");
  EXPECT_EQ(Caption("MainMenu.BtnAccept"), "Accept");
  const char* column[] = {"MainMenu.BtnPlay", "MainMenu.BtnSetting", "MainMenu.BtnPrivacyPolicy",
                          "MainMenu.RateUs", "MainMenu.BtnExit"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(R(column[i]).rect.Center().x, 640) << column[i];
    if (i > 0) {
      // The y axis points up and rect.y is the lower edge, so each button's top must lie below the
      // bottom of the one before it: the array runs from the top of the screen down.
      EXPECT_LT(R(column[i]).rect.Top(), R(column[i - 1]).rect.y) << column[i];
    }
    // Hit at its centre, each button must answer itself, so none of the panels checked below may
    // be covering the column at the start.
    EXPECT_EQ(HitAt(R(column[i]).rect.Center()), column[i]);
  }
  for (const char* panel : {"MainMenu.setting", "MainMenu.policy", "MainMenu.Dailog"}) {
    EXPECT_TRUE(engine::IsModal(R(panel))) << panel;
    // The centre of the 1280 x 720 reference screen is (640, 360); one unit of slack is allowed.
    EXPECT_NEAR(R(panel).rect.Center().x, 640, 1) << panel;
    EXPECT_NEAR(R(panel).rect.Center().y, 360, 1) << panel;
  }
  EXPECT_EQ(R("MainMenu.loading").rect.w, 1280);
}

TEST_F(SceneLayoutTest, LevelCardsFormAFiveByTwoGridWithTheirNumbers) {
  Open("1_LevelSelection");
  for (int n = 1; n <= scenes::kLevelCards; ++n) {
    const std::string card = "LevelSelection.BtnLevel(" + std::to_string(n) + ")";
    EXPECT_EQ(Caption(card), std::to_string(n));
    const ResolvedRect& first =
        R(n <= 5 ? "LevelSelection.BtnLevel(1)" : "LevelSelection.BtnLevel(6)");
    EXPECT_FLOAT_EQ(R(card).rect.y, first.rect.y) << card;  // a row
    if (n > 5) {
      const std::string above = "LevelSelection.BtnLevel(" + std::to_string(n - 5) + ")";
      EXPECT_FLOAT_EQ(R(card).rect.x, R(above).rect.x) << card;  // a column
      EXPECT_LT(R(card).rect.Top(), R(above).rect.y) << card;
    } else if (n > 1) {
      const std::string left = "LevelSelection.BtnLevel(" + std::to_string(n - 1) + ")";
      EXPECT_GT(R(card).rect.x, R(left).rect.Right()) << card;
    }
    // The card's own Play button takes its touches (the lock drawn over it lets them through);
    // a locked level's Play is dimmed and takes no press (the player is on level 2).
    const std::string start = "LevelSelection.BtnStart(" + std::to_string(n) + ")";
    EXPECT_EQ(HitAt(R(start).rect.Center()), n <= 2 ? start : "blocked by " + start);
  }
}

TEST_F(SceneLayoutTest, TheHudRunsAlongTheTopAndItsStripCoversOnlyThat) {
  Open("2_Gameplay");
  engine_->Find("GamePlayScript.story1")->Hide();  // the story panel of level 2's start
  const ResolvedRect& strip = R("GamePlayScript.blockAreaForPopups");
  EXPECT_TRUE(strip.active);
  EXPECT_FLOAT_EQ(strip.rect.Top(), 720);
  EXPECT_LE(strip.rect.h, 120);
  EXPECT_FALSE(strip.rect.Contains({640, 360}));
  for (const char* name :
       {"GamePlayScript.healthBar", "GamePlayScript.enemyCounterBox", "TimeHandler.timer",
        "GamePlayScript.pause", "GamePlayScript.addhealth"}) {
    EXPECT_GE(R(name).rect.y, strip.rect.y) << name;
  }
  EXPECT_EQ(HitAt(R("GamePlayScript.pause").rect.Center()), "GamePlayScript.pause");
  EXPECT_EQ(HitAt(R("GamePlayScript.addhealth").rect.Center()), "GamePlayScript.addhealth");
  // The controls: the move pad bottom left, the attack button bottom right, the look pad on the
  // right half under the strip.
  EXPECT_LT(R("HorseControllerHandler.otherControls[0]").rect.Center().x, 320);
  EXPECT_LT(R("HorseControllerHandler.otherControls[0]").rect.Center().y, 360);
  EXPECT_GT(R("GamePlayScript.controls[2]").rect.Center().x, 960);
  EXPECT_LT(R("GamePlayScript.controls[2]").rect.Center().y, 360);
  const Rect pad = R("GamePlayScript.controls[1]").rect;
  EXPECT_FLOAT_EQ(pad.x, 640);
  EXPECT_FLOAT_EQ(pad.Right(), 1280);
  EXPECT_LE(pad.Top(), strip.rect.y);
  // The pad is seen through: it does not tint the half of the world it lies over.
  ASSERT_NE(R("GamePlayScript.controls[1]").look, nullptr);
  EXPECT_EQ(R("GamePlayScript.controls[1]").look->fill.a, 0.0f);
}

TEST_F(SceneLayoutTest, PopupsAreCentredModalPanelsWithTheirButtonsInARow) {
  Open("2_Gameplay");
  for (int i = 0; i < 9; ++i) {
    const std::string name = "GamePlayScript.popups[" + std::to_string(i) + "]";
    const ResolvedRect& popup = R(name);
    EXPECT_TRUE(engine::IsModal(popup)) << name;
    EXPECT_NEAR(popup.rect.Center().x, 640, 1) << name;
    // A rowY of -1 means that no button has been met yet; the first one sets the row for the rest.
    // previousRight starts at the popup's left edge, so the first button is also kept from
    // sticking out on that side.
    float rowY = -1, previousRight = popup.rect.x;
    // Children are visited in the order the popup holds them, so its buttons must be listed from
    // left to right as well as placed that way.
    for (const auto& child : popup.object->Children()) {
      if (!child->Get<engine::Button>()) continue;
      engine::LayoutRect* l = child->Get<engine::LayoutRect>();
      ASSERT_NE(l, nullptr) << child->Name();
      // Worked out from the popup's own rectangle, because a button's layout is relative to its
      // parent.
      Rect r = l->ResolveIn(popup.rect);
      if (rowY < 0) rowY = r.y;
      EXPECT_FLOAT_EQ(r.y, rowY) << name << " " << child->Name();
      // Side by side, left to right, none over another.
      EXPECT_GE(r.x, previousRight) << child->Name();
      EXPECT_LE(r.Right(), popup.rect.Right()) << child->Name();
      previousRight = r.Right();
    }
  }
  EXPECT_EQ(Caption("GamePlayScript.BtnNextLevel"), "Next");
}

// The controls a player knows by their picture carry it in the scene data, for the window to draw.
TEST_F(SceneLayoutTest, TheControlsKnownByTheirPictureCarryTheirIcon) {
  using engine::Icon;
  struct Case {
    const char* scene;
    const char* name;
    Icon icon;
  } cases[] = {
      {"2_Gameplay", "GamePlayScript.pause", Icon::kPause},
      {"2_Gameplay", "GamePlayScript.addhealth", Icon::kExtraHealth},
      {"0_MainMenu", "MainMenu.btnSound", Icon::kSound},
      {"0_MainMenu", "MainMenu.btnMusic", Icon::kMusic},
      {"0_MainMenu", "MainMenu.btnVibration", Icon::kVibration},
      {"0_MainMenu", "MainMenu.BtnSetting", Icon::kSettings},
      {"0_MainMenu", "MainMenu.BtnCross", Icon::kClose},
      {"0_MainMenu", "ServerIconAD.CancelMoreGames", Icon::kClose},
      {"1_LevelSelection", "LevelSelection.locks[1]", Icon::kLock},
      {"4_AreaSelection", "AreaSelection.locks[1]", Icon::kLock},
      {"1_LevelSelection", "LevelSelection.BtnBack", Icon::kBack},
      {"1_SwordSelection", "Back", Icon::kBack},
      {"4_AreaSelection", "AreaSelection.BtnBack", Icon::kBack},
      {"5_ModeSelection", "ModeSelection.BtnBack", Icon::kBack},
      {"2_Gameplay", "GamePlayScript.targetBox", Icon::kTarget},
      {"4_AreaSelection", "Area1.picture", Icon::kValley},
      {"4_AreaSelection", "Area2.picture", Icon::kMountain},
      {"4_AreaSelection", "Area3.picture", Icon::kFort},
      {"5_ModeSelection", "Mode1.picture", Icon::kBook},
      {"5_ModeSelection", "Mode2.picture", Icon::kSwords},
  };
  for (const Case& c : cases) {
    Open(c.scene);
    const ResolvedRect& r = R(c.name);
    ASSERT_NE(r.look, nullptr) << c.name;
    EXPECT_EQ(r.look->icon, c.icon) << c.scene << " " << c.name;
  }
}

// A card's picture fills its empty upper part and lets a tap through to the card.
TEST_F(SceneLayoutTest, ACardsPictureFillsItsUpperPartAndPassesTouchesToTheCard) {
  struct Case {
    const char* scene;
    const char* card;
    const char* picture;
  } cases[] = {
      {"4_AreaSelection", "AreaSelection.BtnArea(1)", "Area1.picture"},
      {"5_ModeSelection", "ModeSelection.modes[0]", "Mode1.picture"},
      {"5_ModeSelection", "ModeSelection.modes[1]", "Mode2.picture"},
  };
  for (const Case& c : cases) {
    Open(c.scene);
    const engine::Rect card = R(c.card).rect, picture = R(c.picture).rect;
    EXPECT_FALSE(engine::StopsTouches(R(c.picture))) << c.picture;
    // Inside the card, above its middle (y grows upwards).
    EXPECT_GE(picture.x, card.x) << c.picture;
    EXPECT_LE(picture.x + picture.w, card.x + card.w) << c.picture;
    EXPECT_GT(picture.y + picture.h * 0.5f, card.y + card.h * 0.5f) << c.picture;
    EXPECT_LE(picture.y + picture.h, card.y + card.h) << c.picture;
  }
}

// The round action controls are told apart by a thumb: no two come within 18 px edge to edge
// (they are anchored to the right edge, so this holds at every width).
TEST_F(SceneLayoutTest, TheRoundControlsKeepRoomBetweenThem) {
  Open("2_Gameplay");
  for (int a = 2; a <= 9; ++a) {
    for (int b = a + 1; b <= 9; ++b) {
      const std::string na = "GamePlayScript.controls[" + std::to_string(a) + "]";
      const std::string nb = "GamePlayScript.controls[" + std::to_string(b) + "]";
      const engine::Rect ra = R(na).rect, rb = R(nb).rect;
      const engine::Vec2 ca(ra.x + ra.w * 0.5f, ra.y + ra.h * 0.5f);
      const engine::Vec2 cb(rb.x + rb.w * 0.5f, rb.y + rb.h * 0.5f);
      const float gap = glm::length(ca - cb) - ra.w * 0.5f - rb.w * 0.5f;
      EXPECT_GE(gap, 18.0f) << na << " and " << nb;
    }
  }
}

}  // namespace
}  // namespace scenes
