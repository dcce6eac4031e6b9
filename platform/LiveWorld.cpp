#include "platform/LiveWorld.h"

#include "engine/services.h"

namespace platform {

namespace {
struct LiveSwitch {
  bool live = false;
};
}  // namespace

bool LiveWorld::Enabled() {
  engine::Services* services = engine::Services::Running();
  if (!services) return false;
  const LiveSwitch* s = services->Find<LiveSwitch>();
  return s && s->live;
}

void LiveWorld::SetEnabled(bool on) { engine::Services::Current().Get<LiveSwitch>().live = on; }

}  // namespace platform
