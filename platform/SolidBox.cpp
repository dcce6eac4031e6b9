#include "platform/SolidBox.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace platform {

namespace {
std::vector<SolidBox*>& Registry() {
  static std::vector<SolidBox*> boxes;
  return boxes;
}
}  // namespace

SolidBox::~SolidBox() { Leave(); }

void SolidBox::Leave() {
  auto& boxes = Registry();
  boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

void SolidBox::OnEnabled() {
  auto& boxes = Registry();
  if (std::find(boxes.begin(), boxes.end(), this) == boxes.end()) boxes.push_back(this);
}

void SolidBox::OnDisabled() { Leave(); }

bool SolidBox::WorldBox(Box& out) const {
  const engine::Collider* c = Object().Get<engine::Collider>();
  if (!c || !c->Enabled() || c->isTrigger) return false;
  out = Box{c->WorldMin(), c->WorldMax()};
  return true;
}

const std::vector<SolidBox*>& SolidBox::All() { return Registry(); }

void SolidBox::Standing(std::vector<Box>& out) {
  out.clear();
  Box box;
  for (const SolidBox* s : Registry()) {
    if (s->Stands() && s->WorldBox(box)) out.push_back(box);
  }
}

}  // namespace platform
