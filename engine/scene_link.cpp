/*
 * Builds a listener that keeps its own name and looks up the manager when called.
 */
#include "engine/scene_link.h"

#include <utility>

#include "engine/scenes.h"

namespace engine {

Listener SceneLink(std::string sceneName) {
  return Listener::Function(
      [name = std::move(sceneName)] { SceneManager::Current().LoadScene(name); });
}

}  // namespace engine
