#include "platform/SolidBox.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/services.h"
#include "platform/EnabledSet.h"

namespace platform {

namespace {
// The standing boxes of the running engine's frame, shared by its characters; an engine service.
struct StandingBoxes {
  std::vector<Box> boxes;
  std::uint64_t frame = 0;
  bool valid = false;
  // Set when a box joins or leaves: the frame's gathering is out of date.
  bool dirty = true;
};

void MarkDirty() {
  engine::Services* services = engine::Services::Running();
  if (StandingBoxes* s = services ? services->Find<StandingBoxes>() : nullptr) s->dirty = true;
}
}  // namespace

using Enabled = EnabledSet<SolidBox>;

SolidBox::~SolidBox() { Leave(); }

void SolidBox::Leave() {
  MarkDirty();
  Enabled::Leave(*this);
}

void SolidBox::OnEnabled() {
  MarkDirty();
  Enabled::Join(*this);
}

void SolidBox::OnDisabled() { Leave(); }

bool SolidBox::WorldBox(Box& out) const {
  const engine::Collider* c = Object().Get<engine::Collider>();
  if (!c || !c->Enabled() || c->isTrigger) return false;
  out = c->WorldBounds();
  return true;
}

void SolidBox::Standing(std::vector<Box>& out) {
  out.clear();
  Box box;
  for (const SolidBox* s : Enabled::Items()) {
    if (s->Stands() && s->WorldBox(box)) out.push_back(box);
  }
}

const std::vector<Box>& SolidBox::StandingThisFrame() {
  // Boxes stand still within a frame (a door turns in the tween step, after every frame
  // update), so the characters of one frame share one gathering.
  engine::Engine* now = engine::Engine::CurrentOrNull();
  if (!now) {
    static const std::vector<Box> none;
    return none;
  }
  StandingBoxes& s = engine::Services::Current().Get<StandingBoxes>();
  const std::uint64_t current = now->GetClock().Frame();
  if (!s.valid || current != s.frame || s.dirty) {
    Standing(s.boxes);
    s.frame = current;
    s.valid = true;
    s.dirty = false;
  }
  return s.boxes;
}

}  // namespace platform
