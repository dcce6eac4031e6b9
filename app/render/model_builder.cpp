/*
 * Builds each kind's mesh from boxes, prisms and quads with fixed measurements. Every part names a
 * palette slot, the one bone that moves it and a shade that multiplies its colour, so a single
 * mesh serves objects of different colours. KeyOf reduces a look to the fields that change the
 * shape, and BuildModel picks the builder from that key. The figures that bend take joints from
 * their skeletons, so mesh and skeleton must change together. ReferenceSize gives the size that
 * callers divide by when scaling, so it has to follow any change to a builder's measurements.
 */
#include "app/render/model_builder.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace app::render {

using engine::ModelKind;
using engine::Vec3;

namespace {

constexpr int kRound = 6;  // sides of a limb
constexpr int kCoarse = 5;

// Parts are laid out in the rest pose and each is rigid on its bone. Neighbours such as pelvis and
// torso overlap, which hides the joint when the bones turn apart.
void Humanoid(ModelMesh& m, const ModelKey& key) {
  const Skeleton& s = HumanSkeleton();
  const int limbSides = key.far ? 4 : kRound, neckSides = key.far ? 4 : kCoarse;
  const int bodySides = key.far ? 6 : 8;
  auto J = [&](int b) { return s.joint[b]; };
  // Legs: trousers to the knee and the shin, boots.
  for (int side = 0; side < 2; ++side) {
    int thigh = side == 0 ? kThighL : kThighR, shin = side == 0 ? kShinL : kShinR;
    // The ankle is set straight below the knee at 0.1, which is the top of the boot: the box is
    // centred at 0.05 with half-height 0.05, so its sole lies at y = 0.
    Vec3 hip = J(thigh), knee = J(shin), ankle = Vec3(knee.x, 0.1f, knee.z);
    m.AddPrism(hip, knee, 0.085f, 0.065f, limbSides, Slot::Secondary, thigh);
    m.AddPrism(knee, ankle, 0.065f, 0.055f, limbSides, Slot::Secondary, shin, 0.85f);
    // The boot reaches from z = -0.07 to 0.15, so the toes point along +z, the way the figure
    // faces. It hangs on the shin and turns with it.
    m.AddBox(Vec3(ankle.x, 0.05f, 0.04f), Vec3(0.06f, 0.05f, 0.11f), Slot::Secondary, shin, 0.5f);
  }
  // Pelvis, torso, belt.
  m.AddBox(Vec3(0, 0.95f, 0), Vec3(0.17f, 0.09f, 0.11f), Slot::Secondary, kHips);
  m.AddPrism(Vec3(0, 0.98f, 0), Vec3(0, 1.46f, 0), 0.17f, 0.21f, bodySides, Slot::Primary, kSpine);
  m.AddBox(Vec3(0, 1.02f, 0), Vec3(0.19f, 0.04f, 0.13f), Slot::Accent, kSpine);
  // Neck and head: face, hair, eyes as dark accents.
  m.AddPrism(Vec3(0, 1.44f, 0), Vec3(0, 1.54f, 0), 0.05f, 0.05f, neckSides, Slot::Skin, kHead);
  m.AddPrism(Vec3(0, 1.52f, 0), Vec3(0, 1.76f, 0), 0.1f, 0.09f, bodySides, Slot::Skin, kHead);
  m.AddPrism(Vec3(0, 1.7f, -0.02f), Vec3(0, 1.8f, -0.02f), 0.105f, 0.06f, bodySides,
             Slot::Secondary, kHead, 0.6f);
  // The eyes sit on the +z side of the head, and the far figure leaves the loop before adding
  // either.
  for (float x : {-0.04f, 0.04f}) {
    if (key.far) break;
    m.AddBox(Vec3(x, 1.66f, 0.095f), Vec3(0.015f, 0.012f, 0.01f), Slot::Secondary, kHead, 0.2f);
  }
  // Arms: sleeves, forearms and hands.
  for (int side = 0; side < 2; ++side) {
    int upper = side == 0 ? kUpperArmL : kUpperArmR, lower = side == 0 ? kLowerArmL : kLowerArmR;
    Vec3 shoulder = J(upper), elbow = J(lower);
    // The forearm stops 0.06 short of the bone's length, and the hand fills the next 0.1, ending
    // 0.04 beyond it.
    Vec3 wrist = elbow - Vec3(0, human::kLowerArm - 0.06f, 0);
    m.AddPrism(shoulder, elbow, 0.06f, 0.05f, limbSides, Slot::Primary, upper, 0.9f);
    m.AddPrism(elbow, wrist, 0.048f, 0.04f, limbSides, Slot::Skin, lower);
    m.AddBox(wrist - Vec3(0, 0.05f, 0), Vec3(0.035f, 0.05f, 0.045f), Slot::Skin, lower, 0.9f);
  }
  // Armour levels add up: level 1 has shoulder plates, and level 2 keeps them and adds a helmet
  // and a breastplate. The shoulder plates belong to the upper arms, so they rise with them.
  if (key.armour >= 1) {
    for (int side = 0; side < 2; ++side) {
      int upper = side == 0 ? kUpperArmL : kUpperArmR;
      float x = side == 0 ? -0.25f : 0.25f;
      m.AddBox(Vec3(x, 1.44f, 0), Vec3(0.09f, 0.05f, 0.1f), Slot::Accent, upper);
    }
  }
  if (key.armour >= 2) {
    m.AddPrism(Vec3(0, 1.62f, 0), Vec3(0, 1.84f, 0), 0.125f, 0.07f, bodySides, Slot::Accent, kHead,
               0.9f);
    m.AddBox(Vec3(0, 1.26f, 0.1f), Vec3(0.19f, 0.16f, 0.06f), Slot::Accent, kSpine, 0.8f);
  }
  if (key.holdsSword) {
    // Held in the right hand, the blade pointing ahead and a little up.
    Vec3 grip = J(kSwordBone);
    // A rise of 0.35 for each 1 forward tilts the blade up by about 19 degrees.
    Vec3 dir = glm::normalize(Vec3(0, 0.35f, 1.0f));
    m.AddPrism(grip - dir * 0.08f, grip + dir * 0.08f, 0.02f, 0.02f, 4, Slot::Secondary, kSwordBone,
               0.5f);
    // The guard is long in x. Turning its z axis onto the blade's direction leaves it lying across
    // the blade.
    m.AddBox(grip + dir * 0.1f, Vec3(0.1f, 0.02f, 0.02f), Slot::Accent, kSwordBone, 0.8f,
             FromTo(Vec3(0, 0, 1), dir));
    // The length is measured from the grip and not from the guard, so the visible blade runs from
    // 0.1 to 0.95. A shade above 1 makes it brighter than the plain accent colour.
    m.AddPrism(grip + dir * 0.1f, grip + dir * kHeldSwordLength, 0.045f, 0.006f, 4, Slot::Accent,
               kSwordBone, 1.25f);
  }
}

void Horse(ModelMesh& m) {
  const Skeleton& s = HorseSkeleton();
  m.AddBox(Vec3(0, 1.2f, 0), Vec3(0.3f, 0.28f, 0.8f), Slot::Primary, kBody);
  // The saddle's underside is at 1.47 and the body's top at 1.48, so it sinks in slightly and
  // leaves no gap.
  m.AddBox(Vec3(0, 1.52f, -0.05f), Vec3(0.31f, 0.05f, 0.28f), Slot::Accent, kBody);  // saddle
  // The neck spans the two joints but moves with the neck bone alone; the head turns on its own
  // bone at the far end.
  m.AddPrism(s.joint[kNeck], s.joint[kHorseHead], 0.2f, 0.13f, kRound, Slot::Primary, kNeck);
  m.AddPrism(s.joint[kNeck] + Vec3(0, 0.2f, -0.05f), s.joint[kHorseHead] + Vec3(0, 0.12f, -0.05f),
             0.05f, 0.04f, 4, Slot::Secondary, kNeck);  // mane
  Vec3 head = s.joint[kHorseHead];
  m.AddBox(head + Vec3(0, -0.02f, 0.22f), Vec3(0.11f, 0.13f, 0.28f), Slot::Primary, kHorseHead,
           0.95f, engine::EulerToQuat(Vec3(25, 0, 0)));
  for (float x : {-0.07f, 0.07f}) {
    m.AddBox(head + Vec3(x, 0.15f, 0.02f), Vec3(0.025f, 0.06f, 0.025f), Slot::Primary, kHorseHead);
  }
  m.AddPrism(s.joint[kTail], s.joint[kTail] + Vec3(0, -0.6f, -0.25f), 0.07f, 0.03f, 4,
             Slot::Secondary, kTail);
  // Each leg has a single bone, so both lengths and the hoof swing as one piece and the knee
  // cannot bend. The upper part starts 0.1 above the joint, to keep the top of the leg from
  // parting from the body as it swings.
  for (int leg : {kLegFL, kLegFR, kLegBL, kLegBR}) {
    Vec3 top = s.joint[leg], hoof = Vec3(top.x, 0.08f, top.z);
    m.AddPrism(top + Vec3(0, 0.1f, 0), Vec3(top.x, 0.45f, top.z), 0.1f, 0.06f, kRound,
               Slot::Primary, leg);
    m.AddPrism(Vec3(top.x, 0.45f, top.z), hoof, 0.06f, 0.05f, kRound, Slot::Primary, leg, 0.9f);
    m.AddBox(Vec3(top.x, 0.04f, top.z), Vec3(0.06f, 0.04f, 0.07f), Slot::Secondary, leg);
  }
}

// The grip is at the origin, so placing this mesh at a hand puts the handle in it. From the
// pommel's underside at -0.12 to the point at 1.05 is the reference height of 1.17.
void Sword(ModelMesh& m) {
  m.AddPrism(Vec3(0, -0.08f, 0), Vec3(0, 0.12f, 0), 0.022f, 0.022f, 4, Slot::Secondary, 0);
  m.AddBox(Vec3(0, -0.1f, 0), Vec3(0.03f, 0.02f, 0.03f), Slot::Accent, 0);
  m.AddBox(Vec3(0, 0.14f, 0), Vec3(0.12f, 0.02f, 0.025f), Slot::Accent, 0);
  // The blade: a flat diamond section tapering to the point.
  m.AddPrism(Vec3(0, 0.15f, 0), Vec3(0, 0.95f, 0), 0.035f, 0.025f, 4, Slot::Primary, 0);
  // An end radius of 0 closes the prism to a point, and AddPrism then leaves out the cap there.
  m.AddPrism(Vec3(0, 0.95f, 0), Vec3(0, 1.05f, 0), 0.025f, 0.0f, 4, Slot::Primary, 0, 1.1f);
}

// The three layers of leaves overlap in height (1.6 to 3.8, 3.4 to 5.0, 4.7 to 6.0), so no trunk
// shows between them.
void Tree(ModelMesh& m) {
  m.AddPrism(Vec3(0, 0, 0), Vec3(0, 2.4f, 0), 0.22f, 0.14f, kRound, Slot::Secondary, 0);
  m.AddPrism(Vec3(0, 1.6f, 0), Vec3(0, 3.8f, 0), 1.5f, 0.9f, 7, Slot::Primary, 0, 0.9f);
  m.AddPrism(Vec3(0, 3.4f, 0), Vec3(0, 5.0f, 0), 1.15f, 0.45f, 7, Slot::Accent, 0);
  m.AddPrism(Vec3(0, 4.7f, 0), Vec3(0, 6.0f, 0), 0.6f, 0.0f, 7, Slot::Primary, 0, 1.05f);
}

// The widest parts set the reference size: the arms span 1.2 in x and the foot is 0.7 deep.
void TrainingPost(ModelMesh& m) {
  m.AddPrism(Vec3(0, 0, 0), Vec3(0, 1.8f, 0), 0.16f, 0.14f, 8, Slot::Primary, 0);
  m.AddBox(Vec3(0, 1.35f, 0), Vec3(0.6f, 0.06f, 0.06f), Slot::Secondary, 0);           // the arms
  m.AddPrism(Vec3(0, 1.55f, 0), Vec3(0, 1.78f, 0), 0.13f, 0.12f, 8, Slot::Accent, 0);  // head
  m.AddBox(Vec3(0, 0.04f, 0), Vec3(0.35f, 0.04f, 0.35f), Slot::Secondary, 0, 0.7f);
}

// The sails are a kind of their own and are not built here. The door and the stub that sticks out
// at height 8 both face -z.
void Windmill(ModelMesh& m) {
  m.AddPrism(Vec3(0, 0, 0), Vec3(0, 7.5f, 0), 1.5f, 1.05f, 8, Slot::Primary, 0);
  m.AddPrism(Vec3(0, 7.4f, 0), Vec3(0, 9.0f, 0), 1.25f, 0.0f, 8, Slot::Secondary, 0);
  m.AddBox(Vec3(0, 1.0f, -1.45f), Vec3(0.45f, 1.0f, 0.1f), Slot::Accent, 0);  // door
  m.AddPrism(Vec3(0, 8.0f, -0.8f), Vec3(0, 8.0f, -1.6f), 0.25f, 0.2f, 6, Slot::Accent, 0);
}

// One arm and its cloth are made pointing up and repeated at quarter turns about z, the axis the
// sails lie around. The cloth keeps to one side of its arm, from 0.1 to 1.0, so all four trail the
// same way.
void Sails(ModelMesh& m) {
  for (int i = 0; i < 4; ++i) {
    engine::Quat r = glm::angleAxis(1.5707963f * static_cast<float>(i), Vec3(0, 0, 1));
    m.AddBox(r * Vec3(0, 2.3f, 0), Vec3(0.08f, 2.3f, 0.08f), Slot::Secondary, 0, 1.0f, r);
    Vec3 q[4] = {r * Vec3(0.1f, 0.6f, 0), r * Vec3(1.0f, 0.6f, 0), r * Vec3(1.0f, 4.4f, 0),
                 r * Vec3(0.1f, 4.4f, 0)};
    m.AddQuad(q, Slot::Primary, 0);
  }
  m.AddPrism(Vec3(0, 0, 0.15f), Vec3(0, 0, -0.15f), 0.3f, 0.3f, 6, Slot::Accent, 0);
}

void Hawk(ModelMesh& m) {
  m.AddPrism(Vec3(0, 0, -0.35f), Vec3(0, 0, 0.3f), 0.07f, 0.09f, kCoarse, Slot::Primary, 0);
  m.AddPrism(Vec3(0, 0.02f, 0.3f), Vec3(0, 0.0f, 0.42f), 0.07f, 0.0f, kCoarse, Slot::Accent, 0);
  // Mirroring the wing in x reverses the order of its corners. That does no harm, as AddQuad makes
  // a face for each side.
  for (float side : {-1.0f, 1.0f}) {
    Vec3 w[4] = {{0.05f * side, 0.02f, 0.12f},
                 {0.7f * side, 0.12f, 0.0f},
                 {0.6f * side, 0.1f, -0.15f},
                 {0.05f * side, 0.02f, -0.12f}};
    m.AddQuad(w, Slot::Primary, 0, 0.85f);
  }
  Vec3 tail[4] = {{-0.05f, 0, -0.3f}, {0.05f, 0, -0.3f}, {0.12f, 0, -0.5f}, {-0.12f, 0, -0.5f}};
  m.AddQuad(tail, Slot::Secondary, 0);
}

void Banner(ModelMesh& m) {
  m.AddPrism(Vec3(-0.55f, 0, 0), Vec3(-0.55f, 3.5f, 0), 0.04f, 0.035f, kCoarse, Slot::Secondary, 0);
  m.AddBox(Vec3(0, 3.3f, 0), Vec3(0.6f, 0.025f, 0.025f), Slot::Secondary, 0);
  Vec3 cloth[4] = {{-0.5f, 1.4f, 0}, {0.5f, 1.2f, 0}, {0.5f, 3.25f, 0}, {-0.5f, 3.25f, 0}};
  m.AddQuad(cloth, Slot::Primary, 0);
  // The stripe stands 0.01 in front of the cloth; in the same plane the two would flicker against
  // each other. It therefore shows on the +z side.
  Vec3 stripe[4] = {
      {-0.5f, 2.5f, 0.01f}, {0.5f, 2.5f, 0.01f}, {0.5f, 2.7f, 0.01f}, {-0.5f, 2.7f, 0.01f}};
  m.AddQuad(stripe, Slot::Accent, 0);
}

// The shaft drops from the middle of the disc to y = -0.3, and both teeth stick out towards +x.
void Key(ModelMesh& m) {
  m.AddPrism(Vec3(0, 0.1f, -0.03f), Vec3(0, 0.1f, 0.03f), 0.12f, 0.12f, 8, Slot::Primary, 0);
  m.AddBox(Vec3(0, -0.1f, 0), Vec3(0.025f, 0.2f, 0.025f), Slot::Primary, 0);
  m.AddBox(Vec3(0.05f, -0.24f, 0), Vec3(0.05f, 0.025f, 0.025f), Slot::Secondary, 0);
  m.AddBox(Vec3(0.04f, -0.14f, 0), Vec3(0.04f, 0.02f, 0.025f), Slot::Secondary, 0);
}

void Gate(ModelMesh& m) {
  // Planks and two iron bands, on a bottom-edge origin.
  for (int i = 0; i < 5; ++i) {
    // Planks 0.48 wide at every 0.5 leave gaps of 0.02. The shades run 0.9, 0.95, 1.0, 0.9, 0.95,
    // so neighbours can be told apart.
    float x = -1.0f + 0.5f * static_cast<float>(i);
    m.AddBox(Vec3(x, 2.0f, 0), Vec3(0.24f, 2.0f, 0.15f), Slot::Primary, 0,
             0.9f + 0.05f * static_cast<float>(i % 3));
  }
  // The bands are 0.02 deeper than the planks on each face, so they stand out from both sides of
  // the gate.
  for (float y : {0.8f, 3.2f}) m.AddBox(Vec3(0, y, 0), Vec3(1.25f, 0.1f, 0.17f), Slot::Accent, 0);
}

// A unit box about the origin, so the look's size is the wall's size. The coping's overhang of
// 0.02 is scaled with it: along a 10 m wall it becomes 0.2 m at each end.
void Wall(ModelMesh& m) {
  m.AddBox(Vec3(0), Vec3(0.5f), Slot::Primary, 0);
  m.AddBox(Vec3(0, 0.5f, 0), Vec3(0.52f, 0.03f, 0.52f), Slot::Accent, 0);  // the coping
}

// The band is 0.02 wider than the box on each side, which keeps their faces from coinciding.
void Prop(ModelMesh& m) {
  m.AddBox(Vec3(0), Vec3(0.5f), Slot::Primary, 0);
  m.AddBox(Vec3(0, 0, 0), Vec3(0.52f, 0.08f, 0.52f), Slot::Secondary, 0);
}

void Glow(ModelMesh& m) {
  // A flat star of crossed quads, drawn blended: bright in the middle.
  for (int i = 0; i < 3; ++i) {
    // Steps of 60 degrees: with both sides of each quad drawn, three of them show some width from
    // any side, and the level quad below covers the view from above.
    engine::Quat r = glm::angleAxis(1.0471976f * static_cast<float>(i), Vec3(0, 1, 0));
    Vec3 q[4] = {r * Vec3(-0.5f, -0.5f, 0), r * Vec3(0.5f, -0.5f, 0), r * Vec3(0.5f, 0.5f, 0),
                 r * Vec3(-0.5f, 0.5f, 0)};
    m.AddQuad(q, Slot::Primary, 0);
  }
  Vec3 flat[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  m.AddQuad(flat, Slot::Primary, 0);
}

}  // namespace

// Fields that do not affect a kind keep their defaults, so looks that share a shape give equal
// keys. Armour above 2 is cut to 2, as the builder has nothing more to add. The far flag stays
// false here and is for the caller to set.
ModelKey KeyOf(const engine::ModelLook& look) {
  ModelKey k;
  k.kind = look.kind;
  if (look.kind == ModelKind::Humanoid) {
    k.armour = look.armour > 2 ? 2 : look.armour;
    k.holdsSword = look.holdsSword;
  }
  return k;
}

// No side may be 0, because the draw list divides by it. Kinds not named here, such as walls,
// ground and props, are unit boxes or quads and use 1 by 1 by 1.
Vec3 ReferenceSize(ModelKind kind) {
  switch (kind) {
    case ModelKind::Humanoid:
      return {0.6f, human::kHeight, 0.4f};
    case ModelKind::Horse:
      return {0.7f, 2.1f, 2.6f};
    case ModelKind::Sword:
      return {0.24f, 1.17f, 0.06f};
    case ModelKind::Tree:
      return {3.0f, 6.0f, 3.0f};
    case ModelKind::TrainingPost:
      return {1.2f, 1.8f, 0.7f};
    case ModelKind::Windmill:
      return {3.0f, 9.0f, 3.0f};
    case ModelKind::Sails:
      return {9.0f, 9.0f, 0.2f};
    case ModelKind::Hawk:
      return {1.4f, 0.3f, 0.7f};
    case ModelKind::Banner:
      return {1.2f, 3.5f, 0.1f};
    case ModelKind::Key:
      return {0.5f, 0.5f, 0.5f};
    case ModelKind::Gate:
      return {2.5f, 4.0f, 0.3f};
    default:
      return {1.0f, 1.0f, 1.0f};
  }
}

// The bone numbers stored in a mesh are only meaningful with this skeleton. Rigid kinds put every
// part on bone 0.
const Skeleton& SkeletonOf(ModelKind kind) {
  if (kind == ModelKind::Humanoid) return HumanSkeleton();
  if (kind == ModelKind::Horse) return HorseSkeleton();
  return RigidSkeleton();
}

bool IsGlow(ModelKind kind) { return kind == ModelKind::Glow; }

// Only a humanoid reads more of the key than its kind. A kind without a case would come back as an
// empty mesh.
ModelMesh BuildModel(const ModelKey& key) {
  ModelMesh m;
  switch (key.kind) {
    case ModelKind::Humanoid:
      Humanoid(m, key);
      break;
    case ModelKind::Horse:
      Horse(m);
      break;
    case ModelKind::Sword:
      Sword(m);
      break;
    case ModelKind::Tree:
      Tree(m);
      break;
    case ModelKind::TrainingPost:
      TrainingPost(m);
      break;
    case ModelKind::Windmill:
      Windmill(m);
      break;
    case ModelKind::Sails:
      Sails(m);
      break;
    case ModelKind::Hawk:
      Hawk(m);
      break;
    case ModelKind::Banner:
      Banner(m);
      break;
    case ModelKind::Key:
      Key(m);
      break;
    case ModelKind::Gate:
      Gate(m);
      break;
    case ModelKind::Wall:
      Wall(m);
      break;
    case ModelKind::Ground:
      // The ten tiles a side are stretched with the ground: at 100 m across, each tile is 10 m.
      // Their top lies at y = 0.5, half the height above the object's origin.
      m.AddTiledBox(Vec3(-0.5f), Vec3(0.5f), 10, Slot::Primary, Slot::Secondary, 0);
      break;
    case ModelKind::Prop:
      Prop(m);
      break;
    case ModelKind::Glow:
      Glow(m);
      break;
  }
  return m;
}

}  // namespace app::render
