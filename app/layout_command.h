#pragma once
// `swordplay layout [SCENE]`: every UI object's resolved rectangle, one JSON line each.

#include <ostream>
#include <string>

namespace app {

// Builds SCENE (a name or a build index; empty: every scene of the build list, in build order)
// on a fresh installation of a player who has reached level 2, runs its first frame, and prints one
// line per UI object in drawing order: {"scene", "name", "x", "y", "w", "h", "button", "blocks",
// "active", ...} with the rectangle in reference pixels of the 1280 x 720 canvas, origin at the
// bottom left. Exit status 0, or 2 for a scene the build list does not hold.
int RunLayout(const std::string& scene, std::ostream& out, std::ostream& errors);

}  // namespace app
