// Which models the frustum lets through: a camera at the origin looking down -z, 60 degrees high,
// 16:9, near 0.1 and far 400, and a unit box (a sphere of radius about 0.87) placed about it.

#include "app/render/view_frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>

namespace app::render {
namespace {

using engine::Vec3;

struct Case {
  const char* what;
  Vec3 at;
  float scale;
  bool posed;
  bool shows;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ViewFrustumTest : public ::testing::TestWithParam<Case> {};

TEST_P(ViewFrustumTest, AModelIsLetThroughUnlessWhollyOutside) {
  const Case& c = GetParam();
  const engine::Mat4 vp = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 400.0f) *
                          glm::lookAt(Vec3(0.0f), Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 1.0f, 0.0f));
  const ViewFrustum frustum(vp);
  DrawItem item;
  item.model = glm::scale(glm::translate(engine::Mat4(1.0f), c.at), Vec3(c.scale));
  item.bones = c.posed ? 0 : -1;
  EXPECT_EQ(frustum.MayShow(item, Vec3(-0.5f), Vec3(0.5f)), c.shows);
}

// The view's half width at distance d is d * tan(30 degrees) * 16 / 9, about 1.03 d.
INSTANTIATE_TEST_SUITE_P(
    Places, ViewFrustumTest,
    ::testing::Values(
        Case{"straight ahead", Vec3(0, 0, -10), 1.0f, false, true},
        Case{"behind the camera", Vec3(0, 0, 10), 1.0f, false, false},
        Case{"just behind, touching the eye", Vec3(0, 0, 0.5f), 1.0f, false, true},
        Case{"beyond the far plane", Vec3(0, 0, -420), 1.0f, false, false},
        Case{"far left, outside", Vec3(-20, 0, -10), 1.0f, false, false},
        Case{"half over the left edge", Vec3(-10.5f, 0, -10), 1.0f, false, true},
        Case{"a big thing whose middle is outside", Vec3(-20, 0, -10), 20.0f, false, true},
        Case{"above the view", Vec3(0, 20, -10), 1.0f, false, false},
        // 1.2 outside the edge's plane: past a rigid box's 0.87, within a posed
        // one's 1.3.
        Case{"rigid, just off the right edge", Vec3(12.0f, 0, -10), 1.0f, false, false},
        Case{"posed, just off the right edge", Vec3(12.0f, 0, -10), 1.0f, true, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace app::render
