#pragma once
// Sounds the live world makes without a clip of the scenes: a character's sword cutting the air
// when its pose starts a swing (weak: short and high; strong: longer and lower), footsteps as a
// person walks (on grass or on stone, by the ground tile under their feet), a horse's gallop, a
// key picked up, a gate starting to swing. It watches what a renderer watches (each object's
// ModelLook and ModelPose), picks nothing by object name, and changes nothing: the game never
// hears these. Each sound is a short-lived source of its own, heard from where it happened.
//
// Fixed tables: once its sounds have been rendered, listening allocates nothing.

#include <array>
#include <cstdint>
#include <vector>

#include "app/audio/mixer.h"
#include "app/audio/scene_listener.h"
#include "app/audio/sound_bank.h"
#include "engine/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app::audio {

class WorldSounds {
 public:
  // A person's stride, and a horse's gallop cycle (three hooves and a pause), in metres.
  static constexpr float kStride = 0.8f;
  static constexpr float kGallopCycle = 2.6f;

  // Looks at this frame of `engine` and adds the requests of the world's sounds now sounding.
  void Listen(const engine::Engine& engine, SoundBank& bank, std::vector<VoiceRequest>& out);

 private:
  struct Tracked {
    const engine::SceneObject* object = nullptr;
    std::uint8_t action = 0;
    float phase = 0.0f;
    float travelled = 0.0f;  // since the last step or gallop
    engine::Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    double stillSince = 0.0;  // a gate: when it last stood still
    bool moving = false;
    bool isKey = false;
    engine::Vec3 at{0.0f};   // where it was last seen
    std::uint64_t seen = 0;  // the listen it was last seen in
  };
  struct Ground {
    engine::Vec3 min{0.0f}, max{0.0f};
    bool stone = false;
  };
  struct Playing {
    const SoundBuffer* sound = nullptr;
    double start = 0.0;
    engine::Vec3 at{0.0f};
  };
  void Look(const engine::SceneObject& o);
  void Play(const SoundBuffer& sound, engine::Vec3 at, double now);
  Tracked* Track(const engine::SceneObject* o);
  bool OnStone(engine::Vec3 feet) const;

  // This listen's bank and times (members, so that the walk over the objects captures only
  // `this` and its callable fits without an allocation).
  SoundBank* bank_ = nullptr;
  double now_ = 0.0;
  float dt_ = 0.0f;
  std::uint64_t listens_ = 0;
  std::array<Tracked, 96> tracked_{};
  int trackedCount_ = 0;
  // The ground tiles of the last listen (steps look them up) and of this one.
  std::array<Ground, 128> ground_{}, groundNext_{};
  int groundCount_ = 0, groundNextCount_ = 0;
  std::array<Playing, 32> playing_{};
};

}  // namespace app::audio
