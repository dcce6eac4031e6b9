#include "game/effects/ForestMaker.h"

#include <algorithm>

#include "engine/engine.h"

namespace game {

void ForestMaker::OnStart() {
  if (!m_treePrefab) return;
  // Scene data could give any count; keep the grid and the scale arithmetic in range.
  int amount = std::clamp(m_amount, -1000, 1000);
  float a = static_cast<float>(amount);
  if (engine::SceneObject* ground = m_ground.get()) {
    ground->SetLocalScale(engine::Vec3(10.0f * a, 1.0f, 5.0f * a * 1.866f));
  }

  int h = amount / 2;
  for (int i = -h; i <= h; ++i) {
    for (int j = -h; j <= h; ++j) {
      if (engine::Random::Range(0.0f, 1.0f) > 0.5f) continue;
      engine::SceneObject& tree = engine::Objects::Instantiate(*m_treePrefab);
      // Odd rows (negative ones too) are shifted by one radius.
      int o = j % 2 != 0 ? 1 : 0;
      float x = static_cast<float>(2 * i + o) * m_radiusDistance;
      float z = static_cast<float>(j) * 1.866f * m_radiusDistance;
      tree.SetPosition(engine::Vec3(x, 0.0f, z));
      float s = engine::Random::Range(1.0f, 1.5f);
      tree.SetLocalScale(engine::Vec3(s, s, s));
      float ax = engine::Random::Range(-10.0f, 10.0f);
      float ay = engine::Random::Range(-180.0f, 180.0f);
      float az = engine::Random::Range(-10.0f, 10.0f);
      // About its own axes, on top of the template's rotation.
      tree.SetLocalRotation(tree.LocalRotation() * engine::EulerToQuat(engine::Vec3(ax, ay, az)));
    }
  }
}

}  // namespace game
