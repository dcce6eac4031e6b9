/*
 * Publishes Select, which sets the whole row's highlights in one pass and stores no selection.
 */
#include "game/menus/CardHighlight.h"

#include "engine/scene_object.h"

namespace game {

void CardHighlight::Publish(engine::Operations& ops) { ops.Add("Select", &CardHighlight::Select); }

void CardHighlight::Select(int num) {
  // Returning before the loop keeps the current highlight.
  if (num < 1 || num > static_cast<int>(highlights.size())) return;
  for (size_t i = 0; i < highlights.size(); ++i) {
    // Card 2 shows index 1; empty references are skipped.
    if (highlights[i]) highlights[i]->SetShown(static_cast<int>(i) == num - 1);
  }
}

}  // namespace game
