/*
 * Builds two small scenes, a menu and a room, with the behaviours that run in them, and lists both
 * for the engine. A button reaches its behaviour by operation name, so the name given by the scene
 * builder must match one that the behaviour publishes. The builders also fill the references that
 * the operations work on, many of which must be set before a button is pressed. Longer work is
 * only started by an operation: the menu's frame update then carries on the fade and shows the
 * progress of the load. The menu loads the room and the room loads the menu, both by scene name.
 */
#include "scenes/engine_test_scenes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/core/GameSettings.h"

namespace scenes {

namespace enginetest {

using engine::Ref;
using engine::SceneObject;

// The menu of the engine's test world: every button is bound to one of its operations.
class TestMenu : public engine::Behaviour {
 public:
  // BuildTestMenu() fills these references. The button operations use them directly, so they must
  // point at live objects by the time a button is pressed.
  Ref<SceneObject> panel, fader, loadingPanel, spinner;
  Ref<engine::Text> title, netStatus;
  Ref<engine::Image> icon, loadingBar;
  Ref<engine::Button> locked;
  Ref<engine::AudioSource> click, music;
  std::shared_ptr<engine::Sprite> icons[2];
  // BtnNextTrack() wraps its index at 2, the length of this array; change the two together.
  std::shared_ptr<engine::AudioClip> tracks[2];
  std::shared_ptr<SceneObject> coin;

  void OnStart() override {
    // Read once at the start: a preference changed later does not reach the title until a menu
    // starts again or SetTitle() is called.
    SetTitle(engine::Engine::Current().Prefs().GetInt("TestStartLevel"));
    if (auto* m = music.get()) m->Play();
  }

  void OnFrame() override {
    if (auto* t = netStatus.get()) {
      const char* now = engine::Platform::InternetReachable() ? "online" : "offline";
      // Written only when the wording differs, so a steady connection leaves the text untouched.
      if (t->text != now) t->text = now;
    }
    if (fading_) {
      if (auto* g = fader ? fader->Get<engine::CanvasGroup>() : nullptr) {
        // The fade takes 0.5 s from alpha 0: a frame of 0.1 s adds 0.2. The cap makes it end at
        // exactly 1, which clears the flag and stops the fade.
        g->alpha = std::min(1.0f, g->alpha + static_cast<float>(engine::Time::Delta() / 0.5));
        fading_ = g->alpha < 1.0f;
      }
    }
    // Until BtnLoadRoom() sets load_, the bar keeps the 0 it was built with.
    if (load_ && loadingBar) loadingBar->SetFillAmount(static_cast<float>(load_->Progress()));
  }

  void OnQuit() override { engine::Platform::Log("the test menu quits"); }

  // Listeners look methods up by these strings, so a string changed here must also change where a
  // button is bound to it. The listed methods take no argument, an int or an object.
  void Publish(engine::Operations& ops) override {
    ops.Add("BtnShowPanel", &TestMenu::BtnShowPanel);
    ops.Add("BtnHidePanel", &TestMenu::BtnHidePanel);
    ops.Add("BtnPlayClick", &TestMenu::BtnPlayClick);
    ops.Add("BtnStopMusic", &TestMenu::BtnStopMusic);
    ops.Add("BtnToggleMute", &TestMenu::BtnToggleMute);
    ops.Add("BtnNextTrack", &TestMenu::BtnNextTrack);
    ops.Add("BtnSetVolume", &TestMenu::BtnSetVolume);
    ops.Add("BtnSavePref", &TestMenu::BtnSavePref);
    ops.Add("BtnSlowMotion", &TestMenu::BtnSlowMotion);
    ops.Add("BtnPause", &TestMenu::BtnPause);
    ops.Add("BtnResume", &TestMenu::BtnResume);
    ops.Add("BtnOpenPage", &TestMenu::BtnOpenPage);
    ops.Add("BtnLoadRoom", &TestMenu::BtnLoadRoom);
    ops.Add("BtnFadeIn", &TestMenu::BtnFadeIn);
    ops.Add("BtnGrow", &TestMenu::BtnGrow);
    ops.Add("BtnSpin", &TestMenu::BtnSpin);
    ops.Add("BtnNextIcon", &TestMenu::BtnNextIcon);
    ops.Add("BtnLocked", &TestMenu::BtnLocked);
    ops.Add("BtnUnlock", &TestMenu::BtnUnlock);
    ops.Add("BtnQuit", &TestMenu::BtnQuit);
    ops.Add("BtnLog", &TestMenu::BtnLog);
    ops.Add("BtnRoll", &TestMenu::BtnRoll);
    ops.Add("SetTitle", &TestMenu::SetTitle);
    ops.Add("SpawnCoins", &TestMenu::SpawnCoins);
    ops.Add("DestroyCoins", &TestMenu::DestroyCoins);
    ops.Add("Highlight", &TestMenu::Highlight);
  }

  void BtnShowPanel() { panel->Show(); }
  void BtnHidePanel() { panel->Hide(); }
  void BtnPlayClick() { click->Play(); }
  void BtnStopMusic() { music->Stop(); }
  void BtnToggleMute() { music->mute = !music->mute; }
  void BtnNextTrack() {
    // The index runs 0, 1, 0. The clip is assigned before Play(), so the new track is the one that
    // starts.
    track_ = (track_ + 1) % 2;
    music->clip = tracks[track_];
    music->Play();
  }
  void BtnSetVolume(int percent) {
    // Clamped first, so 150 gives 1 and -5 gives 0. Dividing by a float keeps the fraction: 50
    // gives 0.5, where integer division would give 0.
    float v = std::clamp(percent, 0, 100) / 100.0f;
    music->volume = v;
    engine::Engine::Current().Prefs().SetFloat("Volume", v);
  }
  void BtnSavePref(int value) { engine::Engine::Current().Prefs().SetInt("TestScore", value); }
  void BtnSlowMotion() { engine::Time::SetScale(0.5); }
  void BtnPause() {
    // The time scale and the audio pause are separate switches, so BtnResume() has to undo both.
    engine::Time::SetScale(0);
    engine::Audio::SetPaused(true);
  }
  void BtnResume() {
    // Sets normal speed instead of bringing back the earlier scale, so resuming also ends the slow
    // motion of BtnSlowMotion().
    engine::Time::SetScale(1);
    engine::Audio::SetPaused(false);
  }
  void BtnOpenPage() { engine::Platform::OpenAddress(game::GameSettings::PrivacyPolicyUrl()); }
  void BtnLoadRoom() {
    // load_ stays set once a load has begun, so further presses do not start a second one.
    if (load_) return;
    loadingPanel->Show();
    load_ = engine::Scenes::LoadAsync("1_TestRoom");
  }
  void BtnFadeIn() {
    // Input is blocked from the press on, while the alpha is still low; OnFrame() does the fading
    // itself.
    if (auto* g = fader->Get<engine::CanvasGroup>()) g->blocksInput = true;
    fading_ = true;
  }
  void BtnGrow() { engine::Tweens::Scale(*spinner, engine::Vec3(2.0f), 1.0); }
  void BtnSpin() {
    // 720 degrees is two whole turns, which as a quaternion is the same pose as the start. The
    // angles must be interpolated as Euler values for the spin to show.
    engine::Tweens::Rotate(*spinner, engine::Vec3(0, 720, 0), 2.0, true, engine::RotateMode::Euler);
  }
  // Sets the second icon outright instead of cycling as BtnNextTrack() does, so a second press
  // changes nothing.
  void BtnNextIcon() { icon->sprite = icons[1]; }
  // Two buttons are bound to this: one that is not interactable until BtnUnlock(), and one whose
  // component is disabled. The log line shows that a press got through.
  void BtnLocked() { engine::Platform::Log("the locked button was pressed"); }
  void BtnUnlock() { locked->interactable = true; }
  void BtnQuit() { engine::Platform::Quit(); }
  void BtnLog() { engine::Platform::Log("hello from the test menu"); }
  // A random number from the run's seed, in the trace.
  void BtnRoll() {
    engine::Platform::Log("rolled " + std::to_string(engine::Random::Range(1, 1000001)));
  }
  void SetTitle(int level) { title->text = "Level " + std::to_string(level); }
  void SpawnCoins(int count) {
    // A negative count places nothing and 250 places 100. Calls add up: SpawnCoins(3) twice leaves
    // six coins, two each at x = 0, 1 and 2.
    for (int i = 0; i < std::clamp(count, 0, 100); ++i) {
      SceneObject& c = engine::Objects::Instantiate(*coin, nullptr, engine::Vec3(i, 0, 0));
      coins_.push_back(Ref<SceneObject>(c));
    }
  }
  void DestroyCoins() {
    for (auto& c : coins_) {
      // Entries whose reference yields null are skipped. Clearing the list afterwards keeps a
      // second call from going over the same coins again.
      if (SceneObject* o = c.get()) engine::Objects::Destroy(*o);
    }
    coins_.clear();
  }
  // Takes an object: a script cannot call it.
  void Highlight(SceneObject* /*target*/) {}

 private:
  bool fading_ = false;
  int track_ = 0;
  std::shared_ptr<engine::SceneLoad> load_;
  std::vector<Ref<SceneObject>> coins_;
};

// Driven by the keyboard: "1" steps right, "2" held turns it, "Escape" toggles the panel.
class KeyMover : public engine::Behaviour {
 public:
  Ref<SceneObject> panel;

  void OnFrame() override {
    SceneObject& o = Object();
    if (engine::Input::KeyDown("1")) o.SetLocalPosition(o.LocalPosition() + engine::Vec3(1, 0, 0));
    if (engine::Input::KeyHeld("2")) {
      // Scaled by the frame delta, so the speed does not depend on the frame rate: a frame of 0.1
      // s turns 9 degrees. The new turn is multiplied on the right, which makes it a turn about
      // the object's own y axis.
      float degrees = static_cast<float>(90.0 * engine::Time::Delta());
      o.SetLocalRotation(o.LocalRotation() * engine::EulerToQuat(engine::Vec3(0, degrees, 0)));
    }
    if (engine::Input::KeyDown("Escape")) {
      if (SceneObject* p = panel.get()) p->SetShown(!p->Shown());
    }
  }
};

// Writes what the primary pointer did in this frame on its text.
class PointerReadout : public engine::Behaviour {
 public:
  void OnFrame() override {
    auto* text = Object().Get<engine::Text>();
    if (!text) return;
    engine::InputState& in = engine::Engine::Current().Input();
    // The text is built only in a frame that changes it.
    auto at = [&in] {
      engine::Vec2 p = in.PointerPosition();
      // The casts cut off the fraction: 12.9 is written as 12.
      return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    };
    // The order decides what a frame with several events shows: a press and a release in one frame
    // read as "pressed". Holding still matches no branch and keeps the last text.
    if (in.PointerPressed()) {
      text->text = "pressed " + at();
    } else if (in.PointerReleased()) {
      text->text = "released";
    } else if (in.PointerHeld() && in.PointerDelta() != engine::Vec2(0.0f)) {
      text->text = "moved " + at();
    }
  }
};

// Lives across scene loads; a copy that a later load of its scene brings removes itself.
class Survivor : public engine::Behaviour {
 public:
  void OnFirstActivation() override {
    SceneObject* kept = Kept().get();
    // The first object to get here is remembered and kept; a later one finds it and destroys
    // itself without registering. When the reference yields null, the newcomer takes the place.
    if (kept && kept != &Object()) {
      engine::Objects::Destroy(Object());
      return;
    }
    Kept() = Ref<SceneObject>(Object());
    engine::Objects::KeepAcrossLoads(Object());
  }

 private:
  static Ref<SceneObject>& Kept() {
    // A static local, so all Survivor objects share one reference that does not go away with a
    // scene.
    static Ref<SceneObject> kept;
    return kept;
  }
};

// The second scene: a banner shown by a timed routine and hidden by a delayed call.
class TestRoom : public engine::Behaviour {
 public:
  Ref<SceneObject> banner;

  void OnStart() override {
    StartRoutine(ShowBanner());
    // The delayed call names its method by string, so "HideBanner" must stay among the operations
    // published below.
    CallLater("HideBanner", 2);
  }
  void Publish(engine::Operations& ops) override {
    ops.Add("HideBanner", &TestRoom::HideBanner);
    ops.Add("BtnBack", &TestRoom::BtnBack);
  }
  void HideBanner() { banner->Hide(); }
  // The name must match the one under which MakeEngineTestBuildList() adds the menu.
  void BtnBack() { engine::Scenes::Load("0_TestMenu"); }

 private:
  engine::Routine ShowBanner() {
    // Only this routine waits; OnStart() goes on to schedule the hiding, so the two times count
    // side by side.
    co_await engine::WaitSeconds(1);
    banner->Show();
  }
};

// Builds the button's name from the owner, the operation and any argument: "TestMenu",
// "BtnSavePref" and 7 give "TestMenu.BtnSavePref(7)". The same operation name is bound to the
// target, so the target must publish it.
engine::Button& AddButton(engine::Scene& scene, SceneObject* parent, engine::Behaviour& target,
                          const std::string& owner, const std::string& op,
                          std::optional<int> arg = std::nullopt) {
  std::string name = owner + "." + op + (arg ? "(" + std::to_string(*arg) + ")" : "");
  auto& b = scene.Create(name, parent).Add<engine::Button>();
  b.AddListener(engine::Listener::Bound(target, op, arg));
  return b;
}

// The clip is taken by value and moved in: a caller that passes its own shared pointer keeps it,
// as the menu does with tracks[0].
engine::AudioSource& AddSource(engine::Scene& scene, SceneObject* parent, const std::string& name,
                               std::shared_ptr<engine::AudioClip> clip, bool loop) {
  auto& a = scene.Create(name, parent).Add<engine::AudioSource>();
  a.clip = std::move(clip);
  a.loop = loop;
  return a;
}

void BuildTestMenu(engine::Scene& scene) {
  SceneObject& canvas = scene.Create("Canvas");
  canvas.Add<engine::Canvas>();
  SceneObject& root = scene.Create("TestMenu");
  // Created before the buttons, because each listener is bound to this behaviour.
  auto& menu = root.Add<TestMenu>();

  // These operations take no argument and sit directly on the canvas. The others are added below
  // because they carry a number, belong inside the panel or need their button locked.
  for (const char* op :
       {"BtnShowPanel", "BtnPlayClick", "BtnStopMusic", "BtnToggleMute", "BtnNextTrack",
        "BtnSlowMotion", "BtnPause", "BtnResume", "BtnOpenPage", "BtnLoadRoom", "BtnFadeIn",
        "BtnGrow", "BtnSpin", "BtnNextIcon", "BtnUnlock", "BtnQuit", "BtnLog", "BtnRoll"}) {
    AddButton(scene, &canvas, menu, "TestMenu", op);
  }
  AddButton(scene, &canvas, menu, "TestMenu", "BtnSavePref", 7);
  AddButton(scene, &canvas, menu, "TestMenu", "BtnSetVolume", 50);
  engine::Button& locked = AddButton(scene, &canvas, menu, "TestMenu", "BtnLocked");
  locked.interactable = false;
  menu.locked = Ref<engine::Button>(locked);
  // A button switched off: taps on it do nothing.
  auto& disabled = scene.Create("TestMenu.BtnDisabled", &canvas).Add<engine::Button>();
  disabled.AddListener(engine::Listener::Bound(menu, "BtnLocked"));
  disabled.SetEnabled(false);

  SceneObject& panel = scene.Create("TestMenu.panel", &canvas);
  AddButton(scene, &panel, menu, "TestMenu", "BtnHidePanel");
  panel.Hide();
  menu.panel = Ref<SceneObject>(panel);

  menu.title = Ref<engine::Text>(scene.Create("TestMenu.title", &canvas).Add<engine::Text>());
  menu.netStatus =
      Ref<engine::Text>(scene.Create("TestMenu.netStatus", &canvas).Add<engine::Text>());

  menu.click = Ref<engine::AudioSource>(
      AddSource(scene, &root, "TestMenu.click", engine::MakeClip("TestMenu.click"), false));
  menu.tracks[0] = engine::MakeClip("TestMenu.tracks[0]", 120);
  menu.tracks[1] = engine::MakeClip("TestMenu.tracks[1]", 120);
  // Starts on tracks[0] to agree with track_ = 0, so the first BtnNextTrack() moves on to
  // tracks[1].
  menu.music =
      Ref<engine::AudioSource>(AddSource(scene, &root, "TestMenu.music", menu.tracks[0], true));

  menu.icons[0] = engine::MakeSprite("TestMenu.icons[0]");
  menu.icons[1] = engine::MakeSprite("TestMenu.icons[1]");
  auto& icon = scene.Create("TestMenu.icon", &canvas).Add<engine::Image>();
  icon.sprite = menu.icons[0];
  menu.icon = Ref<engine::Image>(icon);
  scene.Create("TestMenu.badge").Add<engine::SpriteRenderer>().sprite =
      engine::MakeSprite("TestMenu.badgeSprite");

  SceneObject& fader = scene.Create("TestMenu.fader", &canvas);
  auto& group = fader.Add<engine::CanvasGroup>();
  group.alpha = 0;
  // Lets input through while the fader is invisible; BtnFadeIn() turns blocking on.
  group.blocksInput = false;
  menu.fader = Ref<SceneObject>(fader);

  SceneObject& loadingPanel = scene.Create("TestMenu.loadingPanel", &canvas);
  auto& bar = scene.Create("TestMenu.loadingBar", &loadingPanel).Add<engine::Image>();
  bar.SetFillAmount(0);
  loadingPanel.Hide();
  menu.loadingPanel = Ref<SceneObject>(loadingPanel);
  menu.loadingBar = Ref<engine::Image>(bar);

  SceneObject& spinner = scene.Create("TestMenu.spinner");
  menu.spinner = Ref<SceneObject>(spinner);

  auto& scrollbar = scene.Create("TestMenu.scrollbar", &canvas).Add<engine::Scrollbar>();
  auto& view = scene.Create("TestMenu.scrollView", &canvas).Add<engine::ScrollView>();
  view.scrollbar = Ref<engine::Scrollbar>(scrollbar);

  // The same panel the show and hide buttons use, so the key toggles whatever state they left.
  scene.Create("KeyMover").Add<KeyMover>().panel = Ref<SceneObject>(panel);
  SceneObject& readout = scene.Create("PointerReadout");
  // PointerReadout looks for the text on its own object and does nothing without one, so both
  // components go on the same object.
  readout.Add<engine::Text>();
  readout.Add<PointerReadout>();
  scene.Create("TestSurvivor").Add<Survivor>();

  // The template is made through the current engine, so one must exist when this builder runs.
  menu.coin = engine::Engine::Current().CreateTemplate("TestMenu.coin");
}

void BuildTestRoom(engine::Scene& scene) {
  SceneObject& canvas = scene.Create("Canvas");
  canvas.Add<engine::Canvas>();
  SceneObject& root = scene.Create("TestRoom");
  auto& room = root.Add<TestRoom>();
  scene.Create("TestRoom.caption", &canvas).Add<engine::Text>().text = "Room";
  SceneObject& banner = scene.Create("TestRoom.banner", &canvas);
  // Starts hidden so that the timed routine has something to reveal.
  banner.Hide();
  room.banner = Ref<SceneObject>(banner);
  AddButton(scene, &canvas, room, "TestRoom", "BtnBack");
}

}  // namespace enginetest

// The order sets the build index: the menu is 0 and the room is 1. Both behaviours load scenes by
// these names.
engine::BuildList MakeEngineTestBuildList() {
  engine::BuildList list;
  list.Add("0_TestMenu", enginetest::BuildTestMenu);
  list.Add("1_TestRoom", enginetest::BuildTestRoom);
  return list;
}

}  // namespace scenes
