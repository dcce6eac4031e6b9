#pragma once
// Behaviours: the game's classes attached to scene objects, called by the engine at fixed
// moments, in this order over a behaviour's life:
//   OnFirstActivation  once, when its object first becomes active (during a scene's load walk, or
//                      at once for objects created or shown during play)
//   OnEnabled          right after, if enabled; again on every change to active and enabled
//   OnStart            once, in step 3 of the frame after activation, before any OnFrame
//   OnFrame, OnIKPass  every frame while active and enabled
//   OnVolumeEnter/Exit, OnCollision   contacts (step 4)
//   OnDisabled         when its object stops being active or it is disabled
//   OnQuit             when the application quits
//   OnDestroyed        when its object is destroyed (after OnDisabled)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/operations.h"
#include "engine/routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = this; }
  // A copy starts a fresh life: nothing activated, started or scheduled.
  Behaviour(const Behaviour& other) : Component(other) { behaviour_ = this; }

  virtual void OnFirstActivation() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnIKPass() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnVolumeEnter(Collider& /*other*/) {}
  virtual void OnVolumeExit(Collider& /*other*/) {}
  virtual void OnCollision(Collider& /*other*/) {}
  virtual void OnQuit() {}
  virtual void OnDestroyed() {}

  // Lists the operations this class publishes by name.
  virtual void Publish(Operations& /*ops*/) {}

  // Starts a routine; it runs at once up to its first wait. Ignored (the routine is dropped
  // unrun) when the object is not active or is being destroyed.
  void StartRoutine(Routine routine);
  void EndAllRoutines();

  // Calls the published operation `op` after `seconds` of scaled time. It fires whether or not
  // the object is active, never while the time scale is 0, and ends only with the object (a call
  // made while the object is being destroyed is not taken).
  void CallLater(std::string_view op, double seconds);
  void CancelCalls(std::string_view op);
  void CancelAllCalls();
  bool IsCallPending(std::string_view op) const;

  // Calls a published operation by name; a name this class does not publish is a programming
  // error and stops the program with a message.
  void CallOperation(std::string_view op, std::optional<int> arg = std::nullopt,
                     SceneObject* objectArg = nullptr);
  const Operations& Published();
  bool Publishes(std::string_view op) { return Published().Find(op) != nullptr; }

  bool IsActiveAndEnabled() const { return liveEnabled_; }
  bool Started() const { return started_; }

  // The per-frame moments this behaviour's class gives a body of its own; the frame loop calls
  // only those. Worked out when the behaviour is attached.
  enum Phase : std::uint8_t { kFramePhase = 1, kIKPhase = 2 };
  std::uint8_t Phases() const { return phases_; }

  // The engine's hold on a behaviour's life, and the only way it changes a behaviour's state from
  // outside: each call moves the flags of one moment and says whether the moment is due; the
  // caller then delivers it. Engine use only.
  struct EngineAccess {
    // Its start is queued for step 3 of a frame, once.
    static void MarkStartQueued(Behaviour& b) { b.startQueued_ = true; }
    // Step 3 takes the queued start. OnStart is due unless the behaviour has started already or
    // is no longer active and enabled; it counts as started from here on.
    static bool TakeStart(Behaviour& b);
    // Its object is being destroyed. OnDisabled is due if it was active and enabled; it no
    // longer is.
    static bool TakeDisable(Behaviour& b);
    // Then OnDestroyed is due, once, if it was ever activated.
    static bool TakeDestroyed(Behaviour& b);
    // The application quits: OnQuit is due to behaviours activated at least once.
    static bool WasActivated(const Behaviour& b) { return b.firstActivated_; }
  };

 protected:
  void OnStateChanged() override;

 private:
  friend class SceneObject;
  bool firstActivated_ = false;
  bool liveEnabled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyedMoment_ = false;
  std::uint8_t phases_ = kFramePhase | kIKPhase;
  void DetectPhases();
};

}  // namespace engine
