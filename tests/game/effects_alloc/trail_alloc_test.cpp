// A warm weapon trail allocates nothing per frame. This program replaces the global allocation
// functions with counting ones, so it is kept apart from every other test.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/scene_object.h"
#include "game/effects/MeleeWeaponTrail.h"
#include "tests/game/effects/one_scene_engine.h"
#include "tests/support/counting_allocator.h"

namespace {
std::atomic<bool>& counting = testing_support::g_counting;
std::atomic<long>& allocations = testing_support::g_allocations;
}  // namespace

namespace game::testing {
namespace {

using engine::Vec3;

// Opens or closes the count in the frame update. Placed before and after the sword in tree
// order, the two gates count exactly the trail's own update and mesh build.
class CountGate : public engine::Behaviour {
 public:
  bool open = false;
  void OnFrame() override { counting.store(open); }
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

class TrailAllocationTest : public ::testing::Test {
 protected:
  TrailAllocationTest() {
    engine::SceneObject& cam = engine::Objects::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Add<engine::Camera>();
    engine::Objects::Create("Open").Add<CountGate>().open = true;
    sword = &engine::Objects::Create("Sword");
    engine::SceneObject& base = engine::Objects::Create("Sword._base", sword);
    base.SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    engine::SceneObject& tip = engine::Objects::Create("Sword._tip", sword);
    tip.SetLocalPosition(Vec3(0.0f, 1.6f, 0.0f));
    auto t = std::make_shared<MeleeWeaponTrail>();
    t->_base = base;
    t->_tip = tip;
    t->_material = std::make_shared<engine::Material>("Trail");
    t->_colors = {{1, 1, 1, 1}, {0.5f, 0.7f, 1, 0.5f}, {0, 0, 1, 0}};
    t->_sizes = {0.2f, 0.0f};
    trail = t.get();
    sword->Attach(t);
    engine::Objects::Create("Close").Add<CountGate>();
  }
  ~TrailAllocationTest() override { counting.store(false); }

  // Swings round the shoulder and back, with a short rest at one end of every stroke.
  void Frame(int k) {
    const int period = 45;
    int phase = k % period;
    float a = phase < 40 ? std::sin(static_cast<float>(phase) / 40.0f * 6.2831853f) : 0.0f;
    float angle = a * 1.6f;
    sword->SetPosition(Vec3(std::sin(angle) * 0.8f, 1.2f + 0.2f * a, std::cos(angle) * 0.8f));
    sword->SetEuler(Vec3(70.0f * a, glm::degrees(angle), 20.0f));
    engine_.Step();
  }

  OneSceneEngine engine_;
  engine::SceneObject* sword = nullptr;
  MeleeWeaponTrail* trail = nullptr;
};

TEST_F(TrailAllocationTest, AWarmTrailAllocatesNothingOverAThousandFramesOfSwinging) {
  for (int k = 0; k < 300; ++k) Frame(k);  // warm: past the life time, several strokes
  allocations.store(0);
  size_t most = 0;
  double newest = 0;
  int appended = 0;
  for (int k = 300; k < 1300; ++k) {
    Frame(k);
    most = std::max(most, trail->SmoothedPoints().size());
    double t = trail->Record(trail->Points().back()).timeCreated;
    if (t != newest) ++appended;
    newest = t;
  }
  counting.store(false);
  EXPECT_EQ(allocations.load(), 0);
  // The frames did real work: samples appended, smoothed and drawn.
  EXPECT_GT(appended, 300);
  EXPECT_GT(most, 100u);
  EXPECT_GT(trail->TrailMesh()->VertexCount(), 0u);
}

TEST_F(TrailAllocationTest, TheGatesCountAllocationsInTheTrailsUpdate) {
  // The counting itself works: a fresh trail grows its buffers in its first frames.
  allocations.store(0);
  for (int k = 0; k < 10; ++k) Frame(k);
  counting.store(false);
  EXPECT_GT(allocations.load(), 0);
}

}  // namespace
}  // namespace game::testing
