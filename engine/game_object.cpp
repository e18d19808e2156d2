/*
 * Finds objects by name, path or tag in the current world, and passes creation, activation and
 * attaching components on to World. The lookups return only objects active in the hierarchy, and
 * find nothing when there is no current world.
 */
#include "engine/game_object.h"

#include "engine/scene.h"
#include "engine/world.h"

namespace engine {
namespace {

// "a/b" below a root named by the first segment; a leading "/" changes nothing.
GameObject* FindByPath(World& world, std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  // "menu/panel/title" splits into root "menu" and rest "panel/title"; "/menu" leaves the rest
  // empty, which means the root itself.
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto& scene : world.scenes()) {
    for (Transform* root : scene->roots()) {
      if (root->gameObject()->name() != rootName) continue;
      Transform* found = rest.empty() ? root : root->Find(rest);
      // A missing or inactive match does not end the search: another root of the same name, in
      // this scene or a later one, may still hold the path.
      if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
  }
  return nullptr;
}

}  // namespace

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

GameObject::~GameObject() {
  // The components reach their object through the transform, so it goes after them; they go in order.
  if (m_components.empty()) return;
  // The local owns the transform until the destructor returns, so it outlives the components that
  // clear() destroys.
  std::unique_ptr<Component> transform = std::move(m_components.front());
  m_components.clear();
}

void GameObject::setName(std::string name) {
  m_name = std::move(name);
  // A child found by name may be another now.
  if (Transform* parent = m_transform ? m_transform->m_parent : nullptr) parent->ChildrenChanged();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Require().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* world = World::Current();
  if (!world) return nullptr;
  // Any slash selects the path lookup, so an object whose own name contains one is not found by
  // that name.
  if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(*world, nameOrPath);
  GameObject* found = nullptr;
  world->VisitHierarchy([&](GameObject& object) {
    if (object.activeInHierarchy() && object.name() == nameOrPath) found = &object;
    // False once a match is held ends the walk, so the first match in hierarchy order wins.
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  World* world = World::Current();
  GameObject* found = nullptr;
  if (world) {
    world->VisitHierarchy([&](GameObject& object) {
      if (object.activeInHierarchy() && object.CompareTag(tag)) found = &object;
      return found == nullptr;
    });
  }
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  if (World* world = World::Current()) {
    world->VisitHierarchy([&](GameObject& object) {
      if (object.activeInHierarchy() && object.CompareTag(tag)) found.push_back(&object);
      // Goes on after a match, to gather them all.
      return true;
    });
  }
  return found;
}

void GameObject::SetActive(bool active) { m_world->SetActive(*this, active); }

// Reads the scene from the root at each call, so a child needs no update of its own when its root
// changes.
Scene* GameObject::scene() const { return m_transform->root()->gameObject()->m_scene; }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  return m_world->Attach(*this, std::move(component));
}

}  // namespace engine
