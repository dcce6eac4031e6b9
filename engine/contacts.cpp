#include "engine/contacts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace engine {

using Access = Collider::EngineAccess;

namespace {
bool JoinedBefore(const Collider* a, const Collider* b) {
  return Access::Pass(*a).joinOrder < Access::Pass(*b).joinOrder;
}

// Removes `c` from `list`, whose order does not matter.
void RemoveUnordered(std::vector<Collider*>& list, const Collider* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

// A template written out: `std::vector<auto>&` is a g++ extension other compilers refuse.
template <typename Pair>
void SortAndDedupe(std::vector<Pair>& pairs) {
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}
}  // namespace

void Contacts::Join(Collider& c) {
  colliders_.push_back(&c);
  Access::Pass(c).joinOrder = ++joined_;
  // Room for the contacts most colliders ever have, so that a contact begun in play (a blade
  // meeting an enemy for the first time) costs no allocation.
  Access::Pass(c).partners.reserve(kTypicalContacts);
  Refresh(c);
}

void Contacts::Forget(Collider& c) {
  std::erase(colliders_, &c);
  if (Access::Pass(c).listed) {
    Access::Pass(c).listed = false;
    std::erase(listed_, &c);
  }
  // The previous pass's list must not name a collider about to be freed.
  std::erase(previous_, &c);
  DropAll(c);
}

void Contacts::Refresh(Collider& c) {
  bool in = c.InWorld();
  auto& pass = Access::Pass(c);
  if (in == pass.listed) return;
  pass.listed = in;
  pass.listChanged = pass_;
  if (in) {
    listed_.insert(std::upper_bound(listed_.begin(), listed_.end(), &c, JoinedBefore), &c);
  } else {
    std::erase(listed_, &c);
  }
}

bool Contacts::Touching(Collider& a, Collider& b) {
  // The shorter list is searched: a trigger may hold many colliders, each of them few.
  std::vector<Collider*>& pa = Access::Pass(a).partners;
  std::vector<Collider*>& pb = Access::Pass(b).partners;
  if (pa.size() <= pb.size()) return std::find(pa.begin(), pa.end(), &b) != pa.end();
  return std::find(pb.begin(), pb.end(), &a) != pb.end();
}

void Contacts::Begin(Collider& a, Collider& b) {
  Access::Pass(a).partners.push_back(&b);
  Access::Pass(b).partners.push_back(&a);
}

void Contacts::End(Collider& a, Collider& b) {
  RemoveUnordered(Access::Pass(a).partners, &b);
  RemoveUnordered(Access::Pass(b).partners, &a);
}

void Contacts::DropAll(Collider& c) {
  for (Collider* other : Access::Pass(c).partners) {
    RemoveUnordered(Access::Pass(*other).partners, &c);
  }
  Access::Pass(c).partners.clear();
}

void Contacts::TakeSnapshot() {
  // A collider whose object was destroyed leaves the world without a state change.
  std::erase_if(listed_, [this](Collider* c) {
    if (c->InWorld()) return false;
    Access::Pass(*c).listed = false;
    Access::Pass(*c).listChanged = pass_;
    return true;
  });
  inWorld_.assign(listed_.begin(), listed_.end());
  boxes_.resize(inWorld_.size());
  changed_.clear();
  for (size_t i = 0; i < inWorld_.size(); ++i) {
    Collider& c = *inWorld_[i];
    auto& pass = Access::Pass(c);
    bool wasIn = pass.inWorldPass + 1 == pass_;
    pass.inWorldPass = pass_;
    pass.passIndex = static_cast<std::uint32_t>(i);
    const Bounds& box = Access::Box(c);
    bool trigger = c.isTrigger;
    bool rigid = c.Object().HasRigidBody();
    bool changed = !wasIn || pass.changedInPass || pass.listChanged + 1 >= pass_ ||
                   box != pass.box || trigger != pass.trigger || rigid != pass.rigid;
    pass.box = box;
    pass.trigger = trigger;
    pass.rigid = rigid;
    pass.changedInPass = false;
    boxes_[i] = box;
    if (changed) changed_.push_back(static_cast<std::uint32_t>(i));
  }
  // Contacts of colliders that left the world end without an exit. Contacts begin only between
  // colliders in the world, so only those of the last pass's list can have left.
  for (Collider* c : previous_) {
    if (Access::Pass(*c).inWorldPass != pass_) DropAll(*c);
  }
  previous_.assign(inWorld_.begin(), inWorld_.end());
  // The grid serves only the search around changed colliders (a moment that moves a box bins
  // again): a pass where nothing changed needs none.
  if (!changed_.empty()) Bin();
}

bool Contacts::IsLong(std::uint32_t i) const {
  const Bounds& b = boxes_[i];
  return b.max.x - b.min.x > cell_ || b.max.z - b.min.z > cell_;
}

std::int64_t Contacts::CellOf(float v) const {
  float c = std::floor(v / cell_);
  // Boxes far outside the world (or not numbers) share the outermost cells.
  if (!(c > -1e9f)) return -1000000000;
  if (!(c < 1e9f)) return 1000000000;
  return static_cast<std::int64_t>(c);
}

std::uint32_t Contacts::BucketOf(std::int64_t cx, std::int64_t cz) const {
  auto h = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
           static_cast<std::uint64_t>(cz) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::uint32_t>((h >> 32) & (starts_.size() - 2));
}

void Contacts::Bin() {
  const size_t n = inWorld_.size();
  // Cells twice as wide as a middling box: most boxes (characters, props) fit one, so a box
  // overlapping another starts in one of the 3 x 3 cells around the other's low corner. Boxes
  // wider than a cell (ground, walls, zones: few) are kept apart and tested on their own.
  widths_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    widths_[i] = std::max(boxes_[i].max.x - boxes_[i].min.x, boxes_[i].max.z - boxes_[i].min.z);
  }
  float middling = 0.0f;
  if (n > 0) {
    std::nth_element(widths_.begin(), widths_.begin() + static_cast<std::ptrdiff_t>(n / 2),
                     widths_.end());
    middling = widths_[n / 2];
  }
  // Not a number, or huge, falls back to a cell that keeps every box apart or in one cell.
  cell_ = std::clamp(2.0f * middling, kMinCell, kMaxCell);
  if (!(cell_ == cell_)) cell_ = kMaxCell;
  long_.clear();
  for (size_t i = 0; i < n; ++i) {
    if (IsLong(static_cast<std::uint32_t>(i))) long_.push_back(static_cast<std::uint32_t>(i));
  }
  size_t buckets = 16;
  while (buckets < 2 * n) buckets *= 2;
  starts_.assign(buckets + 1, 0);
  bucketOf_.resize(n);
  binned_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (IsLong(static_cast<std::uint32_t>(i))) continue;
    bucketOf_[i] = BucketOf(CellOf(boxes_[i].min.x), CellOf(boxes_[i].min.z));
    ++starts_[bucketOf_[i] + 1];
  }
  for (size_t b = 1; b <= buckets; ++b) starts_[b] += starts_[b - 1];
  for (size_t i = n; i-- > 0;) {
    if (IsLong(static_cast<std::uint32_t>(i))) continue;
    binned_[--starts_[bucketOf_[i] + 1]] = static_cast<std::uint32_t>(i);
  }
  // Each starts_[b + 1] went down to the start of bucket b: shift back by one bucket.
  for (size_t b = 0; b < buckets; ++b) starts_[b] = starts_[b + 1];
  starts_[buckets] = static_cast<std::uint32_t>(n - long_.size());
}

void Contacts::PairsAround(const std::vector<std::uint32_t>& changed, const Pair* after,
                           std::vector<Pair>& out) {
  auto add = [&out, after](std::uint32_t a, std::uint32_t b) {
    Pair p{std::min(a, b), std::max(a, b)};
    if (!after || *after < p) out.push_back(p);
  };
  const auto n = static_cast<std::uint32_t>(inWorld_.size());
  for (std::uint32_t d : changed) {
    const Bounds& box = boxes_[d];
    if (IsLong(d)) {
      for (std::uint32_t j = 0; j < n; ++j) {
        if (j != d && box.Overlaps(boxes_[j])) add(d, j);
      }
      continue;
    }
    // A short box overlapping this one has its low corner at most one cell before this one's.
    // (A little more than a cell, so that rounding can only widen the search.)
    const float back = cell_ * 1.001f + 1e-4f;
    const std::int64_t x0 = CellOf(box.min.x - back), x1 = CellOf(box.max.x);
    const std::int64_t z0 = CellOf(box.min.z - back), z1 = CellOf(box.max.z);
    visited_.clear();
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
      for (std::int64_t cz = z0; cz <= z1; ++cz) {
        std::uint32_t b = BucketOf(cx, cz);
        // Two cells may share a bucket: each bucket is looked through once.
        if (std::find(visited_.begin(), visited_.end(), b) != visited_.end()) continue;
        visited_.push_back(b);
        for (std::uint32_t k = starts_[b]; k < starts_[b + 1]; ++k) {
          std::uint32_t j = binned_[k];
          if (j != d && box.Overlaps(boxes_[j])) add(d, j);
        }
      }
    }
    for (std::uint32_t j : long_) {
      if (j != d && box.Overlaps(boxes_[j])) add(d, j);
    }
  }
}

bool Contacts::AfterMoment(const Pair& at, size_t next) {
  changed_.clear();
  for (size_t i = 0; i < inWorld_.size(); ++i) {
    Collider& c = *inWorld_[i];
    if (!c.InWorld()) continue;
    auto& pass = Access::Pass(c);
    if (c.isTrigger != pass.trigger || c.Object().HasRigidBody() != pass.rigid) {
      pass.changedInPass = true;
    }
    const Bounds& box = Access::Box(c);
    if (box == boxes_[i]) continue;
    boxes_[i] = box;
    pass.changedInPass = true;
    changed_.push_back(static_cast<std::uint32_t>(i));
  }
  if (changed_.empty()) return false;
  Bin();
  spare_.assign(pairs_.begin() + static_cast<std::ptrdiff_t>(next), pairs_.end());
  PairsAround(changed_, &at, spare_);
  SortAndDedupe(spare_);
  pairs_.swap(spare_);
  return true;
}

void Contacts::Run() {
  ++pass_;
  TakeSnapshot();
  pairs_.clear();
  PairsAround(changed_, nullptr, pairs_);
  // Pairs in contact now may end, wherever their boxes are.
  for (size_t i = 0; i < inWorld_.size(); ++i) {
    for (Collider* other : Access::Pass(*inWorld_[i]).partners) {
      std::uint32_t j = Access::Pass(*other).passIndex;
      if (Access::Pass(*other).inWorldPass == pass_ && j > i) {
        pairs_.push_back({static_cast<std::uint32_t>(i), j});
      }
    }
  }
  SortAndDedupe(pairs_);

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

  // Index loop: after a moment that moved a box, the pairs still to come are found anew.
  for (size_t k = 0; k < pairs_.size(); ++k) {
    const Pair pair = pairs_[k];
    Collider* a = inWorld_[pair.first];
    Collider* b = inWorld_[pair.second];
    // A contact moment may have removed colliders from the world: a pair is taken up only while
    // both its colliders are still in it.
    if (!a->InWorld() || !b->InWorld()) continue;
    if (&a->Object() == &b->Object()) continue;
    bool trigger = a->isTrigger || b->isTrigger;
    if (!trigger && !a->Object().HasRigidBody() && !b->Object().HasRigidBody()) continue;
    bool touching = boxes_[pair.first].Overlaps(boxes_[pair.second]);
    bool had = Touching(*a, *b);
    if (touching && !had) {
      Begin(*a, *b);
      int kind = trigger ? 0 : 2;
      deliver(*a, *b, kind);
      if (a->InWorld() && b->InWorld()) deliver(*b, *a, kind);
    } else if (!touching && had) {
      End(*a, *b);
      if (!trigger) continue;  // solid contacts end without a moment
      deliver(*a, *b, 1);
      if (a->InWorld() && b->InWorld()) deliver(*b, *a, 1);
    } else {
      continue;
    }
    if (AfterMoment(pair, k + 1)) k = static_cast<size_t>(-1);  // pairs_ starts anew
  }
}

}  // namespace engine
