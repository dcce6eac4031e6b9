// What stands in the way of the view of the player, on the live level 10 with a few things put
// about the player: a tree the player stands in is left out (its look clears around the player),
// a gate or wall it stands in and what is merely between the camera and the player are seen
// through, what is near but out of the way, or under the player's feet, stays solid.

#include "app/render/view_blocking.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <ostream>
#include <string>

#include "app/render/model_builder.h"
#include "app/render/model_mesh.h"
#include "app/render/view.h"
#include "engine/engine.h"
#include "engine/model_look.h"
#include "engine/scene_object.h"
#include "tests/support/live_level10.h"

namespace app::render {
namespace {

using engine::ModelKind;
using engine::Vec3;

struct Case {
  const char* name;
  const char* what;
  ModelKind kind;
  Vec3 size;
  // Where it stands: from the player's feet along the camera's right and up, or (when
  // `towardCamera` is above 0) that fraction of the way from the player's head to the camera.
  float right, up, towardCamera;
  Blocking want;
  bool clearsAroundPlayer = false;  // the look's flag, as the scenes set it on trees
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ViewBlockingTest : public ::testing::TestWithParam<Case> {};

TEST_P(ViewBlockingTest, TheThingIsDrawnAsItsPlaceSays) {
  const Case& c = GetParam();
  testing_support::LiveLevel10 level;
  engine::SceneObject* player = level.Player();
  ASSERT_NE(player, nullptr);
  const engine::Camera* camera = ActiveCamera(level.Engine());
  ASSERT_NE(camera, nullptr);
  const ViewCamera view = ViewCamera::Of(*camera, 16.0f / 9.0f);

  DrawList list;
  list.Build(level.Engine(), 1.0f / 60.0f);
  Vec3 head, feet;
  ASSERT_TRUE(list.Focus(head, feet));
  EXPECT_EQ(feet, player->Position());
  const Vec3 base = c.towardCamera > 0.0f ? glm::mix(head, view.eye, c.towardCamera) : feet;
  Vec3 right = view.right;
  right.y = 0.0f;
  engine::SceneObject& thing = level.Engine().CreateObject(std::string("thing: ") + c.what);
  auto& look = thing.Add<engine::ModelLook>();
  look.kind = c.kind;
  look.size = c.size;
  look.clearsAroundPlayer = c.clearsAroundPlayer;
  thing.SetPosition(base + glm::normalize(right) * c.right + Vec3(0.0f, c.up, 0.0f));

  list.Build(level.Engine(), 1.0f / 60.0f);
  int seen = 0;
  for (const DrawItem& item : list.Items()) {
    if (item.object != &thing) continue;
    ++seen;
    const ModelMesh mesh = BuildModel(item.key);
    EXPECT_EQ(BlockingOf(item, mesh.Min(), mesh.Max(), list, view.eye), c.want) << c.what;
  }
  EXPECT_EQ(seen, 1);
}

INSTANTIATE_TEST_SUITE_P(
    AboutThePlayer, ViewBlockingTest,
    ::testing::Values(Case{"InsideATree",
                           "a tree the player stands in",
                           ModelKind::Tree,
                           {3, 6, 3},
                           0,
                           0,
                           0,
                           Blocking::LeftOut,
                           true},
                      Case{"UnderACrown",
                           "a tree whose crown the player stands under, off its trunk",
                           ModelKind::Tree,
                           {3, 6, 3},
                           1.2f,
                           0,
                           0,
                           Blocking::LeftOut,
                           true},
                      Case{"BesideATree",
                           "a tree beside the player",
                           ModelKind::Tree,
                           {3, 6, 3},
                           4.0f,
                           0,
                           0,
                           Blocking::None,
                           true},
                      Case{"InAGateway",
                           "a gate the player walks through, standing in its box",
                           ModelKind::Gate,
                           {2.5f, 4, 0.3f},
                           0,
                           0,
                           0,
                           Blocking::SeeThrough},
                      Case{"AgainstAWall",
                           "an arena wall whose box the player stands in",
                           ModelKind::Wall,
                           {0.6f, 2.2f, 12},
                           0,
                           1.1f,
                           0,
                           Blocking::SeeThrough},
                      Case{"InATreeThatDoesNotClear",
                           "a tree whose look does not clear around the player",
                           ModelKind::Tree,
                           {3, 6, 3},
                           0,
                           0,
                           0,
                           Blocking::SeeThrough},
                      Case{"ACrateInTheWay",
                           "a crate between the camera and the player",
                           ModelKind::Prop,
                           {0.4f, 0.4f, 0.4f},
                           0,
                           0,
                           0.5f,
                           Blocking::SeeThrough},
                      Case{"OnACrate",
                           "a crate the player stands on",
                           ModelKind::Prop,
                           {1, 0.5f, 1},
                           0,
                           -0.25f,
                           0,
                           Blocking::None},
                      Case{"OnTheGround",
                           "the ground the player stands in",
                           ModelKind::Ground,
                           {20, 1, 20},
                           0,
                           0,
                           0,
                           Blocking::None}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::render
