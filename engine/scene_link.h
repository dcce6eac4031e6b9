#pragma once
// A scene link: a click listener that loads a scene by name at once (the synchronous load, which
// happens at the end of the frame). Buttons that only lead to another screen use it instead of a
// behaviour of their own.

#include <string>

#include "engine/ui.h"

namespace engine {

// A name missing from the build list loads nothing; the engine reports it once per click.
Listener SceneLink(std::string sceneName);

}  // namespace engine
