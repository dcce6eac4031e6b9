/*
 * Turns the scene into flat lists for one frame: models to draw, their bone matrices, ground
 * shadows, health bars and loose meshes. Build visits the objects once and passes each visible
 * look to Add. For humanoids and horses, Add has Watch work out the action, blends towards its
 * pose, and solves the bones. What must outlast a frame sits in a motion record per object,
 * stamped with the frame counter. A sword can follow its owner's hand or back only if the owner
 * was visited earlier in the same pass, since it reads the matrices left there.
 */
#include "app/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/scene_object.h"
#include "platform/HorseController.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"

namespace app::render {

using engine::Mat4;
using engine::ModelAction;
using engine::ModelKind;
using engine::Vec3;

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kFallSeconds = 0.8f;  // a fall seen without a pose to say how far it has gone
constexpr float kWalking = 0.3f;      // metres per second: slower is standing

bool Posed(ModelKind k) { return k == ModelKind::Humanoid || k == ModelKind::Horse; }

// A shadow needs both this and the look's own castsShadow flag, so a sword, a key or a glow gets
// none even with the flag set.
bool CastsGroundShadow(ModelKind k) {
  switch (k) {
    case ModelKind::Humanoid:
    case ModelKind::Horse:
    case ModelKind::Tree:
    case ModelKind::TrainingPost:
    case ModelKind::Windmill:
    case ModelKind::Banner:
    case ModelKind::Gate:
    case ModelKind::Prop:
      return true;
    default:
      return false;
  }
}

// Works per axis, so a model can be stretched: a tree look of 3 by 12 by 3 over the reference 3 by
// 6 by 3 gives (1, 2, 1).
Vec3 Scale(const engine::ModelLook& look) {
  Vec3 ref = ReferenceSize(look.kind);
  return {look.size.x / ref.x, look.size.y / ref.y, look.size.z / ref.z};
}

// The first active child whose look is a sword: the sword a humanoid reaches for.
const engine::SceneObject* SwordOf(const engine::SceneObject& o) {
  for (const auto& child : o.Children()) {
    const auto* look = child->Get<engine::ModelLook>();
    if (look && look->kind == ModelKind::Sword && child->IsActive()) return child.get();
  }
  return nullptr;
}

}  // namespace

DrawList::DrawList() {
  items_.reserve(64);
  bones_.reserve(16);
  shadows_.reserve(64);
  bars_.reserve(16);
  meshes_.reserve(8);
  motion_.reserve(32);
}

// The item must be a posed one: a rigid item carries -1 here, which is no valid index.
const BoneMatrices& DrawList::Bones(const DrawItem& item) const {
  return bones_[static_cast<size_t>(item.bones)];
}

// The pointer leads into the motion map and holds until a later Build drops that object's record.
const Pose* DrawList::PoseOf(const engine::SceneObject* object) const {
  auto it = motion_.find(object);
  return it == motion_.end() ? nullptr : &it->second.current;
}

void DrawList::Build(const engine::Engine& engine, float dt) {
  // Raised before anything is stamped, so the 0 in a new record never matches the current frame.
  ++frame_;
  items_.clear();
  shadows_.clear();
  bars_.clear();
  meshes_.clear();
  // Only the count is reset. The matrices stay allocated and are overwritten as posed items claim
  // them again.
  bonesUsed_ = 0;
  hasFocus_ = false;
  // A negative step would run cycles and blends backwards, so it counts as a pause.
  dt = std::max(dt, 0.0f);
  engine.ForEachObject([this, dt](engine::SceneObject& o) {
    if (!o.IsActive()) return;
    if (const auto* look = o.Get<engine::ModelLook>(); look && look->Enabled()) Add(o, *look, dt);
    if (const auto* holder = o.Get<engine::MeshHolder>(); holder && holder->mesh) {
      const auto* renderer = o.Get<engine::MeshRenderer>();
      // An object without a renderer still has its mesh listed; only a renderer that is present
      // and disabled hides it.
      if ((!renderer || renderer->Enabled()) && holder->mesh->Triangles().size() >= 3) {
        meshes_.push_back(&o);
      }
    }
  });
  // Forget the objects that are gone, so that a new object at the same address starts afresh.
  for (auto it = motion_.begin(); it != motion_.end();) {
    // An object that was inactive or had its look disabled this frame is dropped too, and begins
    // with a fresh record when it returns.
    it = it->second.seen == frame_ ? std::next(it) : motion_.erase(it);
  }
}

// Speed is measured from the change in position, ignoring height: 0.1 m in 0.02 s is 5 m/s. The
// first sighting has no earlier position and a zero step cannot be divided by, so both give 0.
PoseInput DrawList::Watch(const engine::SceneObject& o, const engine::ModelLook& look, Motion& m,
                          float dt, float& speed) {
  const Vec3 at = o.Position();
  speed = 0.0f;
  if (m.placed && dt > 0.0f) {
    Vec3 d = at - m.last;
    speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
  }
  m.last = at;
  m.placed = true;

  PoseInput in;
  if (const auto* pose = o.Get<engine::ModelPose>(); pose && pose->Enabled()) {
    in.action = pose->action;
    in.phase = pose->phase;
    in.speed = pose->speed > 0.0f ? pose->speed : speed;
  } else {
    // Without a pose to read, what can be seen: a fallen character, a rider, a walker.
    const auto* character = o.Get<platform::MeleeCharacter>();
    const auto* horse = o.Get<platform::HorseController>();
    const bool riding = horse && horse->CurrentPhase() == platform::HorseController::Phase::Riding;
    // Death is tested first, so a rider who dies is shown dead and not riding.
    if (character && character->Enabled() && !(character->Health() > 0.0f)) {
      in.action = ModelAction::Dead;
    } else if (riding) {
      in.action = ModelAction::Riding;
    } else if (const auto* melee = o.Get<platform::MeleeController>()) {
      const platform::HorseController* mount = melee->horse.get();
      if (mount && mount->CurrentPhase() == platform::HorseController::Phase::Riding) {
        in.action = ModelAction::Riding;
      }
    }
    // Only an object still idle becomes a walker, which keeps a moving rider or a sliding body in
    // its own action.
    if (in.action == ModelAction::Idle && speed > kWalking) in.action = ModelAction::Move;
    in.speed = speed;
  }
  if (in.action != m.action) {
    // The blend starts from the pose last shown, even one caught halfway through an earlier blend,
    // so a quick change of action does not jump.
    m.from = m.current;
    m.blend = 0.0f;
    m.action = in.action;
    m.since = 0.0f;
  }
  m.since += dt;
  if (in.action == ModelAction::Dead && !o.Get<engine::ModelPose>()) {
    // The fall is timed from the change to Dead: 0.4 s in, the phase is 0.5, and from 0.8 s on it
    // stays at 1.
    in.phase = std::min(1.0f, m.since / kFallSeconds);
  }
  const float stride = look.kind == ModelKind::Horse ? kHorseStride : kHumanStride;
  // The cycle follows distance, not time: one stride covered is one full turn, so the feet keep
  // pace with the ground. Wrapping at a full turn keeps the number small and precise.
  m.cycle = std::fmod(m.cycle + dt * in.speed / stride * kTau, kTau);
  m.time += dt;
  in.cycle = m.cycle;
  in.time = m.time;
  return in;
}

void DrawList::Add(const engine::SceneObject& o, const engine::ModelLook& look, float dt) {
  DrawItem item;
  item.object = &o;
  item.look = &look;
  item.key = KeyOf(look);
  item.glow = IsGlow(look.kind);
  const Vec3 scale = Scale(look);
  // The scale applies first, in the model's own space, and the object's placement after it.
  item.model = o.WorldMatrix() * glm::scale(Mat4(1.0f), scale);

  // A sword that its owner holds in a way its object does not show (fallen, tumbling, put away)
  // is drawn where the owner's hand or back is.
  if (look.kind == ModelKind::Sword && o.Parent()) {
    auto owner = motion_.find(o.Parent());
    // An older stamp means the owner's matrices belong to an earlier frame; the sword then keeps
    // its own placement.
    if (owner != motion_.end() && owner->second.seen == frame_) {
      if (owner->second.swordInHand) item.model = owner->second.hand * glm::scale(Mat4(1), scale);
      if (owner->second.swordOnBack) item.model = owner->second.back * glm::scale(Mat4(1), scale);
    }
  }

  Motion* motion = nullptr;
  if (Posed(look.kind)) {
    Motion& m = motion_[&o];
    motion = &m;
    m.seen = frame_;
    float speed = 0.0f;
    const PoseInput in = Watch(o, look, m, dt, speed);
    const Pose target =
        look.kind == ModelKind::Horse ? HorsePose(in) : HumanPose(in, look.holdsSword);
    // Progress is linear and then eased: after 0.025 s of the 0.1 s, blend is 0.25 and the weight
    // 0.25 * 0.25 * 2.5, about 0.16.
    m.blend = std::min(1.0f, m.blend + (kBlendSeconds > 0 ? dt / kBlendSeconds : 1.0f));
    const float w = m.blend * m.blend * (3.0f - 2.0f * m.blend);
    m.current = w >= 1.0f ? target : Blend(m.from, target, w);

    const auto* pose = o.Get<engine::ModelPose>();
    const bool drawn = !pose || pose->swordDrawn;
    const engine::SceneObject* sword = look.kind == ModelKind::Humanoid ? SwordOf(o) : nullptr;
    // In these two actions the sword follows the hand; in the others the hand reaches for the
    // sword.
    const bool handFree = in.action == ModelAction::Dead || in.action == ModelAction::Roll;
    m.swordInHand = sword && drawn && handFree;
    m.swordOnBack = sword && !drawn;
    if (sword && drawn && !handFree) {
      // The hand goes where the sword's grip is, so that the blade, its trail and the arm agree.
      const Vec3 grip = Vec3(glm::inverse(item.model) * glm::vec4(sword->Position(), 1.0f));
      // Changes the stored pose, so it must come before Solve, and a later blend starts from the
      // arm as it was drawn.
      ReachWithRightHand(m.current, grip);
    }
    if (bonesUsed_ == bones_.size()) bones_.emplace_back();
    // Taken after the list has grown, because growing may move the matrices. For the same reason
    // the item keeps an index and not a pointer.
    BoneMatrices& bones = bones_[bonesUsed_];
    item.bones = static_cast<int>(bonesUsed_++);
    Solve(SkeletonOf(look.kind), m.current, bones);
    if (look.kind == ModelKind::Humanoid) {
      const Skeleton& s = HumanSkeleton();
      // A bone matrix carries rest-pose points to where they are now, so moving to the joint's
      // rest position first gives a frame seated at the posed joint.
      const Mat4 hand = bones[kSwordBone] * glm::translate(Mat4(1), s.joint[kSwordBone]);
      // The blade leaves the hand forward along the forearm's own "ahead".
      m.hand = item.model * hand * glm::mat4_cast(Euler(90.0f, 0, 0));
      const Mat4 spine = bones[kSpine] * glm::translate(Mat4(1), s.joint[kSpine]);
      m.back = item.model * spine * glm::translate(Mat4(1), Vec3(0.12f, 0.5f, -0.2f)) *
               glm::mat4_cast(Euler(0, 0, 160.0f));
      item.sparkAt = Vec3(m.hand * glm::vec4(0, 0.8f, 0, 1));
    }
    if (pose) {
      item.flash = pose->flash;
      item.sparks = pose->sparks;
    }
  }
  items_.push_back(item);

  if (look.castsShadow && CastsGroundShadow(look.kind)) {
    Shadow s;
    const Vec3 at = o.Position();
    Vec3 centre = at;
    float across = std::max(look.size.x, 0.2f) * 0.7f, along = std::max(look.size.z, 0.2f) * 0.9f;
    if (look.kind == ModelKind::Humanoid && item.bones >= 0) {
      // Under the body's middle: a fallen body's shadow lies along it.
      Vec3 hips =
          Vec3(item.model * Bones(item)[kHips] * glm::vec4(HumanSkeleton().joint[kHips], 1.0f));
      Vec3 head =
          Vec3(item.model * Bones(item)[kHead] * glm::vec4(HumanSkeleton().joint[kHead], 1.0f));
      centre = (hips + head) * 0.5f;
      Vec3 flat = head - hips;
      flat.y = 0.0f;
      // Half the level distance from hips to head plus a margin: 0.6 m apart gives a half-length
      // of at least 0.6.
      along = std::max(along, glm::length(flat) * 0.5f + 0.3f);
    } else if (look.kind != ModelKind::Horse && look.kind != ModelKind::Gate) {
      // Other kinds get equal half-axes from their wider side: a tree 3 m across gets 1.65.
      across = along = std::max(look.size.x, look.size.z) * 0.55f;
    }
    Vec3 right = o.Right(), forward = o.Forward();
    right.y = forward.y = 0.0f;
    // An axis that points straight up or down has no length left once flattened, and normalizing
    // it would give no usable direction.
    if (glm::length(right) < 1e-3f) right = Vec3(1, 0, 0);
    if (glm::length(forward) < 1e-3f) forward = Vec3(0, 0, 1);
    s.centre = Vec3(centre.x, at.y + 0.03f, centre.z);
    // Relies on the item having been pushed just above.
    s.item = static_cast<int>(items_.size()) - 1;
    s.across = glm::normalize(right) * across;
    s.along = glm::normalize(forward) * along;
    if (look.kind == ModelKind::Humanoid && motion && motion->action == ModelAction::Dead) {
      Vec3 d = centre - at;
      d.y = 0.0f;
      if (glm::length(d) > 1e-3f) s.along = glm::normalize(d) * along;
    }
    shadows_.push_back(s);
  }
  if (motion) AddBar(o, look, *motion);
}

void DrawList::AddBar(const engine::SceneObject& o, const engine::ModelLook& look,
                      const Motion& m) {
  const bool steered = o.Get<platform::MeleeController>() != nullptr;
  float lift = look.size.y + 0.3f;
  if (m.action == ModelAction::Riding) lift += kSeatLift * look.size.y / human::kHeight;
  // The focus lies 0.2 below the top of the figure, raised further when riding. It is set before
  // the early return below, so a steered character who dies still has it.
  if (steered && look.kind == ModelKind::Humanoid) {
    focus_ = o.Position() + Vec3(0.0f, lift - 0.5f, 0.0f);
    focusFeet_ = o.Position();
    hasFocus_ = true;
  }
  const auto* character = o.Get<platform::MeleeCharacter>();
  if (steered || !character || !character->Enabled() || !(character->Health() > 0.0f)) return;
  HealthBar bar;
  bar.top = o.Position() + Vec3(0.0f, lift, 0.0f);
  const float full = character->StartHealth();
  // Health above the starting value shows as a full bar, and a starting value of 0 as an empty
  // one.
  bar.fraction = full > 0 ? std::clamp(character->Health() / full, 0.0f, 1.0f) : 0.0f;
  bars_.push_back(bar);
}

}  // namespace app::render
