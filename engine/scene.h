// Scenes: named sets of root objects; the world keeps them loaded, one active, plus one that survives scene
// loads.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
 public:
  static constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";

  const std::string& name() const { return m_name; }
  int handle() const { return m_handle; }
  bool isLoaded() const { return m_loaded; }
  int rootCount() const { return static_cast<int>(m_roots.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<Transform*>& roots() const { return m_roots; }

 private:
  friend class World;
  Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

  std::string m_name;
  int m_handle;
  bool m_loaded = true;
  std::vector<Transform*> m_roots;  // in order
};

}  // namespace engine
