#include "app/audio/scene_listener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace app::audio {

namespace {
// How far a sound straight to one side sits towards that ear (1 would silence the other ear).
constexpr float kPanWidth = 0.9f;
}  // namespace

bool Ears::Of(const engine::Engine& engine, Ears& out) {
  const engine::Camera* main = nullptr;
  const engine::Camera* over = nullptr;
  for (const engine::Camera* c : engine.cameras) {
    if (!c->HasObject() || !c->Enabled() || !c->Object().IsActive()) continue;
    if (c->Object().Tag() == "MainCamera") {
      if (!main) main = c;
    } else {
      over = c;
    }
  }
  const engine::Camera* camera = over ? over : main;
  if (!camera) return false;
  const engine::SceneObject& o = camera->Object();
  out.position = o.Position();
  out.right = o.Right();
  out.forward = o.Forward();
  return true;
}

void Ears::Place(engine::Vec3 at, float& left, float& right) const {
  const engine::Vec3 d = at - position;
  const float x = glm::dot(d, this->right);
  const float distance = glm::length(d);
  // Straight ahead or behind is centred; fully to the side is panned to that ear. Very close, a
  // sound is hardly panned at all (it is all around).
  const float pan = std::clamp(x / std::max(distance, 1.0f), -1.0f, 1.0f) * kPanWidth;
  const float angle = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  const float level = kNear / std::max(kNear, distance);
  left = std::cos(angle) * level;
  right = std::sin(angle) * level;
  if (!(left == left) || !(right == right)) left = right = 0.0f;  // a position of NaN: silent
}

void SceneListener::Gather(const engine::Engine& engine, SoundBank& bank,
                           std::vector<VoiceRequest>& out) {
  out.clear();
  Ears ears;
  const bool haveEars = Ears::Of(engine, ears);
  for (const engine::AudioSource* s : engine.audioSources) {
    if (!s->IsPlaying() || s->mute || !(s->volume > 0.0f)) continue;
    if (engine.AudioPaused() && !s->ignorePause) continue;
    if (!s->HasObject() || !s->Object().IsActive()) continue;
    const engine::AudioClip* clip = s->CurrentClip();
    if (!clip) continue;
    VoiceRequest r;
    r.source = reinterpret_cast<std::uintptr_t>(s);
    r.sound = &bank.ForClip(clip->name);
    r.volume = std::min(s->volume, 1.0f);
    r.clipTime = s->PlaybackTime();
    if (r.sound->sound.placement == Placement::World && haveEars) {
      ears.Place(s->Object().Position(), r.left, r.right);
    }
    out.push_back(r);
  }
}

}  // namespace app::audio
