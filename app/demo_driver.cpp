#include "app/demo_driver.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

std::string Percent(double fill) {
  return std::to_string(static_cast<int>(std::lround(fill * 100.0))) + "%";
}

}  // namespace

DemoDriver::DemoDriver(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  traceRead_ = engine_.Log().Lines().size();
  InstallGameHooks(hooks_);
}

void DemoDriver::Label(std::string object, std::string label) {
  labels_[std::move(object)] = std::move(label);
}

void DemoDriver::LabelScene(std::string scene, std::string label) {
  sceneLabels_[std::move(scene)] = std::move(label);
}

void DemoDriver::Say(std::string_view line) { Say(line, engine_.GetClock().RealTime()); }

void DemoDriver::Say(std::string_view line, double at) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", at);
  out_ << stamp << line << '\n';
}

engine::SceneObject* DemoDriver::FindActive(std::string_view name) const {
  return engine_.FindActive(name);
}

bool DemoDriver::Tap(std::string_view object, std::string_view what) {
  Narrate();
  Say("You " + std::string(what) + ".");
  engine::SceneObject* o = FindActive(object);
  engine::Button* button = o ? o->Get<engine::Button>() : nullptr;
  if (!button) {
    Say("  (there is no such button on the screen)");
    return false;
  }
  button->Click();
  Narrate();
  return true;
}

void DemoDriver::Key(std::string_view key, std::string_view what) {
  Narrate();
  Say("You " + std::string(what) + ".");
  engine_.Input().PressKey(std::string(key));
  Frame();
}

bool DemoDriver::World(std::string_view event, std::string_view what, std::string_view arg) {
  Narrate();
  Say(std::string(what) + ".");
  std::optional<std::string> argument;
  if (!arg.empty()) argument = std::string(arg);
  const std::string why = hooks_.event ? hooks_.event(std::string(event), argument)
                                       : std::string("no world in this build");
  if (!why.empty()) {
    Say("  (" + why + ")");
    return false;
  }
  Narrate();
  return true;
}

void DemoDriver::Frame() {
  if (engine_.HasQuit()) return;
  engine_.Step(kFrameSeconds);
  Narrate();
}

void DemoDriver::Wait(double seconds) {
  const long long frames = std::llround(seconds / kFrameSeconds);
  for (long long i = 0; i < frames && !engine_.HasQuit(); ++i) Frame();
}

bool DemoDriver::WaitForScene(std::string_view scene, double limitSeconds, std::string_view bar) {
  const long long frames = std::llround(limitSeconds / kFrameSeconds);
  int toldQuarter = -1;
  for (long long i = 0; i <= frames && !engine_.HasQuit(); ++i) {
    if (ActiveScene() == scene) {
      Narrate();
      return true;
    }
    if (!bar.empty()) {
      engine::SceneObject* o = FindActive(bar);
      engine::Image* image = o ? o->Get<engine::Image>() : nullptr;
      if (image) {
        const double fill = image->FillAmount();
        const int quarter = static_cast<int>(std::floor(fill * 4.0 + 1e-9));
        if (quarter > toldQuarter && fill > 0.0) {
          toldQuarter = quarter;
          Say(fill >= 1.0 ? "The loading bar is full."
                          : "The loading bar stands at " + Percent(fill) + ".");
        }
      }
    }
    if (engine_.HasQuit()) break;
    engine_.Step(kFrameSeconds);
    // The old screen drew its bar full in the frame that replaced it.
    if (ActiveScene() == scene && toldQuarter >= 0 && toldQuarter < 4) {
      Say("The loading bar is full.", engine_.GetClock().RealTime() - kFrameSeconds);
    }
    Narrate();
  }
  if (ActiveScene() == scene) return true;
  Say("  (" + std::string(scene) + " did not appear in time)");
  return false;
}

bool DemoDriver::Shows(std::string_view object) const { return FindActive(object) != nullptr; }

std::string DemoDriver::SpriteOf(std::string_view object) const {
  engine::SceneObject* o = engine_.Find(object);
  engine::Image* image = o ? o->Get<engine::Image>() : nullptr;
  return image && image->sprite ? image->sprite->name : std::string();
}

float DemoDriver::VolumeOf(std::string_view object) const {
  engine::SceneObject* o = engine_.Find(object);
  engine::AudioSource* source = o ? o->Get<engine::AudioSource>() : nullptr;
  return source ? source->volume : -1.0f;
}

std::string DemoDriver::ActiveScene() const {
  engine::Scene* s = engine_.ActiveScene();
  return s ? s->Name() : std::string();
}

bool DemoDriver::Quit() const { return engine_.HasQuit(); }

void DemoDriver::Narrate() {
  const auto& lines = engine_.Log().Lines();
  for (; traceRead_ < lines.size(); ++traceRead_) {
    Tell(lines[traceRead_].kind, lines[traceRead_].details, lines[traceRead_].realTime);
  }
}

void DemoDriver::Tell(const std::string& kind, const std::string& details, double at) {
  if (kind == "scene.load") {
    auto it = sceneLabels_.find(details);
    Say("The screen changes to " + (it != sceneLabels_.end() ? it->second : details) + ".", at);
  } else if (kind == "show" || kind == "hide") {
    auto it = labels_.find(details);
    if (it != labels_.end()) Say(it->second + (kind == "show" ? " opens." : " closes."), at);
  } else if (kind == "pause") {
    Say(details == "on" ? "Sound effects go quiet." : "Sound effects can be heard again.", at);
  } else if (kind == "haptic") {
    Say(details == "medium" ? "The phone gives a short buzz." : "The phone buzzes a warning.", at);
  } else if (kind == "url.open") {
    Say("The browser opens " + details + ".", at);
  } else if (kind == "ads.store") {
    Say("The app store opens at " + details + ".", at);
  } else if (kind == "quit") {
    Say("The game closes.", at);
  } else if (kind == "audio.play") {
    // Only the sounds that were given a name are told: clicks would drown everything else.
    const std::string object = details.substr(0, details.find(' '));
    auto it = labels_.find(object);
    if (it != labels_.end()) Say(it->second + " plays.", at);
  }
}

}  // namespace app
