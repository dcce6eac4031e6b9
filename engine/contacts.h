#pragma once
// The contact pass (step 4 of a frame) and the registry of colliders it works on. The rules of
// contacts are written in physics.h; this is where they are carried out.
//
// Order. Moments go out exactly as a walk over every pair (i, j), i < j, of the colliders in the
// world in the order they joined would send them. A moment may move, hide or destroy anything:
// after one, the boxes are worked out again and the pairs still to come see the world as the
// moment left it.
//
// Cost. Only pairs that can give a moment are taken up: those whose boxes overlap now and those
// in contact now. The pass keeps, on each collider, its contacts and the box and kind it had at the
// last pass; a pair of colliders neither of which changed since then (box, trigger, rigid body,
// entering or leaving the world) stands as the last pass left it, so the overlaps are looked for
// only around colliders that changed: in a grid on the ground (x and z) whose cells are twice as
// wide as a middling box, binned anew each pass in linear time; the few boxes wider than a cell
// (ground, walls, zones) are kept apart and tested against those.
// A frame costs about n in the colliders in the world plus (changed colliders x their neighbours)
// plus the contacts that exist; hidden colliders cost nothing.

#include <cstdint>
#include <vector>

#include "engine/engine_unit.h"
#include "engine/physics.h"

namespace engine {

class Contacts : public EngineUnit<Contacts> {
 public:
  // The grid's cells are twice a middling box's width across the ground, within these (metres).
  static constexpr float kMinCell = 0.5f;
  static constexpr float kMaxCell = 64.0f;
  // Contacts a collider has room for from the start.
  static constexpr size_t kTypicalContacts = 8;

  // A collider joins when it is attached and leaves when it is detached; its contacts end with
  // it, without an exit, so a collider made later at the same address inherits none of them.
  void Join(Collider& c);
  void Forget(Collider& c);
  // A collider's state changed: it enters or leaves the list of colliders in the world.
  void Refresh(Collider& c);
  // Every collider attached in the world, in the order they joined.
  const std::vector<Collider*>& Colliders() const { return colliders_; }
  // The colliders in the world now, in the order they joined.
  const std::vector<Collider*>& InWorld() const { return listed_; }

  // Starts and ends contacts, delivering their moments.
  void Run();

 private:
  // A pair by the colliders' places in this pass's list, first < second.
  struct Pair {
    std::uint32_t first, second;
    bool operator<(const Pair& o) const {
      return first != o.first ? first < o.first : second < o.second;
    }
    bool operator==(const Pair& o) const = default;
  };
  static bool Touching(Collider& a, Collider& b);
  static void Begin(Collider& a, Collider& b);
  static void End(Collider& a, Collider& b);
  static void DropAll(Collider& c);

  // Takes this pass's colliders and boxes, and lists those that changed since the last pass.
  void TakeSnapshot();
  // Bins the short boxes into a grid on the ground by their low corners; the long ones apart.
  void Bin();
  bool IsLong(std::uint32_t i) const;
  std::int64_t CellOf(float v) const;
  std::uint32_t BucketOf(std::int64_t cx, std::int64_t cz) const;
  // Adds to `out` every pair of `changed` with a box overlapping its box, after `after` if given.
  void PairsAround(const std::vector<std::uint32_t>& changed, const Pair* after,
                   std::vector<Pair>& out);
  // After a moment: boxes worked out again; the pairs still to come found anew around those that
  // moved. Returns whether any box moved.
  bool AfterMoment(const Pair& at, size_t next);

  std::vector<Collider*> colliders_;
  std::vector<Collider*> listed_;
  std::uint64_t joined_ = 0;
  std::uint64_t pass_ = 0;
  // Scratch of a pass, kept for its memory. By place in this pass's list: the colliders, their
  // boxes. The previous pass's list (whose contacts may have to end). The order along the axis and
  // the low ends in that order; the long boxes; the colliders that changed; the pairs to take up.
  std::vector<Collider*> inWorld_;
  std::vector<Collider*> previous_;
  std::vector<Bounds> boxes_;
  // The grid: bucket b holds the boxes binned_[starts_[b]] .. binned_[starts_[b + 1] - 1].
  float cell_ = 1.0f;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> binned_;
  std::vector<std::uint32_t> bucketOf_;
  std::vector<std::uint32_t> visited_;
  std::vector<std::uint32_t> long_;
  std::vector<float> widths_;
  std::vector<std::uint32_t> changed_;
  std::vector<Pair> pairs_;
  std::vector<Pair> spare_;
};

}  // namespace engine
