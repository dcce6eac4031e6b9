#pragma once
// Shared pieces of the engine tests: a fresh engine per test with a build list of small test
// scenes, a behaviour that records its moments, and helpers that drive time by hand.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// A test name made of a case's values: "1.5" -> "1p5", "-2" -> "minus2", anything else not a
// letter or digit -> "_".
inline std::string CaseName(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else if (c == '-') {
      out += "minus";
    } else if (c == '.') {
      out += "p";
    } else {
      out += "_";
    }
  }
  return out.empty() ? "empty" : out;
}

// Shortest text of a number, for case names and printed parameters.
inline std::string ShortText(double v) {
  std::ostringstream s;
  s << std::setprecision(10) << v;
  return s.str();
}

// Records "<frame> <label>.<moment>" for every moment it receives; a test scripts what it does on
// a moment through the hook functions. Frame updates are recorded only when `logFrames` is set.
class Probe : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::string label;
  bool logFrames = false;
  int frames = 0;
  int pings = 0;
  int lastArg = 0;

  std::function<void(Probe&)> onFirstActivation, onStart, onFrame, onEnabled, onDisabled,
      onDestroyed, onPing;

  void OnFirstActivation() override { Run("first", onFirstActivation); }
  void OnStart() override { Run("start", onStart); }
  void OnFrame() override {
    ++frames;
    if (logFrames) Note("frame");
    if (onFrame) onFrame(*this);
  }
  void OnEnabled() override { Run("enabled", onEnabled); }
  void OnDisabled() override { Run("disabled", onDisabled); }
  void OnDestroyed() override { Run("destroyed", onDestroyed); }
  void OnQuit() override { Note("quit"); }
  void OnVolumeEnter(Collider& other) override { Note("enter " + other.Object().Name()); }
  void OnVolumeExit(Collider& other) override { Note("exit " + other.Object().Name()); }
  void OnCollision(Collider& other) override { Note("collision " + other.Object().Name()); }

  void Publish(Operations& ops) override {
    ops.Add("Ping", &Probe::Ping);
    ops.Add("Take", &Probe::Take);
  }
  void Ping() {
    ++pings;
    Note("Ping");
    if (onPing) onPing(*this);
  }
  void Take(int value) {
    lastArg = value;
    Note("Take " + std::to_string(value));
  }

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

  void Note(const std::string& what) {
    if (!log) return;
    log->push_back(std::to_string(Engine::Current().GetClock().Frame()) + " " + label + "." + what);
  }

 private:
  void Run(const char* moment, const std::function<void(Probe&)>& hook) {
    Note(moment);
    if (hook) hook(*this);
  }
};

// A fresh engine per test. Scenes are added by name with a builder; Start() loads the first.
class EngineTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> log;

  void AddScene(std::string name, SceneBuilder builder) {
    BuildList list = engine.GetBuildList();
    list.Add(std::move(name), std::move(builder));
    engine.SetBuildList(std::move(list));
  }
  // A one-scene build list whose builder is `builder`, loaded at once (before frame 1).
  void StartWith(SceneBuilder builder) {
    AddScene("Test", std::move(builder));
    engine.Start(0);
  }
  // Attaches a recording probe; on a live object its first moments are recorded at once.
  Probe& AddProbe(SceneObject& o, std::string label) {
    auto p = std::make_shared<Probe>();
    p->log = &log;
    p->label = std::move(label);
    Probe& ref = *p;
    o.Attach(std::move(p));
    return ref;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Steps until the end of frame `frame` (the frame counter reads `frame` afterwards).
  void RunUntilFrame(std::uint64_t frame) {
    while (engine.GetClock().Frame() < frame) engine.Step(kFrame);
  }
  std::uint64_t Frame() const { return engine.GetClock().Frame(); }
  // The log entries since `from`, and clears nothing.
  std::vector<std::string> Since(size_t from) const {
    return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(from), log.end());
  }
  // The log without the first-activation, enabling and start moments.
  std::vector<std::string> Notes() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (!l.ends_with(".first") && !l.ends_with(".enabled") && !l.ends_with(".start")) {
        out.push_back(l);
      }
    }
    return out;
  }
  // The trace lines ("kind details") since the index `from`.
  std::vector<std::string> TraceSince(size_t from) {
    std::vector<std::string> out;
    const auto& lines = engine.Log().Lines();
    for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].Text());
    return out;
  }
};

}  // namespace engine::testing
