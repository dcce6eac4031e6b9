#include "platform/LiveWorld.h"

#include "platform/LiveClock.h"
#include "platform/MoveInput.h"

namespace platform {

namespace {
bool live = false;
}  // namespace

bool LiveWorld::Enabled() { return live; }

void LiveWorld::SetEnabled(bool on) { live = on; }

void LiveWorld::Reset() {
  live = false;
  MoveInput::Reset();
  LiveClock::Reset();
}

}  // namespace platform
