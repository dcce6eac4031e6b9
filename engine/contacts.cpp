#include "engine/contacts.h"

#include <algorithm>
#include <memory>

#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace engine {

using Access = Collider::EngineAccess;

// Removes the contacts for which `gone` holds, keeping each collider's count of contacts.
template <class Pred>
void Contacts::DropContacts(Pred gone) {
  std::erase_if(contacts_, [&gone](const Pair& k) {
    if (!gone(k)) return false;
    Access::CountContact(*k.a, -1);
    Access::CountContact(*k.b, -1);
    return true;
  });
}

void Contacts::Forget(Collider& c) {
  std::erase(colliders_, &c);
  if (Access::ContactCount(c) > 0) {
    DropContacts([&c](const Pair& k) { return k.a == &c || k.b == &c; });
  }
}

void Contacts::Run() {
  ++pass_;
  inWorld_.clear();
  for (Collider* c : colliders_) {
    if (c->InWorld()) {
      Access::MarkInWorld(*c, pass_);
      inWorld_.push_back(c);
    }
  }
  // Contacts of colliders that left the world end without an exit.
  DropContacts([this](const Pair& k) {
    return !Access::InWorldAt(*k.a, pass_) || !Access::InWorldAt(*k.b, pass_);
  });

  // Every box is worked out once, and again for every collider after a contact moment ran: a
  // moment may move, hide or destroy anything, and the pairs after it see the world as it left it.
  auto refreshBoxes = [this] {
    boxes_.resize(inWorld_.size());
    for (size_t i = 0; i < inWorld_.size(); ++i) {
      if (inWorld_[i]->InWorld()) boxes_[i] = Access::Box(*inWorld_[i]);
    }
  };
  refreshBoxes();
  bool momentRan = false;

  auto deliver = [](Collider& self, Collider& other, int kind) {
    SceneObject& o = self.Object();
    for (size_t i = 0; i < o.Components().size(); ++i) {
      std::shared_ptr<Component> keep = o.Components()[i];
      auto* b = keep->AsBehaviour();
      if (!b || !b->IsActiveAndEnabled()) continue;
      if (kind == 0) b->OnVolumeEnter(other);
      if (kind == 1) b->OnVolumeExit(other);
      if (kind == 2) b->OnCollision(other);
    }
  };

  for (size_t i = 0; i < inWorld_.size(); ++i) {
    for (size_t j = i + 1; j < inWorld_.size(); ++j) {
      Collider* a = inWorld_[i];
      Collider* b = inWorld_[j];
      if (momentRan) {
        // A contact moment may have removed colliders from the world: a pair is taken up only
        // while both its colliders are still in it.
        if (!a->InWorld()) break;
        if (!b->InWorld()) continue;
      }
      if (&a->Object() == &b->Object()) continue;
      // Moments go out in the order the colliders joined the world, the same on every run.
      bool trigger = a->isTrigger || b->isTrigger;
      if (!trigger && !a->Object().HasRigidBody() && !b->Object().HasRigidBody()) continue;
      bool touching = boxes_[i].Overlaps(boxes_[j]);
      Pair key{a, b};
      // Most colliders touch nothing: the list is searched only for two that touch something.
      auto it = Access::ContactCount(*a) > 0 && Access::ContactCount(*b) > 0
                    ? std::find(contacts_.begin(), contacts_.end(), key)
                    : contacts_.end();
      bool had = it != contacts_.end();
      if (touching && !had) {
        contacts_.push_back(key);
        Access::CountContact(*a, +1);
        Access::CountContact(*b, +1);
        int kind = trigger ? 0 : 2;
        deliver(*a, *b, kind);
        if (a->InWorld() && b->InWorld()) deliver(*b, *a, kind);
      } else if (!touching && had) {
        contacts_.erase(it);
        Access::CountContact(*a, -1);
        Access::CountContact(*b, -1);
        if (!trigger) continue;  // solid contacts end without a moment
        deliver(*a, *b, 1);
        if (a->InWorld() && b->InWorld()) deliver(*b, *a, 1);
      } else {
        continue;
      }
      momentRan = true;
      refreshBoxes();
      if (!a->InWorld()) break;
    }
  }
}

}  // namespace engine
