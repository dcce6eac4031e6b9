#pragma once
// The scenes in play and their loading: the build list, the active scene, the scene of the
// objects that survive loads, and the loads asked for.
//
// A load asked for during a frame happens at its end (step 10). An asynchronous load runs for
// 0.5 s of real time; once it is done the old scene sees it done for one frame, then the new one
// replaces it. The engine carries out the change (see Engine::Step), since it means destroying the
// old scene's objects.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_unit.h"
#include "engine/scene.h"

namespace engine {

class Behaviour;
class Clock;

class SceneManager : public EngineUnit<SceneManager> {
 public:
  explicit SceneManager(const Clock& clock);

  void SetBuildList(BuildList list) { buildList_ = std::move(list); }
  const BuildList& GetBuildList() const { return buildList_; }

  // A build index or name outside the list changes nothing, with a message: the scene that plays
  // goes on playing (an asynchronous load is then never done).
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  // Step 10: the loads in flight move on by the frame's real time.
  void AdvanceLoads();
  // The scene to change to at the end of this frame, if any; taking it drops the loads in flight,
  // which belonged to the old scene.
  std::optional<int> TakePendingScene();

  // The new active scene, made and built from the build list (the old one must be gone), live but
  // not yet walked. The builder runs with the new scene already active.
  Scene& BuildActive(int buildIndex);
  // Frees the active scene, whose objects have been destroyed.
  void DropActive() { active_.reset(); }
  // Frees every scene: the active one, then the survivors.
  void Clear();

  Scene* Active() const { return active_.get(); }
  Scene& Survivors() const { return *survivors_; }

  // Moves a root object (or the root of its tree) to the survivors; false if it was there already.
  bool KeepAcrossLoads(SceneObject& object);

  // Survivors first, then the active scene, tree order; objects whose destruction is pending or
  // done are skipped.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindActive(std::string_view name) const;
  int Count(std::string_view name) const;
  Behaviour* FindBehaviour(std::string_view typeName) const;
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

 private:
  const Clock& clock_;
  BuildList buildList_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> active_;
  std::optional<int> pendingScene_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace engine
