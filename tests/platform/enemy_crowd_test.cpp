// The crowd's answer to "who stands near here": every member within the radius (and perhaps some
// further), ascending and each once, however the members moved since they were binned, so that a
// sum over the answer equals the sum over the whole list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/EnemyCrowd.h"
#include "platform/MeleeEnemyAI.h"

namespace platform {
namespace {

TEST(EnemyCrowd, NearHoldsEveryMemberWithinTheRadiusInListOrder) {
  constexpr int kMembers = 200;
  EnemyCrowd crowd;
  std::vector<std::unique_ptr<MeleeEnemyAI>> ais;
  std::vector<engine::Vec3> at;
  std::uint32_t seed = 7;
  auto next = [&seed](float range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
  };
  for (int i = 0; i < kMembers; ++i) {
    ais.push_back(std::make_unique<MeleeEnemyAI>());
    at.push_back({next(40.0f), 0.0f, next(40.0f)});
    crowd.Join(*ais.back(), at.back());
  }
  for (int round = 0; round < 40; ++round) {
    // Most step a little, a few leap (past the slack), one leaves and comes back at the end.
    for (int i = 0; i < kMembers; ++i) {
      float step = i % 17 == round % 17 ? 6.0f : 0.3f;
      at[i] += engine::Vec3(next(2 * step) - step, 0.0f, next(2 * step) - step);
      crowd.Moved(*ais[i], at[i]);
    }
    MeleeEnemyAI& leaver = *ais[static_cast<size_t>(round * 7 % kMembers)];
    crowd.Leave(leaver);
    crowd.Join(leaver, at[static_cast<size_t>(round * 7 % kMembers)]);
    for (int q = 0; q < 20; ++q) {
      engine::Vec3 p{next(40.0f), 0.0f, next(40.0f)};
      const float radius = 1.5f;
      const std::vector<std::uint32_t>& near = crowd.Near(p, radius);
      ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
      ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
      const auto& members = crowd.Members();
      for (size_t k = 0; k < members.size(); ++k) {
        const MeleeEnemyAI* m = members[k];
        size_t who = 0;
        while (ais[who].get() != m) ++who;
        float d = std::hypot(at[who].x - p.x, at[who].z - p.z);
        if (d < radius) {
          ASSERT_TRUE(std::binary_search(near.begin(), near.end(), static_cast<std::uint32_t>(k)))
              << "round " << round << ": member " << k << " at " << d << " m was left out";
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
