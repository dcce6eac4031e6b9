// The training lessons: what each step hides, how long it waits and what it then reveals; the
// guards of the three action steps; the touch-pad rule; a pause holding the waits.

#include <string>

#include "game/level/L1Script.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

// Runs the training lessons on a scene with six hints, the control layers and a group of
// opponents, and checks what a step hides at once and what it reveals after its wait. LoadTraining
// hides these objects, leaving only the first hint for the script to show, so whatever is active
// later was revealed by a step or by the test. The "levelConditions" preference decides which
// level counts as played, and tests rewrite it to change level without a reload. The two
// table-driven suites call the script through member pointers, so rows with different methods
// share one test body.
class L1ScriptTest : public LevelTest {
 protected:
  void LoadTraining(int level = 1) {
    Load(level, [this](engine::Scene& s) {
      SceneObject& holder = s.Create("L1Script");
      script = &holder.Add<L1Script>();
      for (int i = 0; i < 6; ++i) {
        SceneObject& tag = s.Create("L1Script.tags[" + std::to_string(i) + "]", &holder);
        tag.Hide();
        script->tags.emplace_back(tag);
        tags.push_back(&tag);
      }
      SceneObject& opponents = s.Create("L1Script.trainingObjects", &holder);
      opponents.Hide();
      script->trainingObjects = engine::Ref<SceneObject>(opponents);
      trainingObjects = &opponents;
    });
    HideControls();
    // The map and the enemy counter box are hidden as well, since the Block step is expected to
    // bring them up along with the opponents.
    gameplay->map->Hide();
    gameplay->enemyCounterBox->Hide();
  }

  L1Script* script = nullptr;
  // Kept apart from the script's own list, so tags[5] can still be checked after script->tags has
  // been cut to two entries.
  std::vector<SceneObject*> tags;
  SceneObject* trainingObjects = nullptr;
};

TEST_F(L1ScriptTest, StartingPublishesTheScriptAndShowsTheFirstHint) {
  LoadTraining();
  // TouchPadDragged is static and does nothing while this pointer is null, so starting the level
  // has to set it.
  EXPECT_EQ(L1Script::Static.get(), script);
  EXPECT_TRUE(Active(tags[0]));
  EXPECT_FALSE(script->isWeakAttack || script->isStrongAttack || script->isBlocked);
}

// One lesson step: the method to call, the index of the hint it hides, its wait in seconds, and
// the indexes of the hints and control layers it reveals. finalGroup marks the step that also
// brings up the opponents, the map and the enemy counter box.
struct Step {
  const char* name;
  void (L1Script::*operation)();
  int hides;
  double wait;
  std::vector<int> tagsShown;
  std::vector<int> controlsShown;
  bool finalGroup;
};

void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

class Steps : public L1ScriptTest, public ::testing::WithParamInterface<Step> {};

TEST_P(Steps, HideTheirHintWaitThenReveal) {
  const Step& step = GetParam();
  LoadTraining();
  // In play an earlier step would have revealed this hint. Showing it by hand lets each step be
  // tested alone.
  tags[static_cast<size_t>(step.hides)]->Show();
  (script->*step.operation)();
  EXPECT_FALSE(Active(tags[static_cast<size_t>(step.hides)]));
  // Stops one frame short and then steps that frame, which pins the reveal to its exact moment:
  // for a 3.0 s wait, nothing after 179 frames and everything after 180.
  Seconds(step.wait - 1.0 / 60.0);
  for (int t : step.tagsShown) EXPECT_FALSE(Active(tags[static_cast<size_t>(t)])) << t;
  for (int c : step.controlsShown) EXPECT_FALSE(Active(controls[static_cast<size_t>(c)])) << c;
  Frames(1);
  for (int t : step.tagsShown) EXPECT_TRUE(Active(tags[static_cast<size_t>(t)])) << t;
  for (int c : step.controlsShown) EXPECT_TRUE(Active(controls[static_cast<size_t>(c)])) << c;
  // Compared with the flag instead of expected true, so the other steps also prove that they leave
  // this group hidden.
  EXPECT_EQ(Active(trainingObjects), step.finalGroup);
  EXPECT_EQ(Active(gameplay->map.get()), step.finalGroup);
  EXPECT_EQ(Active(gameplay->enemyCounterBox.get()), step.finalGroup);
}

// The Look row reads: CheckedMovement hides tags[1], waits 3 s, then shows tags[2] and controls[2]
// and [3].
INSTANTIATE_TEST_SUITE_P(
    Training, Steps,
    ::testing::Values(Step{"Look", &L1Script::CheckedMovement, 1, 3.0, {2}, {2, 3}, false},
                      Step{"WeakAttack", &L1Script::WeakAttacked, 2, 3.0, {3}, {4}, false},
                      Step{"StrongAttack", &L1Script::StrongAttacked, 3, 3.0, {4}, {5, 6}, false},
                      // Blocking out of order still runs its step.
                      Step{"Block", &L1Script::Blocked, 4, 1.5, {5}, {7, 8}, true}),
    [](const ::testing::TestParamInfo<Step>& info) { return info.param.name; });

struct Guarded {
  const char* name;
  void (L1Script::*operation)();
  bool L1Script::*flag;
  int hint;
};

void PrintTo(const Guarded& g, std::ostream* os) { *os << g.name; }

class Guards : public L1ScriptTest, public ::testing::WithParamInterface<Guarded> {};

TEST_P(Guards, ActOnlyInLevelOneAndOnlyOnce) {
  const Guarded& g = GetParam();
  LoadTraining(2);
  SceneObject* hint = tags[static_cast<size_t>(g.hint)];
  hint->Show();
  (script->*g.operation)();
  EXPECT_FALSE(script->*g.flag);
  EXPECT_TRUE(Active(hint));

  // Changing the preference is enough, because the level is looked up at the call. The refused
  // call before it must not have used up the step.
  engine.Prefs().SetInt("levelConditions", 1);
  (script->*g.operation)();
  EXPECT_TRUE(script->*g.flag);
  EXPECT_FALSE(Active(hint));
  // Waits out the longest step, 3 s, so its reveals are in the log before the lines are counted
  // and cannot be blamed on the second call.
  Seconds(3);
  size_t shownAfterFirst = engine.Log().Lines().size();
  hint->Show();
  (script->*g.operation)();
  EXPECT_TRUE(Active(hint));  // the second call hides nothing
  Seconds(3);
  EXPECT_EQ(engine.Log().Lines().size(), shownAfterFirst + 1);  // only our own show
}

INSTANTIATE_TEST_SUITE_P(
    Training, Guards,
    ::testing::Values(Guarded{"WeakAttacked", &L1Script::WeakAttacked, &L1Script::isWeakAttack, 2},
                      Guarded{"StrongAttacked", &L1Script::StrongAttacked,
                              &L1Script::isStrongAttack, 3},
                      Guarded{"Blocked", &L1Script::Blocked, &L1Script::isBlocked, 4}),
    [](const ::testing::TestParamInfo<Guarded>& info) { return info.param.name; });

TEST_F(L1ScriptTest, OnlyTheFirstDragOfTheTrainingLevelEndsTheLookLesson) {
  LoadTraining();
  tags[1]->Show();
  L1Script::TouchPadDragged();
  EXPECT_TRUE(GameManager::Instance().isDrag);
  EXPECT_FALSE(Active(tags[1]));
  tags[1]->Show();
  L1Script::TouchPadDragged();
  EXPECT_TRUE(Active(tags[1]));
  // The ignored second drag must not disturb the wait begun by the first, which still ends in the
  // next hint.
  Seconds(3);
  EXPECT_TRUE(Active(tags[2]));
}

TEST_F(L1ScriptTest, ADragInAnotherLevelOrWithoutTheScriptDoesNothing) {
  LoadTraining(3);
  L1Script::TouchPadDragged();
  EXPECT_FALSE(GameManager::Instance().isDrag);

  // Back in level 1, so the missing script is the only thing left to stop the drag.
  engine.Prefs().SetInt("levelConditions", 1);
  L1Script::Static = nullptr;
  L1Script::TouchPadDragged();
  EXPECT_FALSE(GameManager::Instance().isDrag);
}

TEST_F(L1ScriptTest, APauseHoldsTheWait) {
  LoadTraining();
  script->WeakAttacked();
  Seconds(1);
  // At scale 0 the 5 s of frames add nothing to the wait: 1 s before the pause and 2 s after it
  // make up the 3 s.
  engine::Time::SetScale(0);
  Seconds(5);
  EXPECT_FALSE(Active(tags[3]));
  engine::Time::SetScale(1);
  Seconds(2);
  EXPECT_TRUE(Active(tags[3]));
  EXPECT_TRUE(Active(controls[4]));
}

TEST_F(L1ScriptTest, AShortHintListRevealsWhatItHas) {
  LoadTraining();
  // Blocking would hide tags[4] and reveal tags[5], and a list of two has neither. The step has to
  // pass over both and still bring up the opponents.
  script->tags.resize(2);
  script->Blocked();
  Seconds(1.5);
  EXPECT_TRUE(Active(trainingObjects));
  EXPECT_FALSE(Active(tags[5]));
}

}  // namespace
}  // namespace game::testing
