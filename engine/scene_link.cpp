#include "engine/scene_link.h"

#include <utility>

#include "engine/engine.h"

namespace engine {

Listener SceneLink(std::string sceneName) {
  return Listener::Function([name = std::move(sceneName)] { Engine::Current().LoadScene(name); });
}

}  // namespace engine
