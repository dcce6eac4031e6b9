// "2_Gameplay", the HUD: the gameplay canvas with the minimap, health bar, enemy counter,
// objective icon, extra-health and pause buttons, the on-screen control layer, the story panels,
// the input overlay, the nine popups with their buttons, and the loading panel. Later children
// lie above earlier ones.

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "game/core/GameplayNames.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Stats.h"
#include "platform/MeleeController.h"
#include "scenes/gameplay_builder.h"
#include "scenes/gameplay_parts.h"
#include "scenes/layout_kit.h"
#include "scenes/screen_controls.h"

namespace scenes {

namespace {

using engine::Ref;
using engine::SceneObject;

constexpr int kPopups = static_cast<int>(game::kPopupCount);
constexpr int kControls = 10;
// The control layer fades in over this much scaled time on the training level.
constexpr double kFadeInSeconds = 1.0;

std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

SceneObject& AddImage(engine::Scene& scene, SceneObject& parent, const std::string& name) {
  SceneObject& o = scene.Create(name, &parent);
  o.Add<engine::Image>().sprite = NamedSprite(name);
  return o;
}

SceneObject& AddHiddenImage(engine::Scene& scene, SceneObject& parent, const std::string& name) {
  SceneObject& o = AddImage(scene, parent, name);
  o.Hide();
  return o;
}

engine::Button& AddButton(engine::Scene& scene, SceneObject& parent, game::GamePlayScript& gameplay,
                          const std::string& op) {
  engine::Button& button = AddBoundButton(scene, &parent, gameplay, "GamePlayScript", op);
  button.Object().Add<engine::Image>();
  return button;
}

engine::Text& AddText(engine::Scene& scene, SceneObject& parent, const std::string& name,
                      std::string text) {
  auto& t = scene.Create(name, &parent).Add<engine::Text>();
  t.text = std::move(text);
  return t;
}

// The whole control layer: a canvas group and an animator whose "FadeIn" raises the group's
// alpha from 0 to 1. The animator is off until the training level's start switches it on.
SceneObject& AddControls(engine::Scene& scene, SceneObject& canvas,
                         game::GamePlayScript& gameplay) {
  SceneObject& layer = scene.Create(Indexed("GamePlayScript.controls", 0), &canvas);
  layer.Add<engine::CanvasGroup>();
  auto& animator = layer.Add<engine::Animator>();
  animator.states.push_back({"FadeIn", kFadeInSeconds, [](SceneObject& o, float t) {
                               if (auto* group = o.Get<engine::CanvasGroup>()) group->alpha = t;
                             }});
  animator.defaultState = "FadeIn";
  animator.SetEnabled(false);
  gameplay.controls.emplace_back(layer);
  for (int i = 1; i < kControls; ++i) {
    gameplay.controls.emplace_back(AddImage(scene, layer, Indexed("GamePlayScript.controls", i)));
  }
  return layer;
}

void AddStoryPanels(engine::Scene& scene, SceneObject& canvas, game::GamePlayScript& gameplay) {
  Ref<SceneObject>* panels[] = {&gameplay.story1, &gameplay.story2, &gameplay.story3};
  for (int i = 0; i < 3; ++i) {
    SceneObject& panel =
        AddHiddenImage(scene, canvas, "GamePlayScript.story" + std::to_string(i + 1));
    AddButton(scene, panel, gameplay, "BtnStoryOk").backKey = true;
    *panels[i] = Ref<SceneObject>(panel);
  }
}

// The win popup's results panel, filled in each time the popup opens.
void AddStats(engine::Scene& scene, SceneObject& popup) {
  SceneObject& panel = scene.Create("Stats", &popup);
  auto& stats = panel.Add<game::Stats>();
  stats.enemyCounter = Ref<engine::Text>(AddText(scene, panel, "Stats.enemyCounter", "0"));
  stats.rewardText = Ref<engine::Text>(AddText(scene, panel, "Stats.rewardText", "0"));
}

// The popups' buttons that close them without a decision: the back key presses these.
bool ClosesPopup(const std::string& op) {
  return op == "BtnResume" || op == "BtnNo" || op == "NoAd" || op == "BtnOk" || op == "NoHealthAd";
}

void AddPopups(engine::Scene& scene, SceneObject& canvas, game::GamePlayScript& gameplay) {
  // The buttons of each popup, by the operation each is bound to.
  const std::vector<std::vector<std::string>> buttons = {
      {"BtnResume", "BtnReplay", "BtnMenu"},            // 0 pause
      {"AdConfirmationPopup", "BtnReplay", "BtnMenu"},  // 1 failed by death
      {"BtnReplay", "BtnMenu"},                         // 2 failed by a fall
      {"BtnNextLevel", "BtnReplay", "BtnMenu"},         // 3 level complete
      {"BtnReplay", "BtnMenu"},                         // 4 last level complete
      {"BtnRateUs", "BtnNo"},                           // 5 rating prompt
      {"ShowRewardedAd", "NoAd"},                       // 6 continue offer
      {"BtnOk"},                                        // 7 no video notice
      {"ShowHealthRewardedAd", "NoHealthAd"},           // 8 extra-health offer
  };
  for (int i = 0; i < kPopups; ++i) {
    SceneObject& popup = AddHiddenImage(scene, canvas, Indexed(game::kPopupsField, i));
    gameplay.popups.emplace_back(popup);
    if (i == static_cast<int>(game::PopupIndex(game::Popup::Win))) {
      gameplay.completedText1 =
          Ref<SceneObject>(AddHiddenImage(scene, popup, "GamePlayScript.completedText1"));
      gameplay.completedText2 =
          Ref<SceneObject>(AddHiddenImage(scene, popup, "GamePlayScript.completedText2"));
      AddStats(scene, popup);
    }
    for (const std::string& op : buttons[static_cast<size_t>(i)]) {
      AddButton(scene, popup, gameplay, op).backKey = ClosesPopup(op);
    }
  }
}

}  // namespace

SceneObject& BuildGameplayHud(engine::Scene& scene, game::GamePlayScript& gameplay) {
  SceneObject& canvas = scene.Create("GamePlayScript.canvas");
  gameplay.canvas = Ref<engine::Canvas>(canvas.Add<engine::Canvas>());
  // First, so that it lies behind the HUD's buttons: it takes the touches between them.
  gameplay.blockAreaForPopups =
      Ref<SceneObject>(AddImage(scene, canvas, "GamePlayScript.blockAreaForPopups"));

  gameplay.map = Ref<SceneObject>(AddImage(scene, canvas, "GamePlayScript.map"));
  gameplay.healthBar = Ref<SceneObject>(AddImage(scene, canvas, "GamePlayScript.healthBar"));
  SceneObject& counterBox = AddImage(scene, canvas, "GamePlayScript.enemyCounterBox");
  gameplay.enemyCounterBox = Ref<SceneObject>(counterBox);
  gameplay.enemyCounterText =
      Ref<engine::Text>(AddText(scene, counterBox, "GamePlayScript.enemyCounterText", "0 / 0"));
  SceneObject& target = AddImage(scene, canvas, "GamePlayScript.targetBox");
  gameplay.targetBox = Ref<engine::Image>(target.Get<engine::Image>());
  gameplay.targetSprite = NamedSprite("GamePlayScript.targetSprite");

  SceneObject& health = scene.Create("GamePlayScript.addhealth", &canvas);
  health.Add<engine::Image>();
  health.Add<engine::Button>().AddListener(
      engine::Listener::Bound(gameplay, "AdHealthConfirmationPopup"));
  gameplay.addhealth = Ref<SceneObject>(health);
  SceneObject& pause = scene.Create("GamePlayScript.pause", &canvas);
  pause.Add<engine::Image>();
  auto& pauseButton = pause.Add<engine::Button>();
  pauseButton.AddListener(engine::Listener::Bound(gameplay, "BtnPause"));
  pauseButton.backKey = true;  // the back key pauses while the pause button can be pressed
  gameplay.pause = Ref<SceneObject>(pause);

  AddControls(scene, canvas, gameplay);
  AddStoryPanels(scene, canvas, gameplay);

  // Transparent; shown once a level is decided, so that nothing under it takes a touch.
  SceneObject& overlay = AddHiddenImage(scene, canvas, "GamePlayScript.zeroAlpha");
  overlay.Get<engine::Image>()->color = engine::Color{0, 0, 0, 0};
  gameplay.zeroAlpha = Ref<SceneObject>(overlay);

  AddPopups(scene, canvas, gameplay);

  SceneObject& loading = AddHiddenImage(scene, canvas, "GamePlayScript.loading");
  gameplay.loading = Ref<SceneObject>(loading);
  SceneObject& filling = AddImage(scene, loading, "GamePlayScript.filling");
  filling.Get<engine::Image>()->SetFillAmount(0.0f);
  gameplay.filling = Ref<SceneObject>(filling);
  return canvas;
}

namespace {

// One on-screen action control: the control's object, and the player's action it is bound to.
struct ControlBinding {
  const char* object;
  const char* operation;
  bool held;  // held while the finger is down (the action's argument 1, then 0)
};

// The controls by their places in the control layer (the captions are the layout's).
constexpr ControlBinding kBindings[] = {
    {"GamePlayScript.controls[2]", "WeakAttack", false},
    {"GamePlayScript.controls[3]", "Kick", false},
    {"GamePlayScript.controls[4]", "StrongAttack", false},
    {"GamePlayScript.controls[5]", "Block", true},
    {"GamePlayScript.controls[6]", "Roll", false},
    {"GamePlayScript.controls[7]", "Sprint", true},
    {"GamePlayScript.controls[8]", "Jump", false},
    {"GamePlayScript.controls[9]", "Mount", false},
    {"HorseControllerHandler.otherControls[1]", "ToggleSword", false},
};

// Binds `control` to `op` of the player's controller. An action the controller does not publish
// is left unbound: its control stays a plain image rather than a button that fails.
void Bind(SceneObject& control, platform::MeleeController& melee, const ControlBinding& b) {
  const engine::Operations::Entry* entry = melee.Published().Find(b.operation);
  if (!entry) return;
  engine::Button* button = control.Get<engine::Button>();
  if (!button) button = &control.Add<engine::Button>();
  if (!b.held) {
    button->AddListener(engine::Listener::Bound(melee, b.operation));
    return;
  }
  if (entry->argument != engine::Operations::Argument::Int) {
    // A held action without an argument acts once, at the press.
    button->onDown.push_back(engine::Listener::Bound(melee, b.operation));
    return;
  }
  button->onDown.push_back(engine::Listener::Bound(melee, b.operation, 1));
  button->onUp.push_back(engine::Listener::Bound(melee, b.operation, 0));
}

}  // namespace

void BindGameplayControls(GameplayParts& parts) {
  if (!parts.scene || !parts.meleeController) return;
  for (const ControlBinding& b : kBindings) {
    ForEachNamed(*parts.scene, b.object,
                 [&](SceneObject& control) { Bind(control, *parts.meleeController, b); });
  }
}

}  // namespace scenes
