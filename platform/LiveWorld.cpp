/*
 * Maps the mode kept in the running engine's services to a constant set of switches, looked up
 * afresh on each call, so a mode stored by Set shows at the next Runs.
 */
#include "platform/LiveWorld.h"

#include "engine/services.h"

namespace platform {

namespace {

constexpr WorldRuns kScripted{};
constexpr WorldRuns kLive{.playerActs = true,
                          .enemiesFight = true,
                          .hitStop = true,
                          .cameraFollows = true,
                          .horseCarries = true,
                          .moveInput = true};

// The one table of what each mode runs (no default: a new mode must say).
constexpr const WorldRuns& RunsOf(LiveWorld::Mode mode) {
  switch (mode) {
    case LiveWorld::Mode::Scripted:
      return kScripted;
    case LiveWorld::Mode::Live:
      return kLive;
  }
  // Reached only by a value outside the enumerators, which then gets the scripted switches, all
  // off.
  return kScripted;
}

struct ModeService {
  LiveWorld::Mode mode = LiveWorld::Mode::Scripted;
};

}  // namespace

LiveWorld::Mode LiveWorld::Current() {
  engine::Services* services = engine::Services::Running();
  if (!services) return Mode::Scripted;
  // Null here means no mode was stored, which counts as scripted.
  const ModeService* s = services->Find<ModeService>();
  return s ? s->mode : Mode::Scripted;
}

const WorldRuns& LiveWorld::Runs() { return RunsOf(Current()); }

void LiveWorld::Set(Mode mode) { engine::Services::Current().Get<ModeService>().mode = mode; }

}  // namespace platform
