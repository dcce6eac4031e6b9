// "2_Gameplay", the HUD: the gameplay canvas with the minimap, health bar, enemy counter,
// objective icon, extra-health and pause buttons, the on-screen control layer, the story panels,
// the input overlay, the nine popups with their buttons, and the loading panel. Later children
// lie above earlier ones.

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Stats.h"
#include "scenes/gameplay_builder.h"
#include "scenes/screen_controls.h"

namespace scenes {

namespace {

using engine::Ref;
using engine::SceneObject;

constexpr int kPopups = 9;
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

void AddButton(engine::Scene& scene, SceneObject& parent, game::GamePlayScript& gameplay,
               const std::string& op) {
  AddBoundButton(scene, &parent, gameplay, "GamePlayScript", op).Object().Add<engine::Image>();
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
    AddButton(scene, panel, gameplay, "BtnStoryOk");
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
    SceneObject& popup = AddHiddenImage(scene, canvas, Indexed("GamePlayScript.popups", i));
    gameplay.popups.emplace_back(popup);
    if (i == 3) {
      gameplay.completedText1 =
          Ref<SceneObject>(AddHiddenImage(scene, popup, "GamePlayScript.completedText1"));
      gameplay.completedText2 =
          Ref<SceneObject>(AddHiddenImage(scene, popup, "GamePlayScript.completedText2"));
      AddStats(scene, popup);
    }
    for (const std::string& op : buttons[static_cast<size_t>(i)]) {
      AddButton(scene, popup, gameplay, op);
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
  pause.Add<engine::Button>().AddListener(engine::Listener::Bound(gameplay, "BtnPause"));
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

}  // namespace scenes
