/*
 * Gives each object a liveness record that can outlive it, and passes destruction, cloning and
 * scene moves on to the world the object belongs to. A component reaches that world through its
 * game object.
 */
#include "engine/object.h"

#include <stdexcept>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {
namespace {

int NextInstanceId() {
  static int next = 0;
  // Ids count up from 1, with objects and components sharing one counter.
  return ++next;
}

World& WorldOf(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) return go->world();
  if (auto* component = dynamic_cast<Component*>(object)) return component->gameObject()->world();
  throw std::logic_error("engine::Object: not an object of the world");
}

}  // namespace

Object::Object() : m_alive(new detail::Liveness{this, 1, NextInstanceId()}) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  // Weak references may still hold the record, so it is marked empty before the object gives up
  // its own hold, the 1 set in the constructor. The last holder frees it.
  m_alive->object = nullptr;
  detail::Liveness::Release(m_alive);
}

void Object::Destroy(Object* object) {
  if (object) WorldOf(object).Destroy(object);
}

void Object::DestroyImmediate(Object* object) {
  if (object) WorldOf(object).DestroyImmediate(object);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
  if (!original) throw std::invalid_argument("Object::Instantiate: no original");
  return original->world().Clone(*original, parent, instantiateInWorldSpace);
}

void Object::DontDestroyOnLoad(Object* target) {
  if (!target) return;
  auto* go = dynamic_cast<GameObject*>(target);
  if (auto* component = dynamic_cast<Component*>(target); !go && component) go = component->gameObject();
  if (!go) return;
  go->world().DontDestroyOnLoad(go);
}

}  // namespace engine
