// Materials, shader keywords and per-object material instances.

#include "engine/material.h"

#include <memory>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// The fixture starts an engine with an empty scene, and the tests then add renderers to it by
// hand. The two materials are held through shared pointers, so comparing pointers tells a shared
// material from a renderer's own copy. The member initialisers run before the constructor's body,
// so both materials exist by the time the scene starts.
class MaterialTest : public EngineTest {
 protected:
  MaterialTest() {
    StartWith([](Scene&) {});
  }
  std::shared_ptr<Material> stone = std::make_shared<Material>("Stone");
  std::shared_ptr<Material> moss = std::make_shared<Material>("Moss");
};

// Each call is made twice to show that repeating it changes nothing and is not traced: four calls
// give two log lines, one on and one off.
TEST_F(MaterialTest, KeywordsSwitchOnceAndAreTraced) {
  stone->EnableKeyword("_EMISSION");
  stone->EnableKeyword("_EMISSION");
  EXPECT_TRUE(stone->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(stone->Keywords().size(), 1u);
  stone->DisableKeyword("_EMISSION");
  stone->DisableKeyword("_EMISSION");
  EXPECT_FALSE(stone->IsKeywordEnabled("_EMISSION"));
  int lines = 0;
  // Counting by kind is what catches a duplicate line, since the two text searches below would
  // pass with repeated lines too.
  for (const auto& l : engine.Log().Lines()) {
    if (l.kind == "material.keyword") ++lines;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(engine.Log().ContainsSinceMark("material.keyword Stone _EMISSION on"));
  EXPECT_TRUE(engine.Log().ContainsSinceMark("material.keyword Stone _EMISSION off"));
}

// Asking for the object's material makes the copy on first request and hands back that same copy
// afterwards. The copy is marked with the renderer's id as its owner. Changing its keywords
// touches neither the source material nor renderer B, which uses the same source.
TEST_F(MaterialTest, ObjectMaterialsAreCopiedOnceAndLeaveTheSharedOnesAlone) {
  auto& a = engine.CreateObject("A").Add<MeshRenderer>();
  auto& b = engine.CreateObject("B").Add<MeshRenderer>();
  a.SetMaterials({stone, moss});
  b.SetMaterials({stone});
  auto own = a.ObjectMaterial();
  ASSERT_NE(own, stone);
  EXPECT_EQ(own->name, "Stone (Instance)");
  EXPECT_EQ(own->OwnerId(), a.Id());
  EXPECT_EQ(a.ObjectMaterial(), own);  // the same copy every time
  EXPECT_EQ(a.ObjectMaterials()[1]->name, "Moss (Instance)");
  own->EnableKeyword("_EMISSION");
  EXPECT_FALSE(stone->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(b.SharedMaterial(), stone);
}

TEST_F(MaterialTest, AssignedInstancesAreSharedNotCopiedAgain) {
  auto& a = engine.CreateObject("A").Add<SkinnedMeshRenderer>();
  auto& b = engine.CreateObject("B").Add<SkinnedMeshRenderer>();
  a.SetMaterials({stone});
  // The instances made for A go into B as they are, so both renderers then point to the same
  // material, and a change made through it would show on both.
  b.SetMaterials(a.ObjectMaterials());
  EXPECT_EQ(b.SharedMaterial(), a.SharedMaterial());
  // b's own request copies a's instance, since it is not b's.
  EXPECT_NE(b.ObjectMaterial(), a.SharedMaterial());
  // Each copy adds its own " (Instance)" to the name of its source, so a copy of a copy carries
  // the suffix twice. The second request makes no third one, as B now owns the material.
  EXPECT_EQ(b.ObjectMaterial()->name, "Stone (Instance) (Instance)");
}

// Instantiating a template passes on the pointer to the shared material, not a copy of it. When
// the new object later asks for its own material, the copy goes into its own renderer and the
// template keeps the original, so later copies of the template are unaffected.
TEST_F(MaterialTest, CopiesOfATemplateShareMaterialsButOwnNone) {
  auto tmpl = engine.CreateTemplate("Rock");
  tmpl->Add<MeshRenderer>().SetMaterial(stone);
  SceneObject& copy = engine.Instantiate(*tmpl);
  auto* r = copy.Get<MeshRenderer>();
  // An assertion, not an expectation, as the lines below dereference the pointer.
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->SharedMaterial(), stone);
  EXPECT_NE(r->ObjectMaterial(), stone);
  EXPECT_EQ(tmpl->Get<MeshRenderer>()->SharedMaterial(), stone);
}

// With no materials set, both getters return null and do not index an empty list. SetMaterial then
// makes a list of one, so no slot has to exist beforehand.
TEST_F(MaterialTest, AnEmptyListHasNoObjectMaterial) {
  auto& a = engine.CreateObject("A").Add<MeshRenderer>();
  EXPECT_EQ(a.ObjectMaterial(), nullptr);
  EXPECT_EQ(a.SharedMaterial(), nullptr);
  a.SetMaterial(moss);
  EXPECT_EQ(a.SharedMaterials().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
