// Objects: a name, tag, layer and active flag, a transform (parent and ordered children), and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  static constexpr const char* kUntagged = "Untagged";

  // A new active object at the root of the active scene of the current loop's world, or, with a parent,
  // its last child (with an identity local pose).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  // The first active object with this name, or with this path from a root ("/root/child", "root/child").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Every T on the objects of the loaded scenes, in hierarchy order; inactive objects only when asked.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  const std::string& name() const { return m_name; }
  void setName(std::string name);
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void setLayer(int layer) { m_layer = layer; }

  bool activeSelf() const { return m_activeSelf; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  // Destroy was called on it or an ancestor.
  bool destroyPending() const { return m_destroyPending; }

  Transform* transform() const { return m_transform; }
  Scene* scene() const;
  World& world() const { return *m_world; }

  // Adds a component constructed from the arguments; Awake and OnEnable run at once when the object is
  // active in the hierarchy.
  template <std::derived_from<Component> T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    return static_cast<T*>(Attach(std::unique_ptr<T>(NewInStorage<T>(std::forward<Args>(args)...))));
  }
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& component : m_components) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
  }
  // This object first, then its descendants depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : m_transform->children()) {
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* at = m_transform; at; at = at->parent()) {
      if (T* found = at->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class World;

  GameObject(World& world, std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : m_transform->children())
      child->gameObject()->CollectInChildren(found, includeInactive);
  }

  World* m_world;
  std::string m_name;
  std::string m_tag = kUntagged;
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_destroyPending = false;
  Scene* m_scene = nullptr;  // set on root objects; children answer their root's
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;  // the transform first
  std::size_t m_slot = 0;                                // index in the world's object list
};

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  if (World* world = World::Current()) {
    world->VisitHierarchy([&](GameObject& object) {
      if (includeInactive || object.activeInHierarchy()) {
        for (T* match : object.GetComponents<T>()) found.push_back(match);
      }
      return true;
    });
  }
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject()->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject()->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject()->GetComponentInParent<T>();
}

template <std::derived_from<Component> T>
T* Object::Instantiate(const T* original, Transform* parent) {
  if (!original) return nullptr;
  const GameObject* source = original->gameObject();
  GameObject* clone = Instantiate(source, parent);
  // Components of a clone stand in the same order as the original's.
  const auto& components = source->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == original) return static_cast<T*>(clone->components()[i].get());
  }
  return nullptr;
}

}  // namespace engine
