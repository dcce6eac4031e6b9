#pragma once
// What a world object looks like and what it is doing, as data for a front-end that draws the
// world. The engine and the game never read these: scene builders set a ModelLook on the objects
// that are drawn (one place per scene), the live world's stand-ins keep a ModelPose up to date on
// the characters they move, and a camera may carry ViewEffects. A renderer draws each active
// object with a ModelLook as its kind's model, coloured by its palette, scaled by its size, and
// posed by its ModelPose; it never picks a look by an object's name.

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace engine {

// The kinds of model a renderer knows how to build.
enum class ModelKind : std::uint8_t {
  Humanoid,      // a person with a skeleton; size.y is the standing height
  Horse,         // a horse with legs; size is its whole box (y up to the ears, z nose to tail)
  Sword,         // blade and guard along the object's local +y from the grip; size.y the length
  Tree,          // trunk and crown; size.y is the height
  TrainingPost,  // a post with a cross bar, for training blows
  Windmill,      // a tower with a cap; its sails are a child of their own (Sails)
  Sails,         // four sails about the object's local +z, which the object turns
  Hawk,          // a bird with spread wings
  Banner,        // a pole with a cloth
  Key,           // a key with a soft glow
  Gate,          // a gate or door standing on the object's position, filling its size
  Wall,          // an arena wall filling its box
  Ground,        // a ground tile filling its box; the palette's material says grass, dirt, stone
  Prop,          // a crate, a rock, a barrel: a low box-like thing filling its box
  Glow,          // a soft light, drawn blended, no shadow
};

// Ground and prop materials, for the palette (what a surface is made of, not a shader material).
enum class Surface : std::uint8_t { None, Grass, Dirt, Stone, Wood, Metal, Cloth };

// The colours a model is painted with. What each slot means depends on the kind: for a humanoid,
// primary is the tunic, secondary the trousers and boots, accent the belt and trim, skin the face
// and hands; for a horse, primary is the coat, secondary the mane and hooves, accent the saddle.
struct Palette {
  Color primary{0.6f, 0.6f, 0.6f, 1.0f};
  Color secondary{0.3f, 0.3f, 0.3f, 1.0f};
  Color accent{0.8f, 0.7f, 0.3f, 1.0f};
  Color skin{0.85f, 0.67f, 0.52f, 1.0f};
  Surface material = Surface::None;
};

// Set by scene data: how the object is drawn.
class ModelLook : public Component {
 public:
  ModelKind kind = ModelKind::Prop;
  Palette palette;
  // The model's size in metres along the object's local axes (see each kind). For box-filling
  // kinds (ground, wall, prop) it is the box's full size, centred on the object.
  Vec3 size{1.0f, 1.0f, 1.0f};
  // Armour: 0 none, 1 light (shoulders), 2 heavy (helmet and plates): bosses wear more.
  std::uint8_t armour = 0;
  // Casts a shadow on the ground.
  bool castsShadow = true;
  // Stood inside by the character the person steers (a tree whose crown and trunk it walks into),
  // it is not drawn, nor its shadow: around the character it would hide it from every side. A
  // thing without it (a gate walked through, a wall) is drawn seen through instead.
  bool clearsAroundPlayer = false;
  // A humanoid that carries its own sword in its right hand (an enemy); a humanoid whose sword is
  // an object of its own (the player's) reaches for that object instead.
  bool holdsSword = false;

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// What a posed model (a humanoid or a horse) is doing now. Kept by the live world's stand-ins each
// frame; read by a renderer, which blends between actions over about 0.1 s. Times are the scaled
// game time of the engine's clock, so a paused or hit-stopped world holds its pose.
enum class ModelAction : std::uint8_t {
  Idle,         // standing, breathing
  Move,         // walking or running: `speed` says how fast
  SwingWeak,    // a quick cut: `phase` 0..1 through the swing
  SwingStrong,  // a heavy cut
  Recover,      // after a swing, open to a blow
  Guard,        // blocking, sword raised across
  WindUp,       // weapon raised before a blow (a telegraph): `phase` 0..1 to the strike
  Strike,       // the blow coming down
  Kick,         // a kick: `phase` 0..1
  Roll,         // a roll: `phase` 0..1
  Jump,         // a hop: `phase` 0..1
  Hit,          // a flinch after being hit: `phase` 0..1 of the flinch
  Dead,         // fallen and lying: `phase` 0..1 of the fall, then stays at 1
  Riding,       // seated on a horse
};

class ModelPose : public Component {
 public:
  ModelAction action = ModelAction::Idle;
  float phase = 0.0f;  // 0..1 through the action, where the action has a length
  float speed = 0.0f;  // ground speed in metres per second (walk and run cycles, a gallop)
  // Seconds left of a brief flash over the whole model (a hit taken), and of sparks at the sword
  // (a blocked blow); 0 when none.
  float flash = 0.0f;
  float sparks = 0.0f;
  // The sword is drawn (in hand) or put away (on the back).
  bool swordDrawn = true;

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// On a camera: brief effects of the player being hit. Kept by the live world, read by a renderer.
class ViewEffects : public Component {
 public:
  float shake = 0.0f;      // metres of camera shake now (decays to 0)
  float edgeFlash = 0.0f;  // 0..1: how strongly the screen's edge glows red now
  Color edgeColor{0.85f, 0.05f, 0.05f, 1.0f};

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace engine
