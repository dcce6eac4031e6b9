#pragma once
// The contact pass (step 4 of a frame) and the registry of colliders it works on. The rules of
// contacts are written in physics.h; this is where they are carried out.

#include <cstdint>
#include <vector>

#include "engine/engine_unit.h"
#include "engine/physics.h"

namespace engine {

class Contacts : public EngineUnit<Contacts> {
 public:
  // A collider joins when it is attached and leaves when it is detached; its contacts end with
  // it, without an exit, so a collider made later at the same address inherits none of them.
  void Join(Collider& c) { colliders_.push_back(&c); }
  void Forget(Collider& c);
  // Every collider attached in the world, in the order they joined.
  const std::vector<Collider*>& Colliders() const { return colliders_; }

  // Starts and ends contacts, delivering their moments.
  void Run();

 private:
  // A touching pair; which collider is named first does not matter.
  struct Pair {
    Collider* a;
    Collider* b;
    bool operator==(const Pair& o) const {
      return (a == o.a && b == o.b) || (a == o.b && b == o.a);
    }
  };
  template <class Pred>
  void DropContacts(Pred gone);

  std::vector<Collider*> colliders_;
  std::vector<Pair> contacts_;
  // Scratch of a pass, kept for its memory: the colliders in the world and their world boxes, by
  // the same index.
  std::vector<Collider*> inWorld_;
  std::vector<Bounds> boxes_;
  std::uint64_t pass_ = 0;
};

}  // namespace engine
