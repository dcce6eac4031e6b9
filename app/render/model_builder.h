#pragma once
// Low-poly models generated in code, one per kind (and, for a humanoid, per armour and whether it
// carries its own sword). Each is built at its kind's reference size and drawn scaled to the
// object's ModelLook size. Origins: humanoids, horses, trees, posts, windmills and banners stand
// on theirs (feet or base at y = 0); a gate stands on its bottom edge's middle; a sword's is its
// grip, the blade along +y; ground, walls and props are boxes about theirs; sails, hawks, keys
// and glows are centred on theirs.

#include <cstdint>

#include "app/render/model_mesh.h"
#include "app/render/skeleton.h"
#include "engine/model_look.h"

namespace app::render {

struct ModelKey {
  engine::ModelKind kind = engine::ModelKind::Prop;
  std::uint8_t armour = 0;
  bool holdsSword = false;
  // Seen from afar (a few dozen pixels tall): the same figure with fewer sides to its limbs and
  // head and no eyes, which no one could tell apart at that size (humanoids only).
  bool far = false;
  bool operator==(const ModelKey&) const = default;
};

ModelKey KeyOf(const engine::ModelLook& look);

// The size the kind's mesh is built at: an object is drawn scaled by its look's size over this.
engine::Vec3 ReferenceSize(engine::ModelKind kind);
// The skeleton that moves the kind's mesh (one rigid bone for kinds that do not bend).
const Skeleton& SkeletonOf(engine::ModelKind kind);
// Drawn blended and unlit (a glow), not as a solid.
bool IsGlow(engine::ModelKind kind);

ModelMesh BuildModel(const ModelKey& key);

// Where the held sword's grip lies at rest and the way its blade points, in the humanoid's space:
// the sword bone's joint, the blade forward.
inline constexpr float kHeldSwordLength = 0.95f;

}  // namespace app::render
