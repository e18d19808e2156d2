/*
 * Keeps one shared root object, created on demand.
 */
#include "game/home/placement/grid_root.h"

#include "engine/game_object.h"
#include "engine/object.h"

namespace game::Home {

namespace {

// Weak, so if the object is destroyed elsewhere, the next Get makes a new one instead of returning
// a dead one.
engine::WeakRef<engine::GameObject>& Root() {
  static engine::WeakRef<engine::GameObject> root;
  return root;
}

}  // namespace

engine::Transform* GridRoot::Get() {
  if (!Root()) Root() = engine::GameObject::Create("Grid");
  return Root()->transform();
}

void GridRoot::Destroy() {
  if (engine::GameObject* root = Root().Get()) engine::Object::Destroy(root);
  Root() = nullptr;
}

}  // namespace game::Home
