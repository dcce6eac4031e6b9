#pragma once
// The live enemies of one engine, for what they look up about each other every frame: the list
// in the order they became active (what MeleeEnemyAI::Live() gives), each one's place in it, a
// grid of where they stand for keeping apart, and how many attack a target. Owned by the engine
// (engine/services.h), so it is born and dies with the engine.
//
// Keeping apart, in linear time: at the first question of a frame the enemies' places are binned
// into a grid of kCell-metre cells (a counting sort, no allocation once warm). An enemy that then
// moves more than kSlack from where it was binned is also listed apart until the next frame (or
// until so many are apart that binning all again is cheaper: a crowd put back in place at once). A
// question "who stands within r of p" is answered with every enemy binned within r + kSlack of p
// and every one listed apart, in list order and each once: a superset of the answer, in the
// order a walk over the whole list would meet them, so sums over it come out exactly the same.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace platform {

class MeleeEnemyAI;

class EnemyCrowd {
 public:
  static constexpr float kCell = 1.0f;
  static constexpr float kSlack = 0.25f;
  // Up to this many members, Near() answers with everyone: the grid would cost more.
  static constexpr size_t kSmallCrowd = 24;
  // A question spanning more cells than this across is answered with everyone.
  static constexpr std::int64_t kMaxCellsAcross = 8;

  // The crowd of the running engine; null when none runs.
  static EnemyCrowd* Running();

  const std::vector<MeleeEnemyAI*>& Members() const { return members_; }
  // Joins at the end (a member already in stays where it is), or leaves, keeping the order.
  void Join(MeleeEnemyAI& ai, engine::Vec3 at);
  void Leave(MeleeEnemyAI& ai);
  // A member's place in Members(); -1 for one that is not in.
  int IndexOf(const MeleeEnemyAI& ai) const;
  // A member stands at `at` now.
  void Moved(const MeleeEnemyAI& ai, engine::Vec3 at);
  // Indices into Members() of every member that may stand within `radius` of `at` on the ground
  // (and a little further, or somewhere not a number), ascending, each once.
  // The list is the crowd's own, good until the next question.
  const std::vector<std::uint32_t>& Near(engine::Vec3 at, float radius);

  // Something that counts towards AttackersOf may have changed (a state, a fall).
  void AttacksChanged() { ++attackEpoch_; }
  // How many members are attacking `target`, counted by `count` (a walk over the members) only
  // when something may have changed since the last count for that target.
  template <class Count>
  int Attackers(const void* target, Count count) {
    if (attackTarget_ != target || attackAt_ != attackEpoch_) {
      attackTarget_ = target;
      attackAt_ = attackEpoch_;
      attackers_ = count();
    }
    return attackers_;
  }

 private:
  struct Place {
    engine::Vec3 at{0.0f};      // where it stands now
    engine::Vec3 binned{0.0f};  // where it stood when last binned
    bool apart = false;         // moved too far from there: listed apart
  };
  void Bin();
  std::uint32_t CellOf(std::int64_t cx, std::int64_t cz) const;
  static std::int64_t Cell(float v);

  std::vector<MeleeEnemyAI*> members_;
  std::vector<Place> places_;  // by member index
  // The grid: bucket b holds members starts_[b] .. starts_[b + 1] of binnedMembers_.
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> binnedMembers_;
  std::vector<std::uint32_t> bucketOf_;
  std::vector<std::uint32_t> apart_;
  std::vector<std::uint32_t> near_;  // the answer to the last question
  // By bucket: the last question that looked through it.
  std::vector<std::uint32_t> askedIn_;
  std::uint32_t question_ = 0;
  std::uint64_t binnedFrame_ = 0;
  bool binValid_ = false;
  std::uint64_t attackEpoch_ = 1;
  std::uint64_t attackAt_ = 0;
  const void* attackTarget_ = nullptr;
  int attackers_ = 0;
};

}  // namespace platform
