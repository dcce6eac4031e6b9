/*
 * Turns changes in the world's objects from one frame to the next into short sounds. Listen walks
 * the active objects, Look compares them with their Tracked entries and calls Play on a change,
 * and the sounds still running then go out as voice requests. listens_ is raised before the walk
 * and stamped into seen, so 0 marks an entry just made and an old stamp marks an object that was
 * not met this time.
 */
#include "app/audio/world_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/model_look.h"
#include "engine/scene_object.h"

namespace app::audio {

namespace {

using engine::ModelAction;
using engine::ModelKind;

// Slower than this a character stands (the renderer's own rule for a walk).
constexpr float kWalking = 0.3f;
// A sword is at about chest height, feet at the object's position.
constexpr float kChest = 1.3f;
// A gate that has stood still this long and turns again is opening.
constexpr double kGateRest = 0.5;
constexpr float kGateTurn = 1e-4f;  // of a quaternion's components, per frame

bool Swinging(std::uint8_t action) {
  return action == static_cast<std::uint8_t>(ModelAction::SwingWeak) ||
         action == static_cast<std::uint8_t>(ModelAction::SwingStrong);
}

}  // namespace

// Finds the object's entry by address or adds a blank one. The caller must stamp seen, or Listen
// drops the entry after the walk. The pointer holds only until then, because Listen moves entries
// down to close gaps.
WorldSounds::Tracked* WorldSounds::Track(const engine::SceneObject* o) {
  for (int i = 0; i < trackedCount_; ++i) {
    if (tracked_[i].object == o) return &tracked_[i];
  }
  if (trackedCount_ == static_cast<int>(tracked_.size())) return nullptr;  // the rest unheard
  Tracked& t = tracked_[trackedCount_++];
  t = Tracked{};
  t.object = o;
  return &t;
}

// Keeps a pointer to the sound, not a copy, so the bank must outlive the slots that play from it.
void WorldSounds::Play(const SoundBuffer& sound, engine::Vec3 at, double now) {
  // A free slot, else the oldest gives way.
  Playing* slot = &playing_[0];
  for (Playing& p : playing_) {
    if (!p.sound) {
      slot = &p;
      break;
    }
    if (p.start < slot->start) slot = &p;
  }
  *slot = Playing{&sound, now, at};
}

bool WorldSounds::OnStone(engine::Vec3 feet) const {
  for (int i = 0; i < groundCount_; ++i) {
    const Ground& g = ground_[i];
    if (feet.x >= g.min.x && feet.x <= g.max.x && feet.z >= g.min.z && feet.z <= g.max.z &&
        feet.y >= g.max.y - 0.5f && feet.y <= g.max.y + 0.5f) {
      return g.stone;
    }
  }
  return false;  // open country
}

void WorldSounds::Look(const engine::SceneObject& o) {
  const double now = now_;
  const float dt = dt_;
  const auto* look = o.Get<engine::ModelLook>();
  // An object whose look is off is not stamped, so it counts as gone, just like an inactive one.
  if (!look || !look->Enabled()) return;
  switch (look->kind) {
    case ModelKind::Humanoid:
    case ModelKind::Horse: {
      const auto* pose = o.Get<engine::ModelPose>();
      Tracked* t = pose ? Track(&o) : nullptr;
      if (!t) return;
      // The first sighting only records the pose: someone who appears in mid-swing makes no sound
      // for it.
      const bool fresh = t->seen == 0;
      t->seen = listens_;
      const auto action = static_cast<std::uint8_t>(pose->action);
      const engine::Vec3 at = o.Position();
      // A swing starts: from another action, or a new swing straight after the last.
      if (!fresh && Swinging(action) && (action != t->action || pose->phase + 0.05f < t->phase)) {
        // The phase must fall by more than 0.05 to count as a new swing: 0.9 to 0.1 sounds again,
        // 0.50 to 0.47 does not.
        Play(bank_->ForClip(pose->action == ModelAction::SwingWeak ? "world.swing.weak"
                                                                   : "world.swing.strong"),
             at + engine::Vec3(0.0f, kChest, 0.0f), now);
      }
      const bool walking =
          (pose->action == ModelAction::Move || pose->action == ModelAction::Idle) &&
          pose->speed > kWalking;
      const bool horse = look->kind == ModelKind::Horse;
      if (walking) {
        // At 3 m/s and 0.1 s a frame a person gains 0.3 m: from the half stride of 0.4 the first
        // step sounds on the second frame (1.0), the next on the third after it (0.9). The
        // overshoot is dropped, so a long frame gives one step at most.
        t->travelled += pose->speed * dt;
        if (t->travelled >= (horse ? kGallopCycle : kStride)) {
          t->travelled = 0.0f;
          const char* clip = horse         ? "world.gallop"
                             : OnStone(at) ? "world.step.stone"
                                           : "world.step.grass";
          Play(bank_->ForClip(clip), at, now);
        }
      } else {
        // Setting off, the first foot lands half a stride in.
        t->travelled = 0.5f * (horse ? kGallopCycle : kStride);
      }
      t->action = action;
      t->phase = pose->phase;
      break;
    }
    case ModelKind::Gate: {
      Tracked* t = Track(&o);
      if (!t) return;
      const engine::Quat turn = o.Rotation();
      const bool fresh = t->seen == 0;
      t->seen = listens_;
      const engine::Quat d = turn - t->turn;
      const bool turning =
          !fresh && (std::abs(d.x) + std::abs(d.y) + std::abs(d.z) + std::abs(d.w)) > kGateTurn;
      // A gate first seen starts its rest now, so one that turns within the next half second stays
      // silent.
      if (fresh) t->stillSince = now;
      if (turning && !t->moving && now - t->stillSince >= kGateRest) {
        Play(bank_->ForClip("world.gate"), o.Position(), now);
      }
      // Set only on the frame the turning stops, so the rest is measured from there. It needs the
      // old value of moving, which the next line replaces.
      if (!turning && t->moving) t->stillSince = now;
      t->moving = turning;
      t->turn = turn;
      break;
    }
    case ModelKind::Key: {
      Tracked* t = Track(&o);
      if (!t) return;
      t->seen = listens_;
      t->isKey = true;
      t->at = o.Position();  // where it is, for when it goes
      break;
    }
    case ModelKind::Ground: {
      // Tiles past the table's end are left out, and steps on them sound as on grass.
      if (groundNextCount_ == static_cast<int>(groundNext_.size())) return;
      const engine::Vec3 half = look->size * 0.5f;
      const engine::Vec3 c = o.Position();
      groundNext_[groundNextCount_++] =
          Ground{c - half, c + half, look->palette.material == engine::Surface::Stone};
      break;
    }
    default:
      break;
  }
}

void WorldSounds::Listen(const engine::Engine& engine, SoundBank& bank,
                         std::vector<VoiceRequest>& out) {
  bank_ = &bank;
  ++listens_;
  const double now = engine.GetClock().RealTime();
  now_ = now;
  dt_ = static_cast<float>(engine.GetClock().DeltaTime());
  groundNextCount_ = 0;
  engine.ForEachObject([this](engine::SceneObject& o) {
    if (o.IsActive()) Look(o);
  });
  // Swapped in after the walk: during it steps use the last listen's full table, as a character
  // may be visited before the tile underfoot. In the first listen that table is empty.
  ground_ = groundNext_;
  groundCount_ = groundNextCount_;
  // What was tracked and is gone: a key that goes while the world around it stays was taken.
  const bool worldStays =
      listens_ > 1 && std::any_of(tracked_.begin(), tracked_.begin() + trackedCount_,
                                  [this](const Tracked& t) { return t.seen == listens_; });
  int kept = 0;
  // Entries not stamped in this listen are dropped and the rest move down in order, which frees
  // room in the fixed table.
  for (int i = 0; i < trackedCount_; ++i) {
    Tracked& t = tracked_[i];
    if (t.seen != listens_) {
      if (t.isKey && worldStays) Play(bank.ForClip("world.key"), t.at, now);
      continue;
    }
    if (kept != i) tracked_[kept] = t;
    ++kept;
  }
  trackedCount_ = kept;

  Ears ears;
  const bool haveEars = Ears::Of(engine, ears);
  for (Playing& p : playing_) {
    if (!p.sound) continue;
    const double t = now - p.start;
    // 24000 samples at a rate of 48000 are over at 0.5 s. This comes before the pause check, so
    // finished sounds free their slots during a pause too.
    if (t * bank.Rate() >= static_cast<double>(p.sound->samples.size())) {
      p.sound = nullptr;
      continue;
    }
    if (engine.AudioPaused()) continue;
    VoiceRequest r;
    // The slot's address serves as the source's identity: it differs between slots and stays the
    // same from one listen to the next.
    r.source = reinterpret_cast<std::uintptr_t>(&p);
    r.sound = p.sound;
    r.clipTime = t;
    if (haveEars) ears.Place(p.at, r.left, r.right);
    out.push_back(r);
  }
}

}  // namespace app::audio
