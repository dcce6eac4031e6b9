#pragma once
// Hears the engine's audio sources as a player would: once a frame it lists the sources audible
// now (playing, not muted, at a volume above 0, not held by the global pause unless they ignore
// it) with their clip's sound, and for a sound from the world the ear gains that put it where its
// object is relative to the camera: panned to the side it is on and quieter the farther away it
// is. UI sounds and music are centred. The window and the recorder both listen through this, so
// the same frames give the same requests.

#include <vector>

#include "app/audio/mixer.h"
#include "app/audio/sound_bank.h"
#include "engine/math.h"

namespace engine {
class Engine;
class Camera;
}  // namespace engine

namespace app::audio {

// Where the player's ears are: the camera that is drawn.
struct Ears {
  engine::Vec3 position{0.0f};
  engine::Vec3 right{1.0f, 0.0f, 0.0f};
  engine::Vec3 forward{0.0f, 0.0f, 1.0f};
  // A sound this close or closer is at its full level; farther away it falls off with distance.
  static constexpr float kNear = 4.0f;

  // The ears of the camera a front-end draws: the last active camera not tagged "MainCamera"
  // (a cut-scene's), else the first "MainCamera"; none: nullopt.
  static bool Of(const engine::Engine& engine, Ears& out);
  // The left and right gains of a sound at `at`.
  void Place(engine::Vec3 at, float& left, float& right) const;
};

class SceneListener {
 public:
  // Fills `out` (cleared first) with the requests of the sources audible now. Once every clip has
  // been heard and `out` has grown to the busiest frame, allocates nothing.
  static void Gather(const engine::Engine& engine, SoundBank& bank, std::vector<VoiceRequest>& out);
};

}  // namespace app::audio
