#pragma once
// What the world pass draws this frame, gathered from the scene as it stands: each active object
// with a ModelLook exactly once (its model, palette, placement and bone matrices), a shadow under
// each that casts one, a health bar over each living character but the one the person steers
// (whose health the HUD shows), and every mesh holder's mesh (the
// weapon trail). It keeps, per drawn object, only what a smooth pose needs (the last action, the
// pose it is blending from, the walk cycle), keyed by the object; once every object has been seen
// a frame costs no allocation. It reads the scene and never changes it.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/render/model_builder.h"
#include "app/render/pose_solver.h"
#include "app/render/skeleton.h"
#include "engine/model_look.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app::render {

struct DrawItem {
  const engine::SceneObject* object = nullptr;
  const engine::ModelLook* look = nullptr;
  ModelKey key;
  engine::Mat4 model{1.0f};  // the model's space (at reference size) to the world
  int bones = -1;            // index into DrawList::Bones(), -1 for a rigid model
  float flash = 0.0f;        // a hit taken: the model glows white
  float sparks = 0.0f;       // a blow blocked: sparks at the sword
  bool glow = false;         // drawn blended and unlit
  engine::Vec3 sparkAt{0.0f};
};

// A soft dark patch on the ground under a model: its centre and its two half-axes, and the model's
// index in DrawList::Items(), so that a model left out of the picture takes its shadow along.
struct Shadow {
  engine::Vec3 centre{0.0f}, across{0.0f}, along{0.0f};
  int item = -1;
};

struct HealthBar {
  engine::Vec3 top{0.0f};  // the world point the bar sits over
  float fraction = 1.0f;
};

class DrawList {
 public:
  // Poses blend from one action to the next over this long.
  static constexpr float kBlendSeconds = 0.1f;

  DrawList();
  // Gathers the frame; `dt` is the scaled time since the last call (0 holds every pose).
  void Build(const engine::Engine& engine, float dt);

  const std::vector<DrawItem>& Items() const { return items_; }
  const BoneMatrices& Bones(const DrawItem& item) const;
  const std::vector<Shadow>& Shadows() const { return shadows_; }
  const std::vector<HealthBar>& Bars() const { return bars_; }
  // Active objects with a mesh holder whose mesh has triangles.
  const std::vector<const engine::SceneObject*>& Meshes() const { return meshes_; }
  // The pose an item was drawn with (posed kinds only).
  const Pose* PoseOf(const engine::SceneObject* object) const;
  // The head of the character the person steers, when one is drawn: what the camera must see;
  // and where it stands (its soles).
  bool Focus(engine::Vec3& head) const {
    head = focus_;
    return hasFocus_;
  }
  bool Focus(engine::Vec3& head, engine::Vec3& feet) const {
    head = focus_;
    feet = focusFeet_;
    return hasFocus_;
  }

 private:
  struct Motion {
    engine::ModelAction action = engine::ModelAction::Idle;
    Pose from, current;
    float blend = 1.0f;
    float cycle = 0.0f, time = 0.0f, since = 0.0f;
    engine::Vec3 last{0.0f};
    bool placed = false;
    std::uint64_t seen = 0;
    // For a sword drawn by its owner's hand rather than where its object stands.
    bool swordInHand = false, swordOnBack = false;
    engine::Mat4 hand{1.0f}, back{1.0f};
  };
  void Add(const engine::SceneObject& o, const engine::ModelLook& look, float dt);
  PoseInput Watch(const engine::SceneObject& o, const engine::ModelLook& look, Motion& m, float dt,
                  float& speed);
  void AddBar(const engine::SceneObject& o, const engine::ModelLook& look, const Motion& m);

  std::vector<DrawItem> items_;
  std::vector<BoneMatrices> bones_;
  size_t bonesUsed_ = 0;
  std::vector<Shadow> shadows_;
  std::vector<HealthBar> bars_;
  std::vector<const engine::SceneObject*> meshes_;
  std::unordered_map<const engine::SceneObject*, Motion> motion_;
  std::uint64_t frame_ = 0;
  engine::Vec3 focus_{0.0f}, focusFeet_{0.0f};
  bool hasFocus_ = false;
};

}  // namespace app::render
