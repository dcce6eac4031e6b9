#pragma once
// The area carousel: a row of area cards that follows the finger while it drags and eases to the
// nearest card once it lets go. The centred card grows, the others shrink, its outline is lit and
// its area number goes to GameManager.Area for the area selection's Start.

#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class SwipeHandler : public engine::Behaviour {
 public:
  // Designer-set.
  engine::Ref<engine::SceneObject> scrollbar;  // carries the row's scrollbar, 0 first card, 1 last
  std::vector<engine::Ref<engine::SceneObject>> outlines;  // by area number - 1

  void OnFrame() override;

 private:
  bool InZone(size_t i, float step) const;

  float scroll_pos = 0;    // taken from the scrollbar while the pointer is held: the snap target
  std::vector<float> pos;  // snap position of every card
};

}  // namespace game
