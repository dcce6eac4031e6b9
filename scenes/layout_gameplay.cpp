// "2_Gameplay" on screen. Along the top, a strip with the health bar, the objective icon, the
// enemy counter, the countdown, the extra-health and pause buttons; the minimap below the health
// bar. Below the strip the on-screen controls: the move pad bottom left (the riding gaits above
// it), the attack, block and mount buttons bottom right, the look pad over the right half. The
// story panels and the popups are modal panels in the middle, their buttons in a row; the input
// overlay and the loading panel cover the screen.

#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "game/core/GameplayNames.h"
#include "scenes/gameplay_builder.h"
#include "scenes/layout_kit.h"
#include "scenes/scene_layouts.h"

namespace scenes {

namespace {

using engine::Vec2;
namespace p = palette;

constexpr float kStrip = 100.0f;  // the HUD strip's height

std::string Control(int i) { return Indexed("GamePlayScript.controls", i); }

void LayOutHud(engine::Scene& scene) {
  Dress(scene, "GamePlayScript.blockAreaForPopups").TopStrip(kStrip).Fill(p::kStrip).Round(0);
  Dress(scene, "GamePlayScript.healthBar")
      .At({0, 1}, {20, -32}, {230, 36})
      .Fill({0.85f, 0.2f, 0.2f, 1})
      .Round(8);
  Dress(scene, "GamePlayScript.map")
      .At({0, 1}, {20, -(kStrip + 10)}, {170, 170})
      .Fill({0.25f, 0.35f, 0.3f, 0.85f})
      .Caption("Map", 22);
  // The middle of the strip, kept clear of the health bar and the buttons on a 4:3 screen. The
  // game's objective sprite has no pixels: the box reads as a target beside the enemy counter.
  Dress(scene, "GamePlayScript.targetBox")
      .At({0.5f, 1}, {-190, -15}, {70, 70})
      .Fill(p::kPanel)
      .Icon(engine::Icon::kTarget);
  Dress(scene, "GamePlayScript.enemyCounterBox")
      .At({0.5f, 1}, {-40, -15}, {200, 70})
      .Fill(p::kPanel);
  DressText(scene, "GamePlayScript.enemyCounterText", 34).Stretch();
  DressText(scene, "TimeHandler.timer", 34).At({0.5f, 1}, {160, -15}, {170, 70});
  DressButton(scene, "GamePlayScript.addhealth", p::kAccept, "HP")
      .At({1, 1}, {-130, -15}, {100, 70})
      .Icon(engine::Icon::kExtraHealth);
  DressButton(scene, "GamePlayScript.pause", p::kSecondary, "")
      .At({1, 1}, {-20, -15}, {90, 70})
      .Icon(engine::Icon::kPause);
}

void LayOutControls(engine::Scene& scene) {
  // The layer covers the screen below the HUD strip, so the strip's buttons stay reachable.
  Dress(scene, Control(0)).BelowTop(kStrip).Fill(p::kClear);
  // The look pad is seen through: no fill of its own (a tinted half would lighten the world and
  // draw a seam down the middle), only a faint word along its top edge.
  Dressing look =
      Dress(scene, Control(1)).Span({0.5f, 0}, {1, 1}).Fill(p::kClear).Title("Look", 24);
  if (engine::SceneObject* o = look.Object()) o->Get<engine::Look>()->captionColor = p::kHint;
  struct Spot {
    int index;
    Vec2 offset;  // from the bottom-right corner
    float size;
    const char* caption;
  };
  // Neighbouring circles keep about 20 px between their edges (Block and Mount were 8 apart).
  const Spot spots[] = {
      {2, {-40, 40}, 150, "Attack"},  {3, {-210, 40}, 110, "Kick"},
      {4, {-40, 210}, 120, "Strong"}, {5, {-192, 170}, 110, "Block"},
      {6, {-340, 40}, 100, "Roll"},   {7, {-40, 350}, 100, "Sprint"},
      {8, {-170, 300}, 100, "Jump"},  {9, {-326, 180}, 100, "Mount"},
  };
  for (const Spot& s : spots) {
    Dress(scene, Control(s.index))
        .At({1, 0}, s.offset, {s.size, s.size})
        .Fill(p::kControl)
        .Caption(s.caption, 22)
        .Round(s.size * 0.5f);
  }
  Dress(scene, "MovePad").At({0, 0}, {40, 40}, {220, 220}).Fill(p::kControl).Round(110);
  // The pad's on-foot label: while riding the pad stays, unlabelled, and steers the horse.
  Dress(scene, "HorseControllerHandler.otherControls[0]")
      .Stretch()
      .Fill(p::kClear)
      .Caption("Move", 26)
      .PassThrough();
  Dress(scene, "HorseControllerHandler.otherControls[1]")
      .At({0, 0}, {280, 40}, {100, 100})
      .Fill(p::kControl)
      .Caption("Sword", 22)
      .Round(50);
  DressButton(scene, "HorseControllerHandler.controls[0]", p::kControl, "Trot")
      .At({0, 0}, {40, 280}, {120, 70});
  DressButton(scene, "HorseControllerHandler.controls[1]", p::kControl, "Run")
      .At({0, 0}, {180, 280}, {120, 70});
}

void LayOutStories(engine::Scene& scene) {
  struct Story {
    const char* title;
    std::initializer_list<const char*> lines;
  };
  const Story stories[] = {
      {"The raid",
       {"You are Aren, the last squire of the river keep.",
        "Raiders burned the villages along the river last night.",
        "Learn to fight with your sword: the valley needs you."}},
      {"The road north",
       {"The raiders fled north with the keep's horses.",
        "Ride after them and clear the road, camp by camp.",
        "Every village you free sends word ahead of you."}},
      {"The last gate",
       {"Their chief waits behind the gates of the old fort.",
        "Find the key, break the gates and end the raids,",
        "and the river valley will sleep in peace again."}},
  };
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "GamePlayScript.story" + std::to_string(i);
    Dressing panel = Dress(scene, name);
    panel.Centered({0, 0}, {820, 460}).Fill(p::kModalPanel).Modal().Title(stories[i - 1].title);
    if (engine::SceneObject* o = panel.Object()) {
      AddLines(scene, *o, name, stories[i - 1].lines, 110, 26, 44);
    }
  }
  ForEachNamed(scene, "GamePlayScript.BtnStoryOk", [](engine::SceneObject& ok) {
    Dress(&ok).At({0.5f, 0}, {0, 40}, {220, 90}).Fill(p::kPrimary).Caption("OK", 30).Round(16);
  });
}

// A popup button's caption, and whether it is the popup's main choice (drawn in the primary
// colour). Buttons are named "GamePlayScript.<op>".
struct PopupButton {
  const char* op;
  const char* caption;
  bool main;
};

PopupButton PopupButtonFor(std::string_view name) {
  static constexpr PopupButton kButtons[] = {
      {"BtnResume", "Resume", true},
      {"BtnReplay", "Replay", false},
      {"BtnMenu", "Menu", false},
      {"AdConfirmationPopup", "Continue", true},
      {"BtnNextLevel", "Next", true},
      {"BtnRateUs", "Rate", true},
      {"BtnNo", "No", false},
      {"ShowRewardedAd", "Watch video", true},
      {"NoAd", "No thanks", false},
      {"BtnOk", "OK", true},
      {"ShowHealthRewardedAd", "Watch video", true},
      {"NoHealthAd", "No thanks", false},
  };
  constexpr std::string_view kPrefix = "GamePlayScript.";
  if (name.starts_with(kPrefix)) {
    for (const PopupButton& b : kButtons) {
      if (name.substr(kPrefix.size()) == b.op) return b;
    }
  }
  return {"", "", false};
}

void LayOutPopups(engine::Scene& scene) {
  struct Popup {
    const char* title;
    std::initializer_list<const char*> lines;  // what happened, what each button does
    float top;                                 // the first line's height above the middle
  };
  const Popup popups[] = {
      {"Paused",
       {"The fight waits for you.", "Resume: back to the fight.",
        "Replay: start the level again.  Menu: leave the level."},
       110},
      {"You died",
       {"An enemy struck you down.", "Continue: watch a short video and fight on.",
        "Replay: start the level again.  Menu: leave the level."},
       110},
      {"You fell",
       {"You fell off the edge of the ground.", "Replay: start the level again.",
        "Menu: back to the main menu."},
       110},
      {"Level complete", {}, 0},
      {"All levels complete",
       {"You have won all ten levels: the valley is free.", "Replay: play this level again.",
        "Menu: back to the main menu."},
       110},
      {"Enjoying the game?",
       {"Tell others what you think of it.", "Rate: open the game's store page.  No: not now."},
       90},
      {"Continue?",
       {"Watch a short video to fight on where you fell.", "No thanks: the level stays lost."},
       90},
      {"No video available",
       {"No video could be played just now.", "OK: back to the level's end."},
       90},
      {"Extra health?",
       {"Watch a short video to refill your health.", "No thanks: fight on as you are."},
       90},
  };
  static_assert(sizeof(popups) / sizeof(popups[0]) == game::kPopupCount, "words for every popup");
  for (int i = 0; i < static_cast<int>(game::kPopupCount); ++i) {
    const std::string name = Indexed(game::kPopupsField, i);
    Dressing popup = Dress(scene, name);
    popup.Centered({0, -20}, {760, 440}).Fill(p::kModalPanel).Modal().Title(popups[i].title);
    engine::SceneObject* o = popup.Object();
    if (!o) continue;
    AddLines(scene, *o, name, popups[i].lines, popups[i].top, 24, 40);
    for (const auto& child : o->Children()) {
      if (child->Get<engine::Button>()) {
        const PopupButton button = PopupButtonFor(child->Name());
        Dress(child.get())
            .Fill(button.main ? p::kPrimary : p::kSecondary)
            .Caption(button.caption, 28)
            .Round(16);
      }
    }
    ButtonRow(*o, {210, 84}, 24, 36);
  }
  Dress(scene, "GamePlayScript.completedText1")
      .At({0.5f, 1}, {0, -80}, {520, 56})
      .Fill(p::kClear)
      .Caption("Training complete!", 34)
      .PassThrough();
  Dress(scene, "GamePlayScript.completedText2")
      .At({0.5f, 1}, {0, -80}, {520, 56})
      .Fill(p::kClear)
      .Caption("Well done!", 34)
      .PassThrough();
  // The results: each figure the game writes under its label.
  Dress(scene, "Stats").Centered({0, 10}, {560, 130}).Fill({0, 0, 0, 0.25f});
  DressText(scene, "Stats.enemyCounter", 44).Span({0, 0}, {0.5f, 0.65f});
  DressText(scene, "Stats.rewardText", 44).Span({0.5f, 0}, {1, 0.65f});
  if (engine::SceneObject* stats = FindInScene(scene, "Stats")) {
    engine::SceneObject& felled = scene.Create("Stats.enemyCounterLabel", stats);
    Dress(&felled).Span({0, 0.6f}, {0.5f, 1}).Fill(p::kClear).Caption("Enemies felled", 24);
    engine::SceneObject& coins = scene.Create("Stats.rewardLabel", stats);
    Dress(&coins).Span({0.5f, 0.6f}, {1, 1}).Fill(p::kClear).Caption("Coins", 24);
  }
}

void LayOutHints(engine::Scene& scene) {
  // The first hints of every level: how to walk and how to look. (Attack is taught by the
  // training level's lessons, once its control shows.)
  const char* hints[] = {"Drag the Move pad to walk", "Drag on the right to look around"};
  for (int i = 0; i < 2; ++i) {
    Dress(scene, Indexed("Tutorial.tags", i))
        .Centered({i == 0 ? -260.0f : 260.0f, 60}, {420, 110})
        .Fill({0.1f, 0.1f, 0.1f, 0.85f})
        .Caption(hints[i], 24)
        .PassThrough();
  }
}

// The training level's lessons. Each hint object lies in the level's content, where the lesson
// script shows and hides it; a canvas of its own lets it carry a line of words on the screen
// while it shows, without moving it in the tree.
void LayOutLessons(engine::Scene& scene) {
  const char* lessons[] = {
      "Walk into the glowing mark ahead",
      "Drag on the right side of the screen to look around",
      "Tap Attack for a quick cut (twice is faster than once)",
      "Tap Strong for a heavy blow: it breaks an enemy's wind-up",
      "Hold Block to guard: a blocked blow does no harm",
      "The bandits are coming: fell them all",
  };
  for (int i = 0; i < static_cast<int>(std::size(lessons)); ++i) {
    engine::SceneObject* tag = FindInScene(scene, Indexed("L1Script.tags", i));
    if (!tag || tag->Get<engine::Canvas>()) continue;
    tag->Add<engine::Canvas>();
    engine::SceneObject& line = scene.Create(Indexed("L1Script.lesson", i), tag);
    Dress(&line)
        .At({0.5f, 1.0f}, {0, -150}, {760, 70})
        .Fill({0.08f, 0.09f, 0.12f, 0.85f})
        .Caption(lessons[i], 26)
        .PassThrough();
  }
}

}  // namespace

void LayOutGameplay(engine::Scene& scene) {
  LayOutHud(scene);
  LayOutControls(scene);
  LayOutStories(scene);
  Dress(scene, "GamePlayScript.zeroAlpha").Stretch().Fill(p::kClear).Round(0);
  LayOutPopups(scene);
  DressLoading(scene, "GamePlayScript.loading", "GamePlayScript.filling");
  LayOutHints(scene);
  LayOutLessons(scene);
}

}  // namespace scenes
