#include "platform/EnemyCrowd.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/services.h"
#include "platform/MeleeEnemyAI.h"

namespace platform {

EnemyCrowd* EnemyCrowd::Running() {
  engine::Services* services = engine::Services::Running();
  return services ? &services->Get<EnemyCrowd>() : nullptr;
}

int EnemyCrowd::IndexOf(const MeleeEnemyAI& ai) const {
  int i = ai.crowdIndex_;
  if (i >= 0 && static_cast<size_t>(i) < members_.size() && members_[i] == &ai) return i;
  auto it = std::find(members_.begin(), members_.end(), &ai);
  return it == members_.end() ? -1 : static_cast<int>(it - members_.begin());
}

void EnemyCrowd::Join(MeleeEnemyAI& ai, engine::Vec3 at) {
  if (IndexOf(ai) >= 0) return;
  members_.push_back(&ai);
  places_.push_back({at, at, false});
  ai.crowdIndex_ = static_cast<int>(members_.size()) - 1;
  // Room for every answer and list to come while the crowd is this size: questions in play
  // allocate nothing. An answer holds each member at most twice (binned and listed apart).
  near_.reserve(2 * members_.size());
  apart_.reserve(members_.size());
  binValid_ = false;
  AttacksChanged();
}

void EnemyCrowd::Leave(MeleeEnemyAI& ai) {
  int i = IndexOf(ai);
  if (i < 0) return;
  members_.erase(members_.begin() + i);
  places_.erase(places_.begin() + i);
  ai.crowdIndex_ = -1;
  for (size_t j = static_cast<size_t>(i); j < members_.size(); ++j) {
    members_[j]->crowdIndex_ = static_cast<int>(j);
  }
  binValid_ = false;
  AttacksChanged();
}

void EnemyCrowd::Moved(const MeleeEnemyAI& ai, engine::Vec3 at) {
  int i = IndexOf(ai);
  if (i < 0) return;
  Place& p = places_[static_cast<size_t>(i)];
  p.at = at;
  if (!binValid_ || p.apart) return;
  float dx = at.x - p.binned.x, dz = at.z - p.binned.z;
  // Not finite, or far from its bin: listed apart (the comparison is false for NaN).
  if (!(dx * dx + dz * dz <= kSlack * kSlack)) {
    p.apart = true;
    apart_.push_back(static_cast<std::uint32_t>(i));
  }
}

std::int64_t EnemyCrowd::Cell(float v) {
  float c = std::floor(v / kCell);
  // Places far outside the world (or not numbers) share the outermost cells.
  if (!(c > -1e9f)) return -1000000000;
  if (!(c < 1e9f)) return 1000000000;
  return static_cast<std::int64_t>(c);
}

std::uint32_t EnemyCrowd::CellOf(std::int64_t cx, std::int64_t cz) const {
  auto h = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
           static_cast<std::uint64_t>(cz) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::uint32_t>((h >> 32) & (starts_.size() - 2));
}

void EnemyCrowd::Bin() {
  const size_t n = members_.size();
  size_t buckets = 16;
  while (buckets < 2 * n) buckets *= 2;
  starts_.assign(buckets + 1, 0);
  if (askedIn_.size() != buckets) askedIn_.assign(buckets, 0u);
  bucketOf_.resize(n);
  binnedMembers_.resize(n);
  apart_.clear();
  for (size_t i = 0; i < n; ++i) {
    Place& p = places_[i];
    p.binned = p.at;
    p.apart = false;
    bucketOf_[i] = CellOf(Cell(p.at.x), Cell(p.at.z));
    ++starts_[bucketOf_[i] + 1];
  }
  for (size_t b = 1; b <= buckets; ++b) starts_[b] += starts_[b - 1];
  // Filled from the back of each bucket's range so that each bucket lists its members ascending.
  for (size_t i = n; i-- > 0;) {
    binnedMembers_[--starts_[bucketOf_[i] + 1]] = static_cast<std::uint32_t>(i);
  }
  // starts_[b + 1] went down to the start of bucket b: shift back by one bucket.
  for (size_t b = 0; b < buckets; ++b) starts_[b] = starts_[b + 1];
  starts_[buckets] = static_cast<std::uint32_t>(n);
  binValid_ = true;
}

const std::vector<std::uint32_t>& EnemyCrowd::Near(engine::Vec3 at, float radius) {
  std::vector<std::uint32_t>& out = near_;
  out.clear();
  // A small crowd is cheaper asked in full than binned.
  if (members_.size() <= kSmallCrowd) {
    for (size_t i = 0; i < members_.size(); ++i) out.push_back(static_cast<std::uint32_t>(i));
    return out;
  }
  engine::Engine* e = engine::Engine::CurrentOrNull();
  std::uint64_t frame = e ? e->GetClock().Frame() : 0;
  if (!binValid_ || frame != binnedFrame_ || apart_.size() > 8 + members_.size() / 16) {
    Bin();
    binnedFrame_ = frame;
  }
  float reach = radius + kSlack;
  std::int64_t x0 = Cell(at.x - reach), x1 = Cell(at.x + reach);
  std::int64_t z0 = Cell(at.z - reach), z1 = Cell(at.z + reach);
  // A question about a place far off (or a huge radius) asks about everyone.
  if (x1 - x0 > kMaxCellsAcross || z1 - z0 > kMaxCellsAcross) {
    for (size_t i = 0; i < members_.size(); ++i) out.push_back(static_cast<std::uint32_t>(i));
    return out;
  }
  // Those that stand clearly out of reach now are left out as they are met (a crowd packs its
  // cells): the bound is loose, so rounding never drops one the caller would count, and a place
  // that is not a number stays in, as a walk over all would meet it.
  const float limit = (radius * 1.001f + 1e-4f) * (radius * 1.001f + 1e-4f);
  auto take = [&](std::uint32_t i) {
    const engine::Vec3& p = places_[i].at;
    const float dx = at.x - p.x, dz = at.z - p.z;
    if (!(dx * dx + dz * dz > limit)) out.push_back(i);
  };
  // Two cells may share a bucket: each bucket is looked through once, marked with this
  // question's number.
  if (++question_ == 0) {
    std::fill(askedIn_.begin(), askedIn_.end(), 0u);
    question_ = 1;
  }
  for (std::int64_t cx = x0; cx <= x1; ++cx) {
    for (std::int64_t cz = z0; cz <= z1; ++cz) {
      std::uint32_t b = CellOf(cx, cz);
      if (askedIn_[b] == question_) continue;
      askedIn_[b] = question_;
      for (std::uint32_t k = starts_[b]; k < starts_[b + 1]; ++k) take(binnedMembers_[k]);
    }
  }
  for (std::uint32_t i : apart_) take(i);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace platform
