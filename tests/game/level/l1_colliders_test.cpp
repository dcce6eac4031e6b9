// The training volumes: only the player uses up a volume's one entry; the `Collider1` volume
// hides the first hint, its collider and its marker, resets the control layer 0.2 s later and
// reveals the look pad and its hint 1 s after that.

#include <string>

#include "engine/physics.h"
#include "game/level/L1Colliders.h"
#include "game/level/L1Script.h"
#include "tests/game/level/level_fixture.h"

namespace game {
// Test names show the volume's type by number, not as raw bytes.
void PrintTo(ColliderType type, std::ostream* os) { *os << static_cast<int>(type); }
}  // namespace game

namespace game::testing {
namespace {

// Loads a small level-1 scene with one training volume at (0, 0, 10), a player and an enemy, moves
// one of them into the volume and checks what the lesson changes. LoadVolume has to run first in
// each test, because it fills the raw pointers that the helpers and checks use. Contacts are found
// only when a frame runs, so Enter and Leave both move an object and step one frame. Results are
// read from the active state of hints and controls and, where order matters, from the engine's
// trace of shows and hides.
class L1CollidersTest : public LevelTest {
 protected:
  void LoadVolume(ColliderType type) {
    Load(1, [this, type](engine::Scene& s) {
      SceneObject& holder = s.Create("L1Script");
      script = &holder.Add<L1Script>();
      for (int i = 0; i < 6; ++i) {
        SceneObject& tag = s.Create("L1Script.tags[" + std::to_string(i) + "]", &holder);
        // Hints start hidden, so a first hint found active after loading was shown by the script
        // itself.
        tag.Hide();
        script->tags.emplace_back(tag);
      }
      SceneObject& v = s.Create("Level1.Collider1");
      v.SetPosition(Vec3(0, 0, 10));
      box = &v.Add<engine::Collider>();
      box->isTrigger = true;
      volume = &v.Add<L1Colliders>();
      volume->collide = type;
      marker = &s.Create("Level1.Collider1.Marker", &v);
      SceneObject& p = s.Create("Player");
      p.SetTag("Player");
      p.Add<engine::Collider>();
      player = &p;
      SceneObject& o = s.Create("Enemy");
      o.SetTag("Enemy");
      o.Add<engine::Collider>();
      other = &o;
    });
    HideControls();
  }
  // Moves `who` into the volume; the contact comes in the next frame.
  void Enter(SceneObject& who) {
    who.SetPosition(Vec3(0, 0, 10));
    Frames(1);
  }
  // A trigger counts an entry only when a body comes in from outside, so it must spend a frame
  // outside before a second Enter means anything.
  void Leave(SceneObject& who) {
    who.SetPosition(Vec3(0, 0, 0));
    Frames(1);
  }
  SceneObject* Tag(size_t i) const { return script->tags[i].get(); }

  L1Script* script = nullptr;
  L1Colliders* volume = nullptr;
  engine::Collider* box = nullptr;
  SceneObject* marker = nullptr;
  SceneObject* player = nullptr;
  SceneObject* other = nullptr;
};

TEST_F(L1CollidersTest, ThePlayerEnteringTheFirstVolumeRunsTheMovementLesson) {
  LoadVolume(ColliderType::Collider1);
  // Without this precondition, the later check that entering hides the hint could pass for
  // nothing.
  ASSERT_TRUE(Active(Tag(0)));
  Enter(*player);
  EXPECT_TRUE(volume->Used());
  EXPECT_FALSE(Active(Tag(0)));
  EXPECT_FALSE(box->Enabled());
  EXPECT_FALSE(Active(marker));

  // Marked after the entry has done its own hiding, so the trace compared below holds only what
  // the 0.2 s step writes.
  size_t mark = engine.Log().Lines().size();
  Seconds(0.2);
  EXPECT_FALSE(controls[0]->Get<engine::Animator>()->Enabled());
  EXPECT_FALSE(controls[0]->Get<engine::CanvasGroup>()->Enabled());
  EXPECT_TRUE(Active(controls[0]));
  EXPECT_EQ(TraceSince(mark), (std::vector<std::string>{"show GamePlayScript.controls[0]"}));
  EXPECT_FALSE(Active(controls[1]));

  Seconds(1.0);
  EXPECT_TRUE(Active(controls[1]));
  EXPECT_TRUE(Active(Tag(1)));
}

TEST_F(L1CollidersTest, ALayerAlreadyShownIsHiddenAndShownAgain) {
  LoadVolume(ColliderType::Collider1);
  controls[0]->Show();
  Enter(*player);
  size_t mark = engine.Log().Lines().size();
  Seconds(0.2);
  // The order matters: hiding and then showing leaves the layer on screen, while the reverse would
  // leave it hidden.
  EXPECT_EQ(TraceSince(mark), (std::vector<std::string>{"hide GamePlayScript.controls[0]",
                                                        "show GamePlayScript.controls[0]"}));
}

TEST_F(L1CollidersTest, AnotherColliderChangesNothingAndLeavesTheEntryUnused) {
  LoadVolume(ColliderType::Collider1);
  Enter(*other);
  EXPECT_FALSE(volume->Used());
  EXPECT_TRUE(Active(Tag(0)));
  EXPECT_TRUE(box->Enabled());
  // The enemy is still inside the volume here, so the player's entry has to count although another
  // body is already there.
  Enter(*player);
  EXPECT_TRUE(volume->Used());
  EXPECT_FALSE(Active(Tag(0)));
}

class OtherTypes : public L1CollidersTest, public ::testing::WithParamInterface<ColliderType> {};

TEST_P(OtherTypes, UseUpTheirEntryAndDoNothingElse) {
  LoadVolume(GetParam());
  Enter(*player);
  EXPECT_TRUE(volume->Used());
  Leave(*player);
  Enter(*player);
  // Longer than the 0.2 + 1.0 = 1.2 s that the Collider1 lesson takes, so a late reveal would be
  // noticed.
  Seconds(2);
  EXPECT_TRUE(Active(Tag(0)));
  EXPECT_TRUE(box->Enabled());
  EXPECT_TRUE(Active(marker));
  EXPECT_FALSE(Active(controls[0]));
  EXPECT_FALSE(Active(controls[1]));
}

INSTANTIATE_TEST_SUITE_P(Training, OtherTypes,
                         ::testing::Values(ColliderType::None, ColliderType::Collider2),
                         [](const ::testing::TestParamInfo<ColliderType>& info) {
                           // The two-way choice is enough for the two types listed; a third would
                           // also be named Collider2 and clash, so it needs a name of its own.
                           return info.param == ColliderType::None ? "None" : "Collider2";
                         });

TEST_F(L1CollidersTest, ASecondEntryDoesNothing) {
  LoadVolume(ColliderType::Collider1);
  Enter(*player);
  Seconds(1.2);
  Tag(0)->Show();
  Tag(1)->Hide();
  // The collider is switched back on together with the hints, because with the box disabled the
  // second entry could make no contact and the test would prove nothing.
  box->SetEnabled(true);
  Leave(*player);
  Enter(*player);
  Seconds(1.2);
  EXPECT_TRUE(Active(Tag(0)));
  EXPECT_FALSE(Active(Tag(1)));
}

}  // namespace
}  // namespace game::testing
