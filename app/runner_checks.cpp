/*
 * Judges one check command against the engine as it stands, without stepping it, and words what
 * was expected and what was seen. RunCheck picks by op, finds the object, component, preference,
 * game state or trace lines concerned and compares them, mostly through Check and WithComponent.
 * Status 0 means the check held, 1 that something else was seen, and 2 that the question could not
 * be put, as when a hook is absent. Trace checks look back to the last `mark`, which is played
 * here too.
 */
#include "app/runner_checks.h"

#include <cmath>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/number_text.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/trace.h"
#include "engine/ui.h"

namespace app {

namespace {

using engine::SceneObject;

// Slack for values that went through a float on their way: a check "within 0.001" holds for a
// difference the float nearest to it makes.
constexpr double kSlack = 1e-6;

// The limit itself counts as near. A wanted 0.799 against the float 0.8, really 0.8000000119,
// differs by 0.0010000119: over 0.001, but within it once the slack is added. NaN is near nothing.
bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance + kSlack; }

// The shortest text of the float the engine holds ("0.8", not 0.800000011920929).
std::string Show(double v) {
  // Whole values print without a fraction, 3.0 as "3". Infinity and NaN are kept from the cast to
  // an integer, where they would be undefined, and the bound of 1e15 keeps the value well inside a
  // long long.
  if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
    return std::to_string(static_cast<long long>(v));
  }
  return engine::ShortestText(static_cast<float>(v));
}

std::string ShowBool(bool b) { return b ? "true" : "false"; }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string ShowVec(engine::Vec3 v) { return Show(v.x) + " " + Show(v.y) + " " + Show(v.z); }

CheckResult Held() { return {}; }

// Play returns this status as the exit status of the run, so the 1 here must equal kRunCheckFailed
// and the 2 used in other results must equal kRunBadScript.
CheckResult Failed(const std::string& expected, const std::string& saw) {
  return {1, "expected " + expected + ", saw " + saw, {}};
}

// A missing object is a failed check, status 1, and not a broken script: the game may have removed
// it, and that is worth seeing in the result.
CheckResult SawNoObject(const std::string& expected, const std::string& name) {
  return {1, "expected " + expected + ", saw: no object named " + name, {}};
}

CheckResult SawNo(const std::string& expected, const char* what, const std::string& name) {
  return {1, "expected " + expected + ", saw: no " + std::string(what) + " on " + name, {}};
}

// Both texts are built by the caller even when the check holds, so a null object or clip has to be
// ruled out before this is called.
CheckResult Check(bool held, const std::string& expected, const std::string& saw) {
  return held ? Held() : Failed(expected, saw);
}

// Objects whose destruction is pending are on their way out: checks do not see them, as a
// lookup by name does not.
int CountNamed(const engine::Engine& e, const std::string& name) {
  int n = 0;
  e.ForEachObject([&](SceneObject& o) {
    if (o.Name() == name && !o.IsDestructionPending()) ++n;
  });
  return n;
}

// Runs `fn(component)` for the first object named args[0] with a component T, or reports what
// is missing.
template <class T, class Fn>
CheckResult WithComponent(const engine::Engine& e, const Command& cmd, const std::string& expected,
                          const char* what, Fn fn) {
  const std::string& name = cmd.args[0].text;
  // Find also gives objects that are not active, so a component can be checked while its object is
  // hidden. `what` names the component in the message, as T has no printable name.
  SceneObject* o = e.Find(name);
  if (!o) return SawNoObject(expected, name);
  T* c = o->Get<T>();
  if (!c) return SawNo(expected, what, name);
  return fn(*c);
}

// The tolerance is an optional last argument: a fill of 0.5 with 0.05 accepts 0.45 to 0.55, and
// without it only 0.499 to 0.501.
double Tolerance(const Command& cmd, size_t index) {
  return cmd.args.size() > index ? cmd.args[index].number : 0.001;
}

// The trace lines since the mark, the latest last, for a failed trace check.
std::string RecentTrace(const engine::TraceLog& log) {
  constexpr size_t kShown = 30;
  const auto& lines = log.Lines();
  size_t from = log.MarkIndex();
  // Right after a mark there is nothing to show. Leaving here also keeps the unsigned subtraction
  // below from wrapping.
  if (from >= lines.size()) return "  (no trace line since the mark)\n";
  std::string out;
  if (lines.size() - from > kShown) {
    out += "  … " + std::to_string(lines.size() - from - kShown) + " earlier lines\n";
    from = lines.size() - kShown;
  }
  for (size_t i = from; i < lines.size(); ++i) out += "  | " + lines[i].Full() + "\n";
  return out;
}

CheckResult ExpectPref(engine::Engine& e, const Command& cmd) {
  const std::string& key = cmd.args[0].text;
  const Arg& want = cmd.args[1];
  engine::PreferenceStore& prefs = e.Prefs();
  std::string expected = "pref " + key + " " + want.text;
  // A wanted value that is not a number is compared as text, character for character.
  if (!want.isNumber) {
    std::string saw = prefs.GetString(key);
    return Check(saw == want.text, expected, Quote(saw));
  }
  // Integers read as floats too, so one comparison covers both kinds of value.
  int asInt = prefs.GetInt(key);
  double asFloat = prefs.GetFloat(key);
  // Integers are compared exactly first, because a float cannot hold all of them: 16777217 reads
  // back as 16777216, which is off by more than the tolerance. A zero is left to the lines below,
  // which tell a stored zero from an unset key.
  if (want.isInteger && asInt == want.integer && asInt != 0) return Held();
  std::string saw = prefs.HasKey(key) ? Show(asFloat) : "0 (unset)";
  // An unset key counts as zero, so `expect pref KEY 0` holds on a fresh installation and any
  // other number fails with "0 (unset)".
  if (!prefs.HasKey(key)) return Check(want.number == 0, expected, saw);
  return Check(Near(asFloat, want.number, 0.001), expected, saw);
}

CheckResult ExpectState(const Command& cmd, const RunnerHooks& hooks) {
  const std::string& field = cmd.args[0].text;
  const Arg& want = cmd.args[1];
  // An absent hook or an unknown field gives 2 and not 1: the script asks for something that does
  // not exist, so nothing was compared.
  if (!hooks.state) return {2, "the game state is not part of this build", {}};
  std::optional<std::string> saw = hooks.state(field);
  if (!saw) return {2, "no game state field named \"" + field + "\"", {}};
  std::string expected = "state " + field + " " + want.text;
  double sawNumber = 0;
  auto [end, ec] = engine::ReadDecimal(saw->data(), saw->data() + saw->size(), sawNumber);
  // A number only when the whole text was read as one: "3 lives" stops after the 3 and is compared
  // as text.
  bool sawIsNumber = ec == std::errc() && end == saw->data() + saw->size();
  // Compared as numbers only when both sides are: a wanted 3 then accepts "3.0", which would fail
  // as text.
  if (want.isNumber && sawIsNumber)
    return Check(Near(sawNumber, want.number, 0.01), expected, *saw);
  return Check(*saw == want.text, expected, *saw);
}

CheckResult ExpectHealth(const Command& cmd, const RunnerHooks& hooks) {
  if (!hooks.health) return {2, "the player's health is not part of this build", {}};
  std::optional<double> saw = hooks.health();
  std::string expected = "health " + cmd.args[0].text;
  // Unlike an absent hook, a scene without a player is something the game can come to, so it
  // counts as a failed check.
  if (!saw) return {1, "expected " + expected + ", saw: no player in the scene", {}};
  return Check(Near(*saw, cmd.args[0].number, 0.01), expected, Show(*saw));
}

CheckResult ExpectVector(const engine::Engine& e, const Command& cmd, const char* what) {
  // Narrowed to float like the engine's own values, so that both sides have been rounded in the
  // same way. The message keeps the numbers as the script wrote them.
  engine::Vec3 want(static_cast<float>(cmd.args[1].number), static_cast<float>(cmd.args[2].number),
                    static_cast<float>(cmd.args[3].number));
  const std::string& name = cmd.args[0].text;
  std::string expected = std::string(what) + " of " + name + " " + cmd.args[1].text + " " +
                         cmd.args[2].text + " " + cmd.args[3].text;
  SceneObject* o = e.Find(name);
  if (!o) return SawNoObject(expected, name);
  engine::Vec3 saw;
  bool held = true;
  // Scale, position and rotation are all local, relative to the parent. ExpectDistance works with
  // world positions instead.
  if (cmd.op == Op::ExpectScale) {
    saw = o->LocalScale();
  } else if (cmd.op == Op::ExpectPosition) {
    saw = o->LocalPosition();
  } else {  // a rotation: any Euler angles that turn the same way hold
    saw = o->LocalEuler();
    // One rotation has many sets of angles: a half turn about y is also a half turn about x
    // together with one about z. Comparing axis by axis would fail there. The added 1e-4 is slack
    // for float rounding.
    return Check(engine::EulerNear(saw, want, 0.1f + 1e-4f), expected, ShowVec(saw));
  }
  for (int i = 0; i < 3; ++i) held = held && Near(saw[i], want[i], 0.001);
  return Check(held, expected, ShowVec(saw));
}

// `expect near A B M` / `expect far A B M`: the distance of the two world positions.
CheckResult ExpectDistance(const engine::Engine& e, const Command& cmd) {
  const std::string& a = cmd.args[0].text;
  const std::string& b = cmd.args[1].text;
  const double metres = cmd.args[2].number;
  const bool near = cmd.op == Op::ExpectNear;
  std::string expected =
      a + " and " + b + (near ? " at most " : " more than ") + cmd.args[2].text + " m apart";
  SceneObject* first = e.Find(a);
  if (!first) return SawNoObject(expected, a);
  SceneObject* second = e.Find(b);
  if (!second) return SawNoObject(expected, b);
  engine::Vec3 d = first->Position() - second->Position();
  // Widened to double before squaring, so that large coordinates neither overflow nor lose digits.
  // Differences of 3, 0 and 4 give 5.
  double apart = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  // The limit belongs to `near`: for objects 5 m apart, `near` with 5 holds and `far` with 5 does
  // not. Only `near` gets the slack.
  bool held = near ? apart <= metres + kSlack : apart > metres;
  return Check(held, expected, Show(apart) + " m");
}

CheckResult ExpectTrace(engine::Engine& e, const Command& cmd) {
  engine::TraceLog& log = e.Log();
  const std::string& text = cmd.args[0].text;
  CheckResult r;
  if (cmd.op == Op::ExpectTrace) {
    // This form accepts the text anywhere in a line, while the next one asks for a whole line.
    if (log.ContainsSinceMark(text)) return Held();
    r = Failed("a trace line containing " + Quote(text), "none since the mark");
  } else if (cmd.op == Op::ExpectTraceLine) {
    if (log.HasLineSinceMark(text)) return Held();
    r = Failed("the trace line " + Quote(text), "none since the mark");
  } else {  // no trace line containing the text
    const auto& lines = log.Lines();
    // Searched here line by line so that the message can quote the first offending line. The match
    // is made on Text(), while the list printed after a failure shows Full().
    for (size_t i = log.MarkIndex(); i < lines.size(); ++i) {
      if (lines[i].Text().find(text) != std::string::npos) {
        r = Failed("no trace line containing " + Quote(text), Quote(lines[i].Text()));
        break;
      }
    }
    // The status is still 0 unless the loop found a line, since Failed is what sets it to 1.
    if (r.status == 0) return Held();
  }
  r.detail = RecentTrace(log);
  return r;
}

}  // namespace

CheckResult RunCheck(const Command& cmd, engine::Engine& e, const RunnerHooks& hooks) {
  // The first argument is an object's name for most checks. For the time scale and the pause it is
  // the wanted value, used here only to word the message.
  const std::string name = cmd.args.empty() ? std::string() : cmd.args[0].text;
  switch (cmd.op) {
    case Op::Mark:
      // This sets where the trace checks begin and cannot fail. Play has the log keep lines since
      // the mark only, so a later check cannot count on anything before it.
      e.Log().Mark();
      return Held();
    case Op::ExpectScene: {
      // With no active scene the name reads as empty, so the check fails with "" instead of
      // reading through a null pointer.
      std::string saw = e.ActiveScene() ? e.ActiveScene()->Name() : std::string();
      return Check(saw == name, "scene " + Quote(name), Quote(saw));
    }
    case Op::ExpectActive: {
      SceneObject* o = e.Find(name);
      if (!o) return SawNoObject(name + " active", name);
      return Check(o->IsActive(), name + " active", "inactive");
    }
    case Op::ExpectInactive: {
      SceneObject* o = e.Find(name);
      // An object that does not exist counts as inactive, so this holds for one already destroyed.
      // `expect active` fails for the same object.
      return Check(!o || !o->IsActive(), name + " inactive", "active");
    }
    case Op::ExpectExists: {
      int n = CountNamed(e, name);
      return Check(n > 0, "an object named " + name, "none");
    }
    case Op::ExpectMissing: {
      int n = CountNamed(e, name);
      return Check(n == 0, "no object named " + name, std::to_string(n));
    }
    case Op::ExpectCount: {
      int n = CountNamed(e, name);
      return Check(n == cmd.args[1].integer, cmd.args[1].text + " objects named " + name,
                   std::to_string(n));
    }
    case Op::ExpectPref:
      return ExpectPref(e, cmd);
    case Op::ExpectTimescale: {
      double saw = e.GetClock().Scale();
      return Check(Near(saw, cmd.args[0].number, 0.001), "time scale " + name, Show(saw));
    }
    case Op::ExpectPaused:
      return Check(e.AudioPaused() == cmd.args[0].flag, "audio paused " + name,
                   ShowBool(e.AudioPaused()));
    case Op::ExpectText: {
      std::string expected = "text " + Quote(cmd.args[1].text) + " on " + name;
      // Capturing by reference is fine here, as WithComponent calls the function before it
      // returns.
      return WithComponent<engine::Text>(e, cmd, expected, "text", [&](engine::Text& t) {
        return Check(t.text == cmd.args[1].text, expected, Quote(t.text));
      });
    }
    case Op::ExpectFill: {
      std::string expected = "fill " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::Image>(e, cmd, expected, "image", [&](engine::Image& i) {
        return Check(Near(i.FillAmount(), cmd.args[1].number, Tolerance(cmd, 2)), expected,
                     Show(i.FillAmount()));
      });
    }
    case Op::ExpectSprite: {
      std::string expected = "sprite " + cmd.args[1].text + " on " + name;
      SceneObject* o = e.Find(name);
      if (!o) return SawNoObject(expected, name);
      const engine::Sprite* sprite = nullptr;
      // An image goes before a sprite renderer: on an object with both, only the image is judged,
      // even when it has no sprite.
      if (auto* img = o->Get<engine::Image>()) {
        sprite = img->sprite.get();
      } else if (auto* r = o->Get<engine::SpriteRenderer>()) {
        sprite = r->sprite.get();
      } else {
        return SawNo(expected, "image or sprite renderer", name);
      }
      if (!sprite) return Failed(expected, "no sprite");
      return Check(sprite->name == cmd.args[1].text, expected, sprite->name);
    }
    case Op::ExpectVolume: {
      std::string expected = "volume " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::AudioSource>(
          e, cmd, expected, "audio source", [&](engine::AudioSource& a) {
            return Check(Near(a.volume, cmd.args[1].number, 0.001), expected, Show(a.volume));
          });
    }
    case Op::ExpectPlaying:
      return WithComponent<engine::AudioSource>(
          e, cmd, name + " playing", "audio source", [&](engine::AudioSource& a) {
            return Check(a.IsPlaying(), name + " playing", "silent");
          });
    // Not simply the opposite of `playing`: an object that is missing or has no audio source fails
    // both.
    case Op::ExpectSilent:
      return WithComponent<engine::AudioSource>(
          e, cmd, name + " silent", "audio source", [&](engine::AudioSource& a) {
            return Check(!a.IsPlaying(), name + " silent", "playing");
          });
    case Op::ExpectMuted: {
      std::string expected = "muted " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::AudioSource>(
          e, cmd, expected, "audio source", [&](engine::AudioSource& a) {
            // Reads the mute flag alone: a source with its volume at 0 is not muted by that.
            return Check(a.mute == cmd.args[1].flag, expected, ShowBool(a.mute));
          });
    }
    case Op::ExpectClip: {
      std::string expected = "clip " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::AudioSource>(
          e, cmd, expected, "audio source", [&](engine::AudioSource& a) {
            const engine::AudioClip* clip = a.CurrentClip();
            if (!clip) return Failed(expected, "no clip");
            return Check(clip->name == cmd.args[1].text, expected, clip->name);
          });
    }
    case Op::ExpectState:
      return ExpectState(cmd, hooks);
    case Op::ExpectHealth:
      return ExpectHealth(cmd, hooks);
    case Op::ExpectInteractable: {
      std::string expected = "interactable " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::Button>(e, cmd, expected, "button", [&](engine::Button& b) {
        return Check(b.interactable == cmd.args[1].flag, expected, ShowBool(b.interactable));
      });
    }
    case Op::ExpectNear:
    case Op::ExpectFar:
      return ExpectDistance(e, cmd);
    case Op::ExpectScale:
      return ExpectVector(e, cmd, "scale");
    case Op::ExpectPosition:
      return ExpectVector(e, cmd, "position");
    case Op::ExpectRotation:
      return ExpectVector(e, cmd, "rotation");
    case Op::ExpectAlpha: {
      std::string expected = "alpha " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::CanvasGroup>(
          e, cmd, expected, "canvas group", [&](engine::CanvasGroup& g) {
            return Check(Near(g.alpha, cmd.args[1].number, Tolerance(cmd, 2)), expected,
                         Show(g.alpha));
          });
    }
    case Op::ExpectBlocking: {
      std::string expected = "blocking " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::CanvasGroup>(
          e, cmd, expected, "canvas group", [&](engine::CanvasGroup& g) {
            return Check(g.blocksInput == cmd.args[1].flag, expected, ShowBool(g.blocksInput));
          });
    }
    case Op::ExpectScrollbar: {
      std::string expected = "scrollbar " + cmd.args[1].text + " on " + name;
      return WithComponent<engine::Scrollbar>(
          e, cmd, expected, "scrollbar", [&](engine::Scrollbar& s) {
            return Check(Near(s.Value(), cmd.args[1].number, Tolerance(cmd, 2)), expected,
                         Show(s.Value()));
          });
    }
    case Op::ExpectTrace:
    case Op::ExpectTraceLine:
    case Op::ExpectNoTrace:
      return ExpectTrace(e, cmd);
    case Op::ExpectHit:
      return ExpectHit(e, cmd);
    // The acts and the settings: the run gives them elsewhere.
    case Op::Frame:
    case Op::Wait:
    case Op::Tap:
    case Op::Call:
    case Op::Key:
    case Op::Hold:
    case Op::Release:
    case Op::PointerDown:
    case Op::PointerMove:
    case Op::PointerUp:
    case Op::Finger:
    case Op::Click:
    case Op::Event:
    case Op::Quit:
    case Op::Move:
    case Op::Screenshot:
    case Op::Pref:
    case Op::Net:
    case Op::Ads:
    case Op::World:
      break;
  }
  // Reached only if IsCheck lets through a command this switch does not judge; status 2 then stops
  // the run instead of counting it as held.
  return {2, "not a check", {}};
}

}  // namespace app
