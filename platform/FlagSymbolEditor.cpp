/*
 * Copies the component, flag list included, through the engine's CloneAs helper.
 */
#include "platform/FlagSymbolEditor.h"

namespace platform {

std::shared_ptr<engine::Component> FlagSymbolEditor::Clone() const {
  return engine::CloneAs(*this);
}

}  // namespace platform
