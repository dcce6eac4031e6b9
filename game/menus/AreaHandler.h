#pragma once
// The marker on an area card: which area the card stands for. The area carousel reads it to know
// which area is centred.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class AreaHandler : public engine::Behaviour {
 public:
  int num = 0;  // the card's area number, 1-based (designer-set)

  std::shared_ptr<engine::Component> Clone() const override;
};

}  // namespace game
