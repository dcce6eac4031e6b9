// The main menu's backdrop, what its objects look like: grass with a dirt path, a stone arena
// floor with low walls, the windmill and its sails, trees, a banner, rocks and a crate.

#include <string>

#include "engine/model_look.h"
#include "engine/scene_object.h"
#include "scenes/main_menu_view.h"
#include "scenes/scene_looks.h"

namespace scenes {

namespace {

using engine::Color;
using engine::ModelKind;
using engine::Palette;
using engine::SceneObject;
using engine::Surface;
using engine::Vec3;

// Gives the view's object `name` its look; a name the view lacks is skipped.
engine::ModelLook* Look(SceneObject& root, const std::string& name, ModelKind kind, Vec3 size,
                        const Palette& palette) {
  // Object names carry the view root's name and a dot in front, so callers pass only the last
  // part, such as "path2".
  SceneObject* o = root.FindInChildren(std::string(kMainMenuViewRoot) + "." + name);
  if (!o) return nullptr;
  // A look is added on every call without checking for an earlier one, so each object should be
  // dressed once.
  auto& look = o->Add<engine::ModelLook>();
  look.kind = kind;
  look.size = size;
  look.palette = palette;
  return &look;
}

// Ground pieces cast no shadow. The null check keeps a missing name harmless here too.
void Flat(SceneObject& root, const std::string& name, Vec3 size, const Palette& palette) {
  if (auto* look = Look(root, name, ModelKind::Ground, size, palette)) look->castsShadow = false;
}

}  // namespace

// Dresses objects that already exist and creates none, so the view must be built first. Without
// its root in the scene, nothing happens.
void AddMainMenuLooks(engine::Scene& scene) {
  SceneObject* root = nullptr;
  for (const auto& o : scene.Roots()) {
    // The loop runs on after a match, so if several roots shared the name, the last would be
    // dressed.
    if (o->Name() == kMainMenuViewRoot) root = o.get();
  }
  if (!root) return;
  // These four palettes hold the same numbers as the ground and wall colours in
  // looks_gameplay.cpp. The copies are separate, so a change of shade has to be made in both
  // places to keep menu and levels alike.
  const Palette grass = PaletteOf({0.34f, 0.56f, 0.22f, 1}, {0.26f, 0.44f, 0.18f, 1},
                                  {0.5f, 0.62f, 0.3f, 1}, Surface::Grass);
  const Palette dirt = PaletteOf({0.56f, 0.43f, 0.28f, 1}, {0.46f, 0.34f, 0.22f, 1},
                                 {0.62f, 0.5f, 0.34f, 1}, Surface::Dirt);
  const Palette stone = PaletteOf({0.58f, 0.57f, 0.54f, 1}, {0.46f, 0.45f, 0.43f, 1},
                                  {0.66f, 0.64f, 0.6f, 1}, Surface::Stone);
  const Palette wall = PaletteOf({0.5f, 0.48f, 0.44f, 1}, {0.4f, 0.38f, 0.35f, 1},
                                 {0.6f, 0.58f, 0.52f, 1}, Surface::Stone);
  Flat(*root, "grass", {200.0f, 1.0f, 200.0f}, grass);
  Flat(*root, "path", {3.5f, 1.0f, 44.0f}, dirt);
  Flat(*root, "path2", {15.0f, 1.0f, 3.0f}, dirt);
  Flat(*root, "arena", {14.0f, 1.0f, 12.0f}, stone);
  Look(*root, "wallLeft", ModelKind::Wall, {0.6f, 2.2f, 12.0f}, wall);
  Look(*root, "wallRight", ModelKind::Wall, {0.6f, 2.2f, 12.0f}, wall);
  // The far wall spans the 14 m arena plus the 0.6 m thickness of both side walls: 14 + 2 * 0.6 =
  // 15.2. Change the arena's width or the walls' thickness and this must follow.
  Look(*root, "wallFar", ModelKind::Wall, {15.2f, 2.2f, 0.6f}, wall);

  Look(*root, "windmill", ModelKind::Windmill, {4.0f, 12.0f, 4.0f},
       PaletteOf({0.82f, 0.78f, 0.68f, 1}, {0.5f, 0.3f, 0.2f, 1}, {0.45f, 0.32f, 0.2f, 1},
                 Surface::Stone));
  // The sails are an object apart from the mill, so they take a look of their own.
  Look(*root, "sails", ModelKind::Sails, {12.0f, 12.0f, 0.25f},
       PaletteOf({0.9f, 0.88f, 0.8f, 1}, {0.4f, 0.28f, 0.16f, 1}, {0.4f, 0.28f, 0.16f, 1},
                 Surface::Cloth));

  const Palette leaves =
      PaletteOf({0.2f, 0.44f, 0.18f, 1}, {0.36f, 0.24f, 0.13f, 1}, {0.28f, 0.52f, 0.22f, 1});
  // (i * 7) % 5 runs 0, 2, 4, 1, 3 and then repeats, which gives heights of 5.0, 6.2, 7.4, 5.6 and
  // 6.8, each used twice. Width and depth are half the height, so the trees keep their
  // proportions.
  for (int i = 0; i < 10; ++i) {
    // Not all of one height: a grove, not a row of copies.
    const float h = 5.0f + static_cast<float>((i * 7) % 5) * 0.6f;
    if (auto* tree = Look(*root, "tree" + std::to_string(i), ModelKind::Tree,
                          {h * 0.5f, h, h * 0.5f}, leaves)) {
      tree->clearsAroundPlayer = true;
    }
  }
  Look(*root, "banner", ModelKind::Banner, {1.2f, 3.5f, 0.1f},
       PaletteOf({0.75f, 0.12f, 0.12f, 1}, {0.35f, 0.25f, 0.15f, 1}, {0.95f, 0.8f, 0.3f, 1},
                 Surface::Cloth));
  // Both rocks share this palette and differ only in size.
  const Palette rock = PaletteOf({0.52f, 0.5f, 0.47f, 1}, {0.42f, 0.4f, 0.38f, 1},
                                 {0.6f, 0.58f, 0.55f, 1}, Surface::Stone);
  Look(*root, "rock0", ModelKind::Prop, {1.4f, 0.6f, 1.1f}, rock);
  Look(*root, "rock1", ModelKind::Prop, {1.0f, 0.5f, 1.2f}, rock);
  Look(*root, "crate0", ModelKind::Prop, {0.8f, 0.8f, 0.8f},
       PaletteOf({0.55f, 0.4f, 0.22f, 1}, {0.4f, 0.28f, 0.15f, 1}, {0.3f, 0.3f, 0.3f, 1},
                 Surface::Wood));
}

}  // namespace scenes
