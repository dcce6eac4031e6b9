#pragma once
// Stand-in for the flag-customisation package's symbol editor: the component that keeps the list
// of flag objects it edits. Only the list is modelled; its customisation screen is not.

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace platform {

class FlagSymbolEditor : public engine::Component {
 public:
  // The flags the editor customises, in its own order; the first is the one being edited.
  std::vector<engine::Ref<engine::SceneObject>> flags;

  const std::vector<engine::Ref<engine::SceneObject>>& Flags() const { return flags; }
  std::shared_ptr<engine::Component> Clone() const override;
};

}  // namespace platform
