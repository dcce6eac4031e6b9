#pragma once
// `swordplay layout [SCENE]`: every UI object's resolved rectangle, one JSON line each.

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace app {

// A window shape "WxH" (e.g. "1560x720"): its width and height, or nullopt with `why` filled.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text, std::string& why);

// Builds SCENE (a name or a build index; empty: every scene of the build list, in build order)
// on a fresh installation of a player who has reached level 2, runs its first frame on the
// reference canvas of a `width` x `height` window (engine::LayoutSpace: 720 high, as wide as the
// window's aspect), and prints one line per UI object in drawing order: {"scene", "name", "x",
// "y", "w", "h", "button", "blocks", "active", ...} with the rectangle in reference pixels of that
// canvas, origin at the bottom left; "screen" gives the canvas's width, "portrait" is true for a
// window narrower than 4:3 (the game shows the turn-your-device screen there; the rectangles are
// those of the 4:3 canvas). Buttons carry "pressable"; captions and texts their "captionSize".
// Exit status 0, or 2 for a scene the build list does not hold.
int RunLayout(const std::string& scene, std::ostream& out, std::ostream& errors, int width = 1280,
              int height = 720);

}  // namespace app
