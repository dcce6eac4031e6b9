#include "scenes/main_menu_view.h"

#include <string>

#include "engine/animator.h"
#include "engine/orbit_view.h"
#include "engine/scene_object.h"
#include "game/effects/LoopRotate.h"
#include "scenes/scene_looks.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kSailSpeed = 24.0f;  // degrees per second
constexpr float kOrbitSpeed = 2.5f;  // degrees per second: a turn in about two and a half minutes

SceneObject& Place(engine::Scene& scene, SceneObject& root, const std::string& name, Vec3 at) {
  SceneObject& o = scene.Create(std::string(kMainMenuViewRoot) + "." + name, &root);
  o.SetPosition(at);
  return o;
}

}  // namespace

void BuildMainMenuView(engine::Scene& scene) {
  SceneObject& root = scene.Create(kMainMenuViewRoot);

  // The camera circles the middle of the landscape from a little above, the title over the sky.
  SceneObject& camera = Place(scene, root, "camera", Vec3(0.0f, 11.0f, -34.0f));
  camera.SetTag(engine::kMainCameraTag);
  camera.Add<engine::Camera>();
  auto& orbit = camera.Add<engine::OrbitView>();
  orbit.centre = Vec3(0.0f, 3.0f, 4.0f);
  orbit.radius = 34.0f;
  orbit.height = 9.0f;
  orbit.degreesPerSecond = kOrbitSpeed;
  orbit.angle = 20.0f;

  // The ground, a dirt path through it, a small stone arena with its low walls.
  Place(scene, root, "grass", Vec3(0.0f, -0.5f, 0.0f));
  Place(scene, root, "path", Vec3(-2.0f, -0.49f, -4.0f));
  Place(scene, root, "path2", Vec3(7.5f, -0.49f, 4.0f));
  Place(scene, root, "arena", Vec3(-14.0f, -0.48f, 14.0f));
  Place(scene, root, "wallLeft", Vec3(-21.3f, 0.1f, 14.0f));
  Place(scene, root, "wallRight", Vec3(-6.7f, 0.1f, 14.0f));
  Place(scene, root, "wallFar", Vec3(-14.0f, 0.1f, 20.3f));

  // The windmill by the path, its sails turning.
  SceneObject& mill = Place(scene, root, "windmill", Vec3(17.0f, 0.0f, 6.0f));
  SceneObject& sails = scene.Create(std::string(kMainMenuViewRoot) + ".sails", &mill);
  sails.SetLocalPosition(Vec3(0.0f, 10.5f, -2.4f));
  auto& turn = sails.Add<game::LoopRotate>();
  turn.movement = game::LoopRotate::rotateType::zRotate;
  turn.speed = kSailSpeed;

  // Trees about the fields, a banner by the arena, a few rocks and crates.
  const Vec3 trees[] = {{8, 0, -8},  {11, 0, -2}, {-9, 0, -10}, {-6, 0, 3},  {22, 0, 4},
                        {-24, 0, 2}, {3, 0, 24},  {-4, 0, 30},  {26, 0, 24}, {-20, 0, 28}};
  int i = 0;
  for (const Vec3& at : trees) Place(scene, root, "tree" + std::to_string(i++), at);
  Place(scene, root, "banner", Vec3(-6.5f, 0.0f, 8.0f));
  Place(scene, root, "rock0", Vec3(3.0f, 0.3f, -12.0f));
  Place(scene, root, "rock1", Vec3(-5.0f, 0.25f, 18.0f));
  Place(scene, root, "crate0", Vec3(13.0f, 0.4f, 3.0f));

  AddMainMenuLooks(scene);
}

}  // namespace scenes
