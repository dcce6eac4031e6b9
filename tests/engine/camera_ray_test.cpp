// Screen rays of a camera and turning objects to look at points.

#include "engine/camera_ray.h"

#include <cmath>

#include "engine/animator.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// Checks the rays cast through screen points and the rotations that aim objects. The camera cases
// share the one camera the fixture places at (1, 2, 3), unturned unless the test turns it, and
// screen points count from the bottom left. Vectors are compared component by component within a
// tolerance, because trigonometry and normalising leave rounding errors.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraRayTest : public EngineTest {
 protected:
  // The base class's engine member is already built when this body runs, so the scene can be
  // started here without a SetUp.
  CameraRayTest() {
    StartWith([](Scene&) {});
    SceneObject& o = engine.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    camera = &o.Add<Camera>();
  }
  Camera* camera = nullptr;
};

TEST_F(CameraRayTest, TheScreenCentreLooksAlongTheCameraForward) {
  camera->Object().SetEuler(Vec3(10.0f, 40.0f, 0.0f));
  Ray ray = ScreenPointToRay(*camera, Vec2(640.0f, 360.0f));
  ExpectNear(ray.origin, Vec3(1.0f, 2.0f, 3.0f));
  ExpectNear(ray.direction, camera->Object().Forward());
  ExpectNear(ray.GetPoint(5.0f), ray.origin + camera->Object().Forward() * 5.0f);
}

TEST_F(CameraRayTest, TheTopEdgeIsHalfTheFieldOfViewUp) {
  camera->fieldOfView = 60.0f;
  Ray top = ScreenPointToRay(*camera, Vec2(640.0f, 720.0f));
  // The camera is not turned, so the angle between y and z is the ray's pitch: half of 60 degrees
  // at the top edge.
  float up = std::atan2(top.direction.y, top.direction.z);
  EXPECT_NEAR(glm::degrees(up), 30.0f, 1e-4f);
  EXPECT_NEAR(glm::length(top.direction), 1.0f, 1e-6f);
  // The right edge opens wider by the screen's aspect.
  Ray right = ScreenPointToRay(*camera, Vec2(1280.0f, 360.0f));
  // x / z is the tangent of the sideways angle: tan 30 is about 0.577, times 1280 / 720 gives
  // about 1.026.
  EXPECT_NEAR(right.direction.x / right.direction.z,
              std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f, 1e-4f);
  // The origin of the screen is its bottom left.
  Ray corner = ScreenPointToRay(*camera, Vec2(0.0f, 0.0f));
  EXPECT_LT(corner.direction.x, 0.0f);
  EXPECT_LT(corner.direction.y, 0.0f);
}

TEST_F(CameraRayTest, ScreenSizeComesFromTheEngine) {
  engine.screenWidth = 400;
  engine.screenHeight = 400;
  Ray right = ScreenPointToRay(*camera, Vec2(400.0f, 200.0f));
  // A square screen has aspect 1, so the right edge opens as far as the top. The field of view is
  // left at its default here, so the 30 degrees rest on that default being 60.
  EXPECT_NEAR(right.direction.x / right.direction.z, std::tan(glm::radians(30.0f)), 1e-4f);
}

TEST_F(CameraRayTest, LookAtTurnsForwardToTheTargetAndKeepsUpRight) {
  SceneObject& o = engine.CreateObject("Head");
  o.SetPosition(Vec3(0.0f));
  LookAt(o, Vec3(3.0f, 0.0f, 4.0f));
  // (3, 0, 4) has length 5, which makes the unit forward (0.6, 0, 0.8).
  ExpectNear(o.Forward(), Vec3(0.6f, 0.0f, 0.8f));
  ExpectNear(o.Up(), Vec3(0.0f, 1.0f, 0.0f));
  LookAt(o, Vec3(0.0f, 0.0f, 0.0f));  // standing on the target: no turn
  ExpectNear(o.Forward(), Vec3(0.6f, 0.0f, 0.8f));
  LookAt(o, Vec3(0.0f, 10.0f, 0.0f));  // straight up: some other up is picked
  ExpectNear(o.Forward(), Vec3(0.0f, 1.0f, 0.0f));
  // Which up is picked stays open; it only has to be at right angles to forward.
  EXPECT_NEAR(glm::dot(o.Up(), o.Forward()), 0.0f, 1e-5f);
}

TEST_F(CameraRayTest, LookRotationHonoursTheGivenUp) {
  Quat q = LookRotation(Vec3(0.0f, 0.0f, 1.0f), Vec3(1.0f, 0.0f, 0.0f));
  ExpectNear(q * Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, 1.0f));
  ExpectNear(q * Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
  // A zero direction gives no heading, and the identity rotation comes back, whose w is 1.
  Quat none = LookRotation(Vec3(0.0f));
  EXPECT_FLOAT_EQ(none.w, 1.0f);
}

}  // namespace
}  // namespace engine::testing
