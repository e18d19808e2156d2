/*
 * Lists the game objects behind a scene's root transforms, in root order, as a new vector.
 */
#include "engine/scene.h"

#include "engine/transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(m_roots.size());
  for (Transform* root : m_roots) roots.push_back(root->gameObject());
  return roots;
}

}  // namespace engine
