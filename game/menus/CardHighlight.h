#pragma once
// A row of cards of which one is highlighted: tapping a card shows its highlight and hides the
// others'. Display only (the sword screen's cards: nothing is stored or sent).

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class CardHighlight : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> highlights;  // designer-set, one per card

  void Publish(engine::Operations& ops) override;
  // Card `num`, 1-based; a number outside the row is ignored.
  void Select(int num);

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
