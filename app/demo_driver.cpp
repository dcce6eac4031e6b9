/*
 * Plays the game one frame at a time and turns what the engine logs into time-stamped lines on the
 * output stream. An action first narrates what is still pending, then acts, and the frames that
 * follow each run as an engine step and a Narrate. Narrate passes new trace lines to Tell, which
 * looks up their wording in the label maps, and then polls the watches for values that are
 * compared rather than read from the trace. Tell also keeps the load count and load time by which
 * the watches notice a new screen. Labels and watches have to be registered before the events they
 * describe.
 */
#include "app/demo_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "engine/ui.h"

namespace app {

namespace {

// Rounds to the nearest whole percent, so a fill of 0.256 reads "26%".
std::string Percent(double fill) {
  return std::to_string(static_cast<int>(std::lround(fill * 100.0))) + "%";
}

// Either half may be empty: "object|" stands for any clip of that object and "|clip" for that clip
// on any object.
std::string SoundKey(std::string_view object, std::string_view clip) {
  return std::string(object) + "|" + std::string(clip);
}

}  // namespace

// A frame length of zero or less falls back to 1/60 s, because the waiting methods divide by it to
// count frames.
DemoDriver::DemoDriver(engine::Engine& engine, std::ostream& out, double frameSeconds)
    : engine_(engine), out_(out), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0) {
  // Starts at the end of the trace, so nothing logged before the driver existed is narrated.
  traceRead_ = engine_.Log().Lines().size();
  InstallGameHooks(hooks_);
}

void DemoDriver::Label(std::string object, std::string label) {
  labels_[std::move(object)] = std::move(label);
}

void DemoDriver::LabelScene(std::string scene, std::string label) {
  sceneLabels_[std::move(scene)] = std::move(label);
}

void DemoDriver::LabelShowHide(std::string object, std::string shown, std::string hidden) {
  showHide_[std::move(object)] = {std::move(shown), std::move(hidden)};
}

void DemoDriver::LabelSound(std::string object, std::string clip, std::string line) {
  sounds_[SoundKey(object, clip)] = std::move(line);
}

void DemoDriver::LabelStop(std::string object, std::string line) {
  stops_[std::move(object)] = std::move(line);
}

void DemoDriver::LabelPref(std::string key,
                           std::function<std::string(int before, int after)> line) {
  // The value stored now becomes the "before" of the first change told. It is read here because
  // the next statement moves the key away.
  const int now = StoredInt(key);
  prefs_[std::move(key)] = PrefLine{std::move(line), now};
}

// Must not be called while Look is walking the watches: growing the vector would invalidate its
// loop.
void DemoDriver::AddWatch(Watch::Kind kind, std::string object, std::string words) {
  Watch& w = watches_.emplace_back();
  w.kind = kind;
  w.object = std::move(object);
  w.words = std::move(words);
}

void DemoDriver::WatchText(std::string object, std::string prefix) {
  AddWatch(Watch::Kind::Text, std::move(object), std::move(prefix));
}

void DemoDriver::WatchHealth(std::string bar) { AddWatch(Watch::Kind::Health, std::move(bar), {}); }

void DemoDriver::WatchFade(std::string object, std::string label) {
  AddWatch(Watch::Kind::Fade, std::move(object), std::move(label));
}

void DemoDriver::Say(std::string_view line) { Say(line, engine_.GetClock().RealTime()); }

// The time is padded to six characters so that lines align: 3.5 gives "[  3.50 s] ".
void DemoDriver::Say(std::string_view line, double at) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", at);
  out_ << stamp << line << '\n';
}

// Narrate has to come first, since it adds pending loads to the list. Cleared before that, the
// list could keep an older load, and WaitForScene would take it for the result of the new action.
void DemoDriver::BeforeAction() {
  Narrate();
  loadsSinceAction_.clear();
}

bool DemoDriver::Tap(std::string_view object, std::string_view what) {
  BeforeAction();
  Say("You " + std::string(what) + ".");
  engine::SceneObject* o = engine_.FindActive(object);
  engine::Button* button = o ? o->Get<engine::Button>() : nullptr;
  if (!button) {
    Say("  (there is no such button on the screen)");
    return false;
  }
  // No frame passes here: what the click logs at once is told right below, and later effects wait
  // for the next frame.
  button->Click();
  Narrate();
  return true;
}

void DemoDriver::Key(std::string_view key, std::string_view what) {
  BeforeAction();
  Say("You " + std::string(what) + ".");
  engine_.Input().PressKey(std::string(key));
  // Unlike a tap, a key press spends a frame, so the game gets to react to it before the caller
  // goes on.
  Frame();
}

bool DemoDriver::World(std::string_view event, std::string_view what, std::string_view arg) {
  BeforeAction();
  Say(std::string(what) + ".");
  std::optional<std::string> argument;
  // An empty argument is passed as no argument at all, because events that take none refuse one
  // that is present, even if empty.
  if (!arg.empty()) argument = std::string(arg);
  // The hook answers with the reason it could not act, and an empty string means that it did.
  const std::string why = hooks_.event ? hooks_.event(std::string(event), argument)
                                       : std::string("no world in this build");
  if (!why.empty()) {
    Say("  (" + why + ")");
    return false;
  }
  Narrate();
  return true;
}

// False when no ads hook is installed or the hook does not know the outcome.
bool DemoDriver::Ads(std::string_view outcome) {
  return hooks_.ads && hooks_.ads(std::string(outcome));
}

void DemoDriver::Step() {
  // After the game has quit, time stands still and further steps do nothing.
  if (engine_.HasQuit()) return;
  engine_.Step(frameSeconds_);
}

void DemoDriver::Frame() {
  Step();
  Narrate();
}

void DemoDriver::Wait(double seconds) {
  // Rounded to the nearest frame: 0.5 s at 1/60 s is 30 frames, and less than half a frame is
  // none.
  const long long frames = std::llround(seconds / frameSeconds_);
  for (long long i = 0; i < frames && !engine_.HasQuit(); ++i) Frame();
}

bool DemoDriver::WaitFor(std::string_view object, double limitSeconds, bool shown) {
  const long long frames = std::llround(limitSeconds / frameSeconds_);
  for (long long i = 0; i <= frames && !engine_.HasQuit(); ++i) {
    // Checked before the frame runs, so a condition that already holds costs no time.
    if (Shows(object) == shown) return true;
    Frame();
  }
  if (Shows(object) == shown) return true;
  Say("  (" + std::string(object) + (shown ? " never showed" : " never went away") + ")");
  return false;
}

bool DemoDriver::PlayUntil(const std::function<bool()>& act, double limitSeconds,
                           std::string_view what) {
  const long long frames = std::llround(limitSeconds / frameSeconds_);
  // Tells what is pending first, so that lines said by `act` do not appear ahead of earlier
  // events.
  Narrate();
  for (long long i = 0; i <= frames && !engine_.HasQuit(); ++i) {
    if (act()) return true;
    Frame();
  }
  // A quit ends the loop early and is reported in the same way as running out of time.
  Say("  (" + std::string(what) + " did not happen in time)");
  return false;
}

bool DemoDriver::LoadUnread(std::string_view scene) const {
  const auto& lines = engine_.Log().Lines();
  for (std::size_t i = traceRead_; i < lines.size(); ++i) {
    if (lines[i].kind == "scene.load" && lines[i].details == scene) return true;
  }
  return false;
}

// Told already, after the last action.
bool DemoDriver::LoadedSinceAction(std::string_view scene) const {
  return std::find(loadsSinceAction_.begin(), loadsSinceAction_.end(), scene) !=
         loadsSinceAction_.end();
}

bool DemoDriver::WaitForScene(std::string_view scene, double limitSeconds, std::string_view bar) {
  const long long frames = std::llround(limitSeconds / frameSeconds_);
  // The highest quarter told so far. It only rises, so a bar that drops back is not told again.
  int toldQuarter = -1;
  bool barSeen = false;
  Narrate();
  for (long long i = 0; i <= frames && !engine_.HasQuit(); ++i) {
    if (LoadedSinceAction(scene)) return true;
    if (!bar.empty()) {
      engine::SceneObject* o = engine_.FindActive(bar);
      engine::Image* image = o ? o->Get<engine::Image>() : nullptr;
      if (image) {
        barSeen = true;
        const double fill = image->FillAmount();
        // The tiny addition keeps a fill that rounding left just under a quarter from counting as
        // the one below. A fill of 0.6 gives 2.4, so quarter 2, and is told as 60%. A jump from
        // 0.2 to 0.8 gives one line, not three.
        const int quarter = static_cast<int>(std::floor(fill * 4.0 + 1e-9));
        // An empty bar is not told and does not use up quarter 0, so the first visible fill still
        // gets its line.
        if (quarter > toldQuarter && fill > 0.0) {
          toldQuarter = quarter;
          Say(fill >= 1.0 ? "The loading bar is full."
                          : "The loading bar stands at " + Percent(fill) + ".");
        }
      }
    }
    // Step and Narrate are called separately here instead of through Frame, because the load can
    // be spotted as unread only between the two.
    Step();
    // The old screen drew its bar full in the frame that replaced it.
    if (LoadUnread(scene) && barSeen && toldQuarter < 4) {
      // Said before Narrate so that it precedes the screen change, and stamped one frame back,
      // when the old screen was still there.
      Say("The loading bar is full.", engine_.GetClock().RealTime() - frameSeconds_);
    }
    // Moves a new load into the list that the next pass checks, so the wait ends without another
    // frame.
    Narrate();
  }
  if (LoadedSinceAction(scene)) return true;
  Say("  (" + std::string(scene) + " did not appear in time)");
  return false;
}

bool DemoDriver::Shows(std::string_view object) const {
  return engine_.FindActive(object) != nullptr;
}

std::string DemoDriver::SpriteOf(std::string_view object) const {
  // Find also reaches hidden objects, unlike the FindActive used by Shows. A missing object, image
  // or sprite gives an empty string.
  engine::SceneObject* o = engine_.Find(object);
  engine::Image* image = o ? o->Get<engine::Image>() : nullptr;
  return image && image->sprite ? image->sprite->name : std::string();
}

std::string DemoDriver::TextOf(std::string_view object) const {
  engine::SceneObject* o = engine_.Find(object);
  engine::Text* text = o ? o->Get<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

float DemoDriver::VolumeOf(std::string_view object) const {
  engine::SceneObject* o = engine_.Find(object);
  engine::AudioSource* source = o ? o->Get<engine::AudioSource>() : nullptr;
  return source ? source->volume : -1.0f;
}

int DemoDriver::StoredInt(std::string_view key) const { return engine_.Prefs().GetInt(key); }

bool DemoDriver::Quit() const { return engine_.HasQuit(); }

void DemoDriver::Narrate() {
  const auto& lines = engine_.Log().Lines();
  for (; traceRead_ < lines.size(); ++traceRead_) {
    const engine::TraceLog::Line& line = lines[traceRead_];
    // Recorded before the filters below, so the waiting methods learn of the load whatever is said
    // about it.
    if (line.kind == "scene.load") loadsSinceAction_.push_back(line.details);
    // Hidden as a new screen starts: the player never saw it shown.
    if (line.kind == "hide" && loadAt_ >= 0 && line.realTime >= loadAt_ &&
        line.realTime - loadAt_ < 1.5 * frameSeconds_) {
      // One and a half frames cover the load's own frame and the next, with room for rounding: at
      // 1/60 s, less than 25 ms after the load.
      continue;
    }
    // Hidden and shown again within one frame: nothing a player would notice.
    if (line.kind == "hide" && traceRead_ + 1 < lines.size()) {
      const engine::TraceLog::Line& next = lines[traceRead_ + 1];
      if (next.kind == "show" && next.details == line.details && next.realTime == line.realTime) {
        // Steps onto the show line, and the loop's own increment then moves past it. Only
        // neighbouring lines are paired; with another line between them both are told.
        ++traceRead_;
        continue;
      }
    }
    Tell(line.kind, line.details, line.realTime);
  }
  // Told: nothing needs these lines any more.
  engine_.Log().DropFirst(traceRead_);
  // The remaining lines are numbered from zero again after the drop, so the index has to follow.
  traceRead_ = 0;
  // Comes after the trace, so the watches already know of a load told in this call.
  Look();
}

void DemoDriver::Look() {
  for (Watch& w : watches_) LookAt(w);
}

void DemoDriver::LookAt(Watch& w) {
  // A new screen: what the old one showed is gone, and the new one is looked at from the frame
  // after its load, once its behaviours have started.
  if (w.loads != loads_) {
    // Without this, a text equal to the one on the previous screen would not be told on the new
    // one.
    w.Forget();
    w.loads = loads_;
  }
  if (loads_ > 0 && engine_.GetClock().RealTime() <= loadAt_) return;
  // Nothing to see until the screen that shows it is there.
  // The watched object is looked up by name once per screen and followed by its handle after.
  if (w.resolvedLoads != loads_ || !w.target) {
    // While the object is not found, or once its handle has gone empty, the lookup is repeated at
    // each look.
    w.target = engine::Ref<engine::SceneObject>(engine_.Find(w.object));
    w.resolvedLoads = loads_;
  }
  engine::SceneObject* target = w.target.get();
  auto* source = target ? target->Get<engine::AudioSource>() : nullptr;
  // A fade needs only the audio source, even on an inactive object; the other kinds need the
  // object to be active.
  const bool visible =
      w.kind == Watch::Kind::Fade ? source != nullptr : target && target->IsActive();
  if (!visible) {
    // Something that goes away and returns is told afresh, even with the same value.
    w.Forget();
    return;
  }
  switch (w.kind) {
    case Watch::Kind::Text: {
      // A lasting empty string for the reference below to bind to, which avoids copying the text
      // at each look.
      static const std::string kNone;
      engine::Text* t = target->Get<engine::Text>();
      const std::string& text = t ? t->text : kNone;
      if (text != w.lastText) {
        Say(w.words + text + ".");
        w.lastText = text;
      }
      break;
    }
    case Watch::Kind::Health: {
      std::optional<double> health = hooks_.health ? hooks_.health() : std::nullopt;
      // An empty `last` differs from any number, so the first reading is always told.
      if (health && health != w.last) Say("Your health: " + engine::FormatNumber(*health) + ".");
      w.last = health;
      break;
    }
    case Watch::Kind::Fade: {
      const double volume = source->volume;
      // The first reading only sets the starting level. A fall through 1, 0.6, 0.2, 0 says "fades
      // out" once at 0.6 and "has faded out" at 0. A straight cut from 1 to 0 says both, and a
      // fade that turns back midway gets the other line at once.
      if (w.last && volume < *w.last) {
        if (w.direction != -1) Say(w.words + " fades out.");
        w.direction = volume <= 0 ? 0 : -1;
        if (volume <= 0) Say(w.words + " has faded out.");
      } else if (w.last && volume > *w.last) {
        if (w.direction != 1) Say(w.words + " fades back in.");
        w.direction = volume >= 1 ? 0 : 1;
        if (volume >= 1) Say(w.words + " is back at full volume.");
      }
      w.last = volume;
      break;
    }
  }
}

void DemoDriver::TellSound(const std::string& details, double at) {
  // The details are split at the first space, so a clip name may contain spaces but an object name
  // may not.
  const std::size_t space = details.find(' ');
  const std::string object = details.substr(0, space);
  const std::string clip = space == std::string::npos ? std::string() : details.substr(space + 1);
  // From the most specific key to the least: this clip on this object, any clip of the object,
  // this clip anywhere.
  for (const std::string& key :
       {SoundKey(object, clip), SoundKey(object, ""), SoundKey("", clip)}) {
    if (auto it = sounds_.find(key); it != sounds_.end()) {
      // An empty line still counts as a match, which silences the sound and keeps it from falling
      // through to the object's label.
      if (!it->second.empty()) Say(it->second, at);
      return;
    }
  }
  // Only the sounds that were given a name are told: clicks would drown everything else.
  if (auto it = labels_.find(object); it != labels_.end()) Say(it->second + " plays.", at);
}

void DemoDriver::TellPref(const std::string& details, double at) {
  const std::size_t space = details.find(' ');
  auto it = prefs_.find(details.substr(0, space));
  if (it == prefs_.end() || space == std::string::npos) return;
  int value = 0;
  const char* first = details.data() + space + 1;
  const char* last = details.data() + details.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // The whole remainder has to be an integer. "0.5" stops at the point and is ignored, leaving the
  // remembered value as it was.
  if (ec != std::errc() || end != last) return;
  const int before = it->second.value;
  // Updated before the line is asked for, so a change the callback keeps silent still becomes the
  // next "before".
  it->second.value = value;
  if (value == before) return;
  const std::string line = it->second.line(before, value);
  if (!line.empty()) Say(line, at);
}

// Kinds and names with no wording here pass silently, but a scene without a label is told by its
// raw name.
void DemoDriver::Tell(const std::string& kind, const std::string& details, double at) {
  if (kind == "scene.load") {
    // Counted for labelled and unlabelled scenes alike, since the watches rely on it to start
    // over.
    ++loads_;
    loadAt_ = at;
    auto it = sceneLabels_.find(details);
    Say("The screen changes to " + (it != sceneLabels_.end() ? it->second : details) + ".", at);
  } else if (kind == "show" || kind == "hide") {
    // A show/hide entry wins over a plain label, and its empty line does not fall back to "opens"
    // or "closes".
    if (auto it = showHide_.find(details); it != showHide_.end()) {
      const std::string& line = kind == "show" ? it->second.first : it->second.second;
      if (!line.empty()) Say(line, at);
    } else if (auto label = labels_.find(details); label != labels_.end()) {
      Say(label->second + (kind == "show" ? " opens." : " closes."), at);
    }
  } else if (kind == "pause") {
    Say(details == "on" ? "Sound effects go quiet." : "Sound effects can be heard again.", at);
  } else if (kind == "haptic") {
    Say(details == "medium" ? "The phone gives a short buzz." : "The phone buzzes a warning.", at);
  } else if (kind == "url.open") {
    Say("The browser opens " + details + ".", at);
  } else if (kind == "ads.store") {
    Say("The app store opens at " + details + ".", at);
  } else if (kind == "ads.rewarded") {
    if (details == "request") Say("A video starts.", at);
    if (details == "success") Say("The video is over and its reward is yours.", at);
    if (details == "fail") Say("The video could not be shown.", at);
  } else if (kind == "pref.set") {
    TellPref(details, at);
  } else if (kind == "quit") {
    Say("The game closes.", at);
  } else if (kind == "audio.play") {
    TellSound(details, at);
  } else if (kind == "audio.stop") {
    if (auto it = stops_.find(details); it != stops_.end()) Say(it->second, at);
  }
}

}  // namespace app
