#pragma once
// The UI's icons drawn in code from rounded rectangles, strokes, circles and triangles (smooth at
// every size, no picture files): pause, extra health, sound, music, vibration (each with an "off"
// look: struck through), lock, back, close, settings, play and rotate; a target for the level's
// opponents; a valley, a mountain and a fort for the areas; a book and crossed swords for the
// modes.

#include "app/window/ui_batch.h"
#include "engine/layout.h"

namespace app::window {

// Draws `icon` filling the square of side `size` centred on `centre` (window pixels).
void DrawIcon(UiBatch& batch, engine::Icon icon, engine::Vec2 centre, float size, UiColor color);

}  // namespace app::window
