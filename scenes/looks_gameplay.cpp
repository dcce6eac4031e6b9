// "2_Gameplay", what its drawn objects look like: the player in blue with the sword as an object
// of its own, the horse, the companion, each level's opponents (their colours and armour by the
// level, the last of levels 5 and 10 a bigger boss), the ground by material (grass at the start,
// a dirt path, a stone arena floor) with low walls about the arena and a valley far below, the
// doors of the gates, the training post, the windmill and its sails, the hawk, the banner of the
// cut-scene, the level-6 key and its arrow, the training marks and the forest's tree.

#include <string>

#include "engine/model_look.h"
#include "engine/physics.h"
#include "game/effects/ForestMaker.h"
#include "game/gameplay/Game_Controller.h"
#include "game/level/L6Script.h"
#include "scenes/gameplay_builder.h"
#include "scenes/gameplay_parts.h"
#include "scenes/level_ground.h"
#include "scenes/level_names.h"
#include "scenes/scene_looks.h"

namespace scenes {

namespace {

using engine::Color;
using engine::ModelKind;
using engine::ModelLook;
using engine::Palette;
using engine::SceneObject;
using engine::Surface;
using engine::Vec3;

constexpr float kPersonHeight = 1.8f;
constexpr float kBossHeight = 2.3f;
constexpr Vec3 kPersonSize{0.6f, kPersonHeight, 0.4f};
constexpr Color kSkin{0.86f, 0.66f, 0.5f, 1.0f};
// The arena's walls stand just outside its floor, knee high: they mark the edge, nothing more.
constexpr float kArenaWallHeight = 1.2f;
constexpr float kArenaWallThickness = 0.6f;
// The valley floor lies far below the levels' ground: a fall off the path drops towards it.
constexpr float kValleyDepth = 7.0f;
constexpr Vec3 kValleySize{160.0f, 1.0f, 180.0f};

ModelLook& Look(SceneObject& o, ModelKind kind, Vec3 size, const Palette& palette) {
  ModelLook* look = o.Get<ModelLook>();
  if (!look) look = &o.Add<ModelLook>();
  look->kind = kind;
  look->size = size;
  look->palette = palette;
  return *look;
}

// The gameplay's people share one skin colour.
Palette Colours(Color primary, Color secondary, Color accent, Surface material = Surface::None) {
  Palette p = PaletteOf(primary, secondary, accent, material);
  p.skin = kSkin;
  return p;
}

SceneObject* LevelContent(const GameplayParts& parts, int level) {
  size_t i = static_cast<size_t>(level - 1);
  return i < parts.levels.size() ? parts.levels[i] : nullptr;
}

// The opponents grow tougher by level (the accent is their sword and trim): straw-coloured
// sparring partners with wooden swords in the training level, red bandits, green raiders in light
// armour, then black-clad soldiers in heavy armour.
Palette EnemyColours(int level) {
  if (level == 1) {
    return Colours({0.72f, 0.62f, 0.38f, 1}, {0.4f, 0.3f, 0.18f, 1}, {0.55f, 0.2f, 0.15f, 1});
  }
  if (level <= 3) {
    return Colours({0.68f, 0.14f, 0.12f, 1}, {0.28f, 0.2f, 0.14f, 1}, {0.7f, 0.72f, 0.76f, 1});
  }
  if (level <= 7) {
    return Colours({0.22f, 0.42f, 0.2f, 1}, {0.3f, 0.24f, 0.16f, 1}, {0.62f, 0.64f, 0.66f, 1});
  }
  return Colours({0.16f, 0.16f, 0.2f, 1}, {0.1f, 0.1f, 0.12f, 1}, {0.7f, 0.72f, 0.76f, 1});
}

std::uint8_t EnemyArmour(int level) { return level <= 3 ? 0 : level <= 7 ? 1 : 2; }

void LookEnemies(int level, SceneObject& content) {
  int count = 0;
  while (content.FindInChildren(EnemyName(level, count + 1))) ++count;
  for (int k = 1; k <= count; ++k) {
    SceneObject* enemy = content.FindInChildren(EnemyName(level, k));
    const bool boss = (level == 5 || level == 10) && k == count;
    Palette colours = EnemyColours(level);
    if (boss) colours.primary = {0.42f, 0.1f, 0.38f, 1};
    float height = boss ? kBossHeight : kPersonHeight;
    ModelLook& look =
        Look(*enemy, ModelKind::Humanoid, kPersonSize * (height / kPersonHeight), colours);
    look.armour = boss ? 2 : EnemyArmour(level);
    look.holdsSword = true;
  }
}

SceneObject& LookOnly(engine::Scene& scene, SceneObject& level, const std::string& name,
                      Vec3 centre) {
  SceneObject& o = scene.Create(name, &level);
  o.SetPosition(centre);
  return o;
}

void LookGround(engine::Scene& scene, SceneObject& content, int level) {
  const std::string prefix = "Level" + std::to_string(level) + ".";
  const Palette grass = Colours({0.34f, 0.56f, 0.22f, 1}, {0.26f, 0.44f, 0.18f, 1},
                                {0.5f, 0.62f, 0.3f, 1}, Surface::Grass);
  const Palette dirt = Colours({0.56f, 0.43f, 0.28f, 1}, {0.46f, 0.34f, 0.22f, 1},
                               {0.62f, 0.5f, 0.34f, 1}, Surface::Dirt);
  const Palette stone = Colours({0.58f, 0.57f, 0.54f, 1}, {0.46f, 0.45f, 0.43f, 1},
                                {0.66f, 0.64f, 0.6f, 1}, Surface::Stone);
  for (const GroundSlab& slab : kGround) {
    const std::string name(slab.name);
    SceneObject* tile = content.FindChild(prefix + "Ground." + name);
    auto* box = tile ? tile->Get<engine::Collider>() : nullptr;
    if (!box) continue;
    const Palette& colours = name == "Start" ? grass : name == "Path" ? dirt : stone;
    Look(*tile, ModelKind::Ground, box->size, colours).castsShadow = false;
  }

  // Low walls about the arena floor (sides and far end) and the valley below: drawn only.
  const GroundSlab& floor = kGround[2];
  const Vec3 origin = LevelOrigin(level);
  const Palette wall = Colours({0.5f, 0.48f, 0.44f, 1}, {0.4f, 0.38f, 0.35f, 1},
                               {0.6f, 0.58f, 0.52f, 1}, Surface::Stone);
  const float h = kArenaWallHeight, t = kArenaWallThickness;
  const float depth = floor.max.z - floor.min.z, midZ = (floor.min.z + floor.max.z) * 0.5f;
  const float width = floor.max.x - floor.min.x + 2.0f * t;
  struct Side {
    const char* name;
    Vec3 centre, size;
  } sides[] = {
      {"Left", {floor.min.x - t * 0.5f, h * 0.5f - 0.5f, midZ}, {t, h + 1.0f, depth}},
      {"Right", {floor.max.x + t * 0.5f, h * 0.5f - 0.5f, midZ}, {t, h + 1.0f, depth}},
      {"Far", {0.0f, h * 0.5f - 0.5f, floor.max.z + t * 0.5f}, {width, h + 1.0f, t}},
  };
  for (const Side& s : sides) {
    SceneObject& o = LookOnly(scene, content, prefix + "ArenaWall." + s.name, origin + s.centre);
    Look(o, ModelKind::Wall, s.size, wall);
  }
  SceneObject& valley =
      LookOnly(scene, content, prefix + "Valley", origin + Vec3(0.0f, -kValleyDepth, 20.0f));
  Palette low = grass;
  low.primary = {0.24f, 0.4f, 0.2f, 1};
  Look(valley, ModelKind::Ground, kValleySize, low).castsShadow = false;
}

void LookDoors(SceneObject& content, const char* script) {
  const Palette wood = Colours({0.45f, 0.3f, 0.16f, 1}, {0.3f, 0.2f, 0.1f, 1},
                               {0.35f, 0.35f, 0.38f, 1}, Surface::Wood);
  for (int d = 1; d <= 4; ++d) {
    SceneObject* door = content.FindInChildren(std::string(script) + ".door" + std::to_string(d));
    if (!door) continue;
    Look(*door, ModelKind::Gate, Vec3(2.5f, 4.0f, 0.3f), wood);
  }
}

void LookProps(const GameplayParts& parts) {
  if (SceneObject* level = LevelContent(parts, 1)) {
    if (SceneObject* post = level->FindChild("Level1.TrainingPost")) {
      Look(*post, ModelKind::TrainingPost, Vec3(1.2f, 1.8f, 0.7f),
           Colours({0.5f, 0.36f, 0.2f, 1}, {0.36f, 0.25f, 0.14f, 1}, {0.8f, 0.72f, 0.45f, 1},
                   Surface::Wood));
    }
    const Palette mark = Colours({1.0f, 0.85f, 0.35f, 0.5f}, {1, 1, 1, 1}, {1, 1, 1, 1});
    for (const char* volume : {"Level1.Collider1", "Level1.Collider2"}) {
      SceneObject* v = level->FindChild(volume);
      SceneObject* marker = v ? v->FindChild(std::string(volume) + ".Marker") : nullptr;
      if (!marker) continue;
      marker->SetLocalPosition(Vec3(0.0f, 0.02f, 0.0f));
      Look(*marker, ModelKind::Glow, Vec3(2.0f, 0.05f, 2.0f), mark).castsShadow = false;
    }
  }
  if (SceneObject* level = LevelContent(parts, 3)) {
    if (SceneObject* mill = level->FindChild("Level3.Windmill")) {
      const Palette walls = Colours({0.82f, 0.78f, 0.68f, 1}, {0.5f, 0.3f, 0.2f, 1},
                                    {0.45f, 0.32f, 0.2f, 1}, Surface::Stone);
      Look(*mill, ModelKind::Windmill, Vec3(3.0f, 9.0f, 3.0f), walls);
      if (SceneObject* sails = mill->FindChild("Level3.Windmill.Sails")) {
        Look(*sails, ModelKind::Sails, Vec3(9.0f, 9.0f, 0.2f),
             Colours({0.9f, 0.88f, 0.8f, 1}, {0.4f, 0.28f, 0.16f, 1}, {0.4f, 0.28f, 0.16f, 1},
                     Surface::Cloth));
      }
    }
  }
  if (SceneObject* level = LevelContent(parts, 5)) {
    if (SceneObject* hawk = level->FindChild("Level5.Hawk")) {
      Look(*hawk, ModelKind::Hawk, Vec3(1.4f, 0.3f, 0.7f),
           Colours({0.42f, 0.3f, 0.2f, 1}, {0.85f, 0.8f, 0.7f, 1}, {0.9f, 0.7f, 0.2f, 1}))
          .castsShadow = false;
    }
  }
  if (SceneObject* level = LevelContent(parts, 6)) {
    LookDoors(*level, "L6Script");
    SceneObject* holder = level->FindChild("L6Script");
    game::L6Script* script = holder ? holder->Get<game::L6Script>() : nullptr;
    if (script && script->key) {
      Look(*script->key, ModelKind::Key, Vec3(0.5f, 0.5f, 0.5f),
           Colours({0.95f, 0.78f, 0.22f, 1}, {0.75f, 0.55f, 0.12f, 1}, {1.0f, 0.92f, 0.5f, 1},
                   Surface::Metal));
      if (SceneObject* arrow = script->key->FindChild("Level6.KeyArrow")) {
        Look(*arrow, ModelKind::Glow, Vec3(0.3f, 0.3f, 0.3f),
             Colours({1.0f, 0.9f, 0.4f, 0.8f}, {1, 1, 1, 1}, {1, 1, 1, 1}))
            .castsShadow = false;
      }
    }
    if (SceneObject* cut = level->FindChild("L6Script.cutScene")) {
      if (SceneObject* banner = cut->FindChild("Level6.Banner")) {
        Look(*banner, ModelKind::Banner, Vec3(1.2f, 3.5f, 0.1f),
             Colours({0.75f, 0.12f, 0.12f, 1}, {0.35f, 0.25f, 0.15f, 1}, {0.95f, 0.8f, 0.3f, 1},
                     Surface::Cloth));
      }
    }
  }
  if (SceneObject* level = LevelContent(parts, 7)) LookDoors(*level, "L7Script");

  game::Game_Controller* setup = parts.gameController;
  if (!setup) return;
  for (const auto& piece : setup->environments) {
    SceneObject* holder = piece ? piece->FindChild("ForestMaker") : nullptr;
    auto* forest = holder ? holder->Get<game::ForestMaker>() : nullptr;
    if (!forest || !forest->m_treePrefab) continue;
    // Every tree the forest plants is a copy of this one, look and all.
    Look(*forest->m_treePrefab, ModelKind::Tree, Vec3(3.0f, 6.0f, 3.0f),
         Colours({0.2f, 0.44f, 0.18f, 1}, {0.36f, 0.24f, 0.13f, 1}, {0.28f, 0.52f, 0.22f, 1}))
        .clearsAroundPlayer = true;  // the player walks among the trees, and into their crowns
  }
}

}  // namespace

void AddGameplayLooks(GameplayParts& parts) {
  if (parts.player) {
    Look(*parts.player, ModelKind::Humanoid, kPersonSize,
         Colours({0.18f, 0.36f, 0.78f, 1}, {0.24f, 0.18f, 0.13f, 1}, {0.86f, 0.7f, 0.28f, 1}));
  }
  if (parts.sword) {
    Look(*parts.sword, ModelKind::Sword, Vec3(0.24f, 1.17f, 0.06f),
         Colours({0.84f, 0.86f, 0.9f, 1}, {0.3f, 0.18f, 0.1f, 1}, {0.85f, 0.68f, 0.25f, 1},
                 Surface::Metal))
        .castsShadow = false;
  }
  if (parts.horse) {
    Look(*parts.horse, ModelKind::Horse, Vec3(0.7f, 2.1f, 2.6f),
         Colours({0.46f, 0.29f, 0.15f, 1}, {0.13f, 0.09f, 0.06f, 1}, {0.58f, 0.12f, 0.1f, 1}));
  }
  if (parts.gameController && parts.gameController->companion) {
    Look(*parts.gameController->companion, ModelKind::Humanoid, kPersonSize,
         Colours({0.3f, 0.5f, 0.3f, 1}, {0.3f, 0.22f, 0.15f, 1}, {0.7f, 0.6f, 0.4f, 1}));
  }
  for (size_t i = 0; i < parts.levels.size(); ++i) {
    SceneObject* content = parts.levels[i];
    if (!content || !parts.scene) continue;
    const int level = static_cast<int>(i) + 1;
    LookEnemies(level, *content);
    LookGround(*parts.scene, *content, level);
  }
  LookProps(parts);
}

}  // namespace scenes
