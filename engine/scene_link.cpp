#include "engine/scene_link.h"

#include <cassert>
#include <utility>

#include "engine/scenes.h"

namespace engine {

Listener SceneLink(std::string sceneName) {
  return Listener::Function([name = std::move(sceneName)] {
    SceneManager* scenes = SceneManager::Running();
    assert(scenes && "no engine");
    scenes->LoadScene(name);
  });
}

}  // namespace engine
