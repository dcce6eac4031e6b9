// The circling view: time fed by hand moves it round its centre at its speed, always facing the
// centre from its height; steps that are not time move nothing; in a running engine it turns by
// the frames' real time, whatever the time scale.

#include "engine/orbit_view.h"

#include <cmath>
#include <limits>

#include "engine/camera_ray.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

class OrbitViewTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](Scene& s) {
      view = &s.Create("View").Add<OrbitView>();
      view->centre = Vec3(2.0f, 1.0f, 3.0f);
      view->radius = 10.0f;
      view->height = 4.0f;
      view->degreesPerSecond = 6.0f;
    });
  }
  // The horizontal angle of the object about the centre, 0 on the centre's -z side.
  float AngleNow() const {
    const Vec3 d = view->Object().Position() - view->centre;
    float a = std::atan2(-d.x, -d.z) * 180.0f / 3.14159265f;
    return a < 0 ? a + 360.0f : a;
  }
  void ExpectFacesTheCentre() const {
    const Vec3 to = glm::normalize(view->centre - view->Object().Position());
    const Vec3 forward = view->Object().Forward();
    EXPECT_NEAR(glm::dot(to, forward), 1.0f, 1e-4f);
  }
  OrbitView* view = nullptr;
};

TEST_F(OrbitViewTest, HandFedTimeTurnsItAtItsSpeedFacingTheCentre) {
  struct Step {
    double seconds;
    float angle;  // after the step
  } steps[] = {{0.0, 0.0f}, {5.0, 30.0f}, {10.0, 90.0f}, {45.0, 0.0f}, {1.0, 6.0f}};
  for (const Step& s : steps) {
    view->Advance(s.seconds);
    EXPECT_NEAR(view->angle, s.angle, 1e-3f) << "after " << s.seconds << " s";
    if (s.seconds == 0.0) view->Place();
    const Vec3 d = view->Object().Position() - view->centre;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 10.0f, 1e-3f);
    EXPECT_NEAR(d.y, 4.0f, 1e-4f);
    EXPECT_NEAR(std::fmod(AngleNow() + 360.0f, 360.0f), s.angle, 1e-2f);
    ExpectFacesTheCentre();
  }
}

TEST_F(OrbitViewTest, StepsThatAreNotTimeMoveNothing) {
  view->Advance(2.0);
  const Vec3 at = view->Object().Position();
  for (double bad : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    view->Advance(bad);
    EXPECT_NEAR(view->angle, 12.0f, 1e-4f) << bad;
    EXPECT_EQ(view->Object().Position(), at) << bad;
  }
}

TEST_F(OrbitViewTest, InAnEngineItTurnsByRealTimeEvenWhenTheGameIsPaused) {
  engine.GetClock().SetScale(0.0);
  Frames(60);  // a second of frames at 1/60 s
  EXPECT_NEAR(view->angle, 6.0f, 0.2f);
  ExpectFacesTheCentre();
}

}  // namespace
}  // namespace engine::testing
