// Looking at the pointer, switching cameras with number keys, and flags sharing materials.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera_ray.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "game/effects/CreateNewMaterial.h"
#include "game/effects/MouseLookAt.h"
#include "game/effects/SwitchCamera.h"
#include "platform/FlagSymbolEditor.h"
#include "tests/game/effects/effects_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// --- MouseLookAt -------------------------------------------------------------------------------

TEST_F(EffectsTest, MouseLookAtAimsHalfTheObjectsDistanceAlongThePointerRay) {
  MakeMainCamera();
  engine::SceneObject& turret = engine::Objects::Create("Turret");
  // Half of 10 is 5, which puts the aim point at (0, 0, 5). From the turret that is the offset
  // (-6, 0, -3), so the expected forward is about (-0.894, 0, -0.447).
  turret.SetPosition(Vec3(6.0f, 0.0f, 8.0f));  // 10 units from the camera
  turret.Add<MouseLookAt>();
  Eng().Input().QueuePointer(engine::InputState::PointerAction::Move, Vec2(640.0f, 360.0f));
  Step();
  // The screen's centre: the ray runs along the camera's forward, so the point is (0, 0, 5).
  ExpectNear(turret.Forward(), glm::normalize(Vec3(0.0f, 0.0f, 5.0f) - Vec3(6.0f, 0.0f, 8.0f)));
}

TEST_F(EffectsTest, MouseLookAtFollowsThePointerOffCentre) {
  engine::Camera& camera = MakeMainCamera(Vec3(0.0f, 2.0f, 0.0f));
  // With the camera raised and turned by 45 degrees, a result that ignored its position or
  // rotation would no longer match by chance.
  camera.Object().SetEuler(Vec3(0.0f, 45.0f, 0.0f));
  engine::SceneObject& turret = engine::Objects::Create("Turret");
  turret.SetPosition(Vec3(0.0f, 2.0f, 4.0f));
  turret.Add<MouseLookAt>();
  Eng().Input().QueuePointer(engine::InputState::PointerAction::Move, Vec2(100.0f, 600.0f));
  Step();
  engine::Ray ray = engine::ScreenPointToRay(camera, Vec2(100.0f, 600.0f));
  // The turret is 4 units from the camera, so the aim point lies 2 units along the ray. The
  // expected value starts from the ray's own origin and direction, which keeps it right for an
  // off-centre pointer.
  Vec3 aim = ray.origin + ray.direction * 2.0f;
  ExpectNear(turret.Forward(), glm::normalize(aim - turret.Position()));
}

// --- SwitchCamera --------------------------------------------------------------------------------

struct KeysCase {
  std::string name;
  std::vector<std::string> keys;
  bool firstShown;
};
void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class SwitchCameraTest : public EffectsTest, public ::testing::WithParamInterface<KeysCase> {
 protected:
  // `before` may disturb the scene before the switch starts.
  void Build(const std::function<void()>& before = {}) {
    camera1 = &MakeMainCamera();
    camera2 = &engine::Objects::Create("Camera2").Add<engine::Camera>();
    canvas = &engine::Objects::Create("Canvas");
    if (before) before();
    switcher =
        &AttachConfigured<SwitchCamera>(engine::Objects::Create("Switch"), [&](SwitchCamera& s) {
          // The references are filled in before the switch is attached, so they are in place when
          // its start-up runs in the step below.
          s.camera1 = camera1;
          s.camera2 = camera2;
          s.MyCanvas = canvas;
        });
    Step();  // starts
  }
  // The canvas goes with the first camera: it shows exactly when that camera is enabled, and the
  // two cameras are never expected to be on together.
  void ExpectFirst(bool first) {
    EXPECT_EQ(camera1->Enabled(), first);
    EXPECT_EQ(camera2->Enabled(), !first);
    EXPECT_EQ(canvas->Shown(), first);
  }
  engine::Camera* camera1 = nullptr;
  engine::Camera* camera2 = nullptr;
  engine::SceneObject* canvas = nullptr;
  SwitchCamera* switcher = nullptr;
};

TEST_P(SwitchCameraTest, NumberKeysPickTheCamera) {
  Build();
  // From the second camera, so that "1" has something to undo.
  Eng().Input().PressKey("2");
  Step();
  ExpectFirst(false);
  // All the keys of a case are pressed before a single step, so the switch sees them in the same
  // frame.
  for (const auto& k : GetParam().keys) Eng().Input().PressKey(k);
  Step();
  ExpectFirst(GetParam().firstShown);
}

// When both keys arrive in one frame, "1" wins whichever was pressed first. The cases that expect
// false start from the second camera, so they show that "2", an unrelated key or no key leaves it
// selected.
INSTANTIATE_TEST_SUITE_P(Keys, SwitchCameraTest,
                         ::testing::Values(KeysCase{"None", {}, false},
                                           KeysCase{"One", {"1"}, true},
                                           KeysCase{"Two", {"2"}, false},
                                           KeysCase{"BothOneWins", {"2", "1"}, true},
                                           KeysCase{"BothOtherOrder", {"1", "2"}, true},
                                           KeysCase{"AnotherKey", {"3"}, false}),
                         [](const auto& info) { return info.param.name; });

// This test can share the parameterized fixture because its body never calls GetParam, which is
// valid only inside a parameterized test.
TEST_F(SwitchCameraTest, StartsOnTheFirstCameraWithTheCanvas) {
  Build([&] {
    // The disturbance runs once the objects exist but before the switch is attached, so start-up
    // itself has to turn the first camera and the canvas back on.
    canvas->Hide();
    camera1->SetEnabled(false);
  });
  Step(1.0 / 60.0, 10);  // no keyboard: nothing changes
  ExpectFirst(true);
}

// --- CreateNewMaterial
// ------------------------------------------------------------------------------

TEST_F(EffectsTest, CreateMatGivesEveryFlagTheEditedFlagsOwnMaterials) {
  auto cloth = std::make_shared<engine::Material>("Cloth");
  auto pole = std::make_shared<engine::Material>("Pole");
  std::vector<engine::SceneObject*> flags;
  for (int k = 0; k < 3; ++k) {
    engine::SceneObject& f = engine::Objects::Create("Flag" + std::to_string(k));
    f.Add<engine::SkinnedMeshRenderer>().SetMaterials({cloth, pole});
    flags.push_back(&f);
  }
  engine::SceneObject& host = engine::Objects::Create("FlagEditor");
  // The editor lists flag 1 first, and that first entry is the one expected as the source of the
  // materials. Flag 1 is left out of MyFlags below, so the copier has to find it through the
  // editor.
  host.Add<platform::FlagSymbolEditor>().flags = {flags[1], flags[0]};
  auto& copier = host.Add<CreateNewMaterial>();
  copier.MyFlags = {flags[0], flags[2]};
  Step();  // nothing at start-up
  EXPECT_TRUE(copier.MyMat.empty());

  copier.CreateMat();
  EXPECT_EQ(copier.importFlag.get(), flags[1]);
  ASSERT_EQ(copier.importFlags.size(), 2u);
  ASSERT_EQ(copier.MyMat.size(), 2u);
  // The suffix marks instances made from the shared materials, and the order of cloth and pole is
  // kept.
  EXPECT_EQ(copier.MyMat[0]->name, "Cloth (Instance)");
  EXPECT_EQ(copier.MyMat[1]->name, "Pole (Instance)");
  for (engine::SceneObject* f : flags) {
    // The lists must hold the very same material objects, not equal-looking copies. All three
    // flags are checked, including the source flag, which is not in MyFlags.
    EXPECT_EQ(f->Get<engine::SkinnedMeshRenderer>()->SharedMaterials(), copier.MyMat) << f->Name();
  }
  // One instance for all: a change on one flag shows on the others.
  flags[2]->Get<engine::SkinnedMeshRenderer>()->SharedMaterial()->EnableKeyword("_EMISSION");
  EXPECT_TRUE(copier.MyMat[0]->IsKeywordEnabled("_EMISSION"));
  // The original cloth material stays without the keyword, because the flags now use the instance
  // instead of the material they were built with.
  EXPECT_FALSE(cloth->IsKeywordEnabled("_EMISSION"));
}

TEST_F(EffectsTest, CreateMatWithoutAnEditorOrFlagsLeavesEverythingAsItWas) {
  engine::SceneObject& host = engine::Objects::Create("FlagEditor");
  auto& copier = host.Add<CreateNewMaterial>();
  copier.CreateMat();
  EXPECT_TRUE(copier.MyMat.empty());
  // The first call had no editor component to ask; from here there is one, but its flag list is
  // empty, so the second call still finds no source flag.
  host.Add<platform::FlagSymbolEditor>();
  copier.CreateMat();
  EXPECT_TRUE(copier.MyMat.empty());
  EXPECT_FALSE(copier.importFlag);
}

}  // namespace
}  // namespace game::testing
