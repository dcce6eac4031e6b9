// The sounds the live world makes without a clip: swings from a pose, steps on grass and stone,
// a gallop, a gate starting to swing and a key taken, each heard from where it happened.

#include "app/audio/world_sounds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/model_look.h"
#include "tests/engine/engine_fixture.h"

namespace app::audio {
namespace {

using engine::ModelAction;
using engine::ModelKind;
using engine::Vec3;

class WorldSoundsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& scene) {
      engine::SceneObject& camera = scene.Create("Camera");
      this->camera = &camera;
      camera.SetTag("MainCamera");
      camera.Add<engine::Camera>();
      person = &scene.Create("Person");
      person->SetPosition(Vec3(-3.0f, 0.0f, 5.0f));  // ahead and to the camera's left
      person->Add<engine::ModelLook>().kind = ModelKind::Humanoid;
      pose = &person->Add<engine::ModelPose>();
      horse = &scene.Create("Horse");
      horse->Add<engine::ModelLook>().kind = ModelKind::Horse;
      horsePose = &horse->Add<engine::ModelPose>();
      engine::SceneObject& stone = scene.Create("Yard");
      auto& tile = stone.Add<engine::ModelLook>();
      tile.kind = ModelKind::Ground;
      tile.size = Vec3(4.0f, 1.0f, 4.0f);
      tile.palette.material = engine::Surface::Stone;
      stone.SetPosition(Vec3(20.0f, -0.5f, 0.0f));
      gate = &scene.Create("Gate");
      gate->Add<engine::ModelLook>().kind = ModelKind::Gate;
      key = &scene.Create("Key");
      key->Add<engine::ModelLook>().kind = ModelKind::Key;
    });
  }
  // Runs `frames` frames and counts the world sounds started, by recipe.
  std::map<Recipe, int> Listen(int frames, const std::function<void(int)>& each = {}) {
    std::map<Recipe, int> started;
    for (int f = 0; f < frames; ++f) {
      if (each) each(f);
      Frames(1);
      out.clear();
      world.Listen(engine, bank, out);
      for (const VoiceRequest& r : out) {
        if (r.clipTime == 0.0) ++started[r.sound->sound.recipe];
        last[r.sound->sound.recipe] = r;
      }
    }
    return started;
  }
  SoundBank bank{48000};
  WorldSounds world;
  std::vector<VoiceRequest> out;
  std::map<Recipe, VoiceRequest> last;
  engine::SceneObject *camera = nullptr, *person = nullptr, *horse = nullptr, *gate = nullptr,
                      *key = nullptr;
  engine::ModelPose *pose = nullptr, *horsePose = nullptr;
};

TEST_F(WorldSoundsTest, StandingStillIsSilent) { EXPECT_TRUE(Listen(60).empty()); }

TEST_F(WorldSoundsTest, ASwingIsHeardWhenItStartsFromWhereItIs) {
  Listen(2);
  auto started = Listen(30, [this](int f) {
    pose->action = f < 10 ? ModelAction::SwingWeak : ModelAction::SwingStrong;
    pose->phase = static_cast<float>(f % 10) / 10.0f;
  });
  EXPECT_EQ(started[Recipe::SwingWeak], 1);
  EXPECT_EQ(started[Recipe::SwingStrong], 2);  // a new strong swing after the first ended
  // From the camera's left.
  EXPECT_GT(last[Recipe::SwingStrong].left, 2.0f * last[Recipe::SwingStrong].right);
}

TEST_F(WorldSoundsTest, StepsKeepPaceWithTheWalkAndSoundOfTheGround) {
  Listen(1);
  pose->action = ModelAction::Move;
  pose->speed = 1.6f;  // two strides a second
  auto grass = Listen(120);
  EXPECT_NEAR(grass[Recipe::StepGrass], 4, 1);
  EXPECT_EQ(grass[Recipe::StepStone], 0);
  person->SetPosition(Vec3(20.0f, 0.0f, 0.0f));  // on the stone yard
  auto stone = Listen(120);
  EXPECT_NEAR(stone[Recipe::StepStone], 4, 1);
  EXPECT_EQ(stone[Recipe::StepGrass], 0);
  horsePose->action = ModelAction::Move;
  horsePose->speed = 7.8f;  // three gallop cycles a second
  auto gallop = Listen(60);
  EXPECT_NEAR(gallop[Recipe::Gallop], 3, 1);
}

TEST_F(WorldSoundsTest, AGateThatStartsToSwingAndAKeyTakenAreHeardOnce) {
  Listen(60);
  auto opening = Listen(30, [this](int f) { gate->SetEuler(Vec3(0.0f, 3.0f * f, 0.0f)); });
  EXPECT_EQ(opening[Recipe::GateOpen], 1);
  key->Hide();
  auto taken = Listen(10);
  EXPECT_EQ(taken[Recipe::KeyPickup], 1);
}

// A source of the scene whose clip sounds from the world: louder in the ear on its side of the
// camera, by at least 6 dB, whichever way the camera faces; a UI sound is centred.
TEST_F(WorldSoundsTest, ASourceOnTheCamerasLeftIsLouderOnTheLeft) {
  auto& blow = person->Add<engine::AudioSource>();  // at (-3, 0, 5): ahead and to the left
  blow.clip = engine::MakeClip("MeleeController.hitEffects[0]");
  auto& click = person->Add<engine::AudioSource>();
  click.clip = engine::MakeClip("MainMenu.click");
  blow.Play();
  click.Play();
  Frames(1);
  auto ratio = [&](const char* clip) {
    out.clear();
    SceneListener::Gather(engine, bank, out);
    for (const VoiceRequest& r : out) {
      if (r.sound == &bank.ForClip(clip)) return 20.0 * std::log10(r.left / r.right);
    }
    ADD_FAILURE() << clip << " not heard";
    return 0.0;
  };
  EXPECT_GE(ratio("MeleeController.hitEffects[0]"), 6.0);
  EXPECT_NEAR(ratio("MainMenu.click"), 0.0, 1e-6);
  camera->SetEuler(Vec3(0.0f, 180.0f, 0.0f));  // turned round: the blow is now on the right
  EXPECT_LE(ratio("MeleeController.hitEffects[0]"), -6.0);
}

}  // namespace
}  // namespace app::audio
