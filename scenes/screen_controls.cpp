/*
 * Shared helpers that the scene builders use to create controls and wire them up in one call. The
 * button helpers bind a named operation of a behaviour, with an optional number, so that behaviour
 * must exist first. The fade and replay pair is built from the same pieces.
 */
#include "scenes/screen_controls.h"

#include "game/menus/FadeScript.h"
#include "game/menus/Replay.h"

namespace scenes {

engine::Button& AddBoundButton(engine::Scene& scene, engine::SceneObject* parent,
                               engine::Behaviour& target, const std::string& owner,
                               const std::string& op, std::optional<int> arg) {
  // Owner "Replay" with "BtnReplay" gives "Replay.BtnReplay"; an argument of 3 would add "(3)".
  // The test is for presence, so an argument of 0 is written too.
  std::string name = owner + "." + op + (arg ? "(" + std::to_string(*arg) + ")" : "");
  auto& button = scene.Create(name, parent).Add<engine::Button>();
  button.AddListener(engine::Listener::Bound(target, op, arg));
  return button;
}

engine::SceneObject& AddImageButton(engine::Scene& scene, engine::SceneObject& parent,
                                    const std::string& name, engine::Behaviour& target,
                                    const std::string& op, std::optional<int> arg) {
  engine::SceneObject& o = scene.Create(name, &parent);
  o.Add<engine::Image>();
  o.Add<engine::Button>().AddListener(engine::Listener::Bound(target, op, arg));
  return o;
}

engine::AudioSource& AddSound(engine::Scene& scene, engine::SceneObject* parent,
                              const std::string& name) {
  auto& source = scene.Create(name, parent).Add<engine::AudioSource>();
  // The clip takes the object's own name, so renaming the object also changes which clip is asked
  // for.
  source.clip = engine::MakeClip(name);
  source.loop = false;
  return source;
}

void AddFadeAndReplay(engine::Scene& scene, engine::SceneObject& canvas) {
  auto& replay = scene.Create("Replay").Add<game::Replay>();
  AddBoundButton(scene, &canvas, replay, "Replay", "BtnReplay");

  auto& fade = scene.Create("FadeScript").Add<game::FadeScript>();
  // The overlay is created after the replay button on the same canvas. It is opaque black, but the
  // group's alpha of 0 hides it and blocksInput lets touches reach the controls; the fade
  // behaviour works through that group.
  engine::SceneObject& overlay = scene.Create("FadeScript.fadeImg", &canvas);
  overlay.Add<engine::Image>().color = engine::Color{0, 0, 0, 1};
  auto& group = overlay.Add<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksInput = false;
  fade.fadeImg = engine::Ref<engine::CanvasGroup>(group);
}

}  // namespace scenes
