#include "platform/SolidBox.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "platform/EnabledSet.h"

namespace platform {

namespace {
// Set when a box joins or leaves: the frame's gathering is out of date.
bool dirty = true;
}  // namespace

using Enabled = EnabledSet<SolidBox>;

SolidBox::~SolidBox() { Leave(); }

void SolidBox::Leave() {
  dirty = true;
  Enabled::Leave(*this);
}

void SolidBox::OnEnabled() {
  dirty = true;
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
  static std::vector<Box> boxes;
  static const engine::Engine* engine = nullptr;
  static std::uint64_t frame = 0;
  static bool valid = false;
  engine::Engine* now = engine::Engine::CurrentOrNull();
  std::uint64_t current = now ? now->GetClock().Frame() : 0;
  if (!valid || now != engine || current != frame || dirty) {
    Standing(boxes);
    engine = now;
    frame = current;
    valid = true;
    dirty = false;
  }
  return boxes;
}

}  // namespace platform
