// Operations over the scene graph: searches by name, name fragment and tag, ancestry, the top parent,
// component searches restricted to an object's parents or to its children, switching renderers and
// colliders, fitting a box collider between two points, a sibling bone object and a forced render queue.
// Where a form takes a component, the component's object stands for it. The searches that take an object
// require one.
#pragma once

#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/value_types.h"

namespace Quillon {

class SceneUtils {
 public:
  // The first object, depth first in pre-order from parentObject itself, of exactly that name; inactive
  // objects are searched too.
  static engine::GameObject* FindChild(engine::GameObject* parentObject, std::string_view name);
  // As FindChild, matching names that contain the fragment, ignoring case; an empty fragment matches.
  static engine::GameObject* FindChildBySubstring(engine::GameObject* parentObject, std::string_view substr);
  static engine::Transform* FindFirstChild(engine::Transform* parent);
  // The first of go and its active descendants with that tag.
  static engine::GameObject* FindChildByTag(engine::GameObject* go, std::string_view tag);

  // Walking up from the descendant; an object is its own ancestor.
  static bool IsAncestorOf(const engine::GameObject* ancestor, const engine::GameObject* descendant);
  static bool IsAncestorOf(const engine::Component* ancestor, const engine::Component* descendant);
  // Searching down from the ancestor through all children; an object is its own descendant.
  static bool IsDescendantOf(const engine::GameObject* descendant, const engine::GameObject* ancestor);
  static bool IsDescendantOf(const engine::Component* descendant, const engine::Component* ancestor);
  static bool IsDescendantOf(const engine::GameObject* descendant, const engine::Component* ancestor);
  static bool IsDescendantOf(const engine::Component* descendant, const engine::GameObject* ancestor);

  static engine::GameObject* FindTopParent(const engine::GameObject* go);
  static engine::GameObject* FindTopParent(const engine::Component* c);

  // The first T on a strict ancestor, nearest first; none for none.
  template <class T>
  static T* FindComponentInParents(const engine::GameObject* child);
  template <class T>
  static T* FindComponentInParents(const engine::Component* child) {
    return child ? FindComponentInParents<T>(child->gameObject()) : nullptr;
  }
  // As above, beginning with start's own object.
  template <class T>
  static T* FindComponentInThisOrParents(const engine::GameObject* start) {
    return start ? start->GetComponentInParent<T>() : nullptr;
  }
  template <class T>
  static T* FindComponentInThisOrParents(const engine::Component* start) {
    return start ? FindComponentInThisOrParents<T>(start->gameObject()) : nullptr;
  }
  // In the subtrees of the direct children only (each child first, active objects only).
  template <class T>
  static T* GetComponentInChildrenOnly(const engine::GameObject* go);
  template <class T>
  static T* GetComponentInChildrenOnly(const engine::Component* c) {
    return c ? GetComponentInChildrenOnly<T>(c->gameObject()) : nullptr;
  }
  template <class T>
  static std::vector<T*> GetComponentsInChildrenOnly(const engine::GameObject* go,
                                                     bool includeInactive = false);
  template <class T>
  static std::vector<T*> GetComponentsInChildrenOnly(const engine::Component* c,
                                                     bool includeInactive = false) {
    return c ? GetComponentsInChildrenOnly<T>(c->gameObject(), includeInactive) : std::vector<T*>{};
  }

  // Every renderer of the object and its descendants; inactive ones only when asked.
  static void EnableRenderers(engine::GameObject* go, bool enable, bool includeInactive = false);
  static void EnableRenderers(engine::Component* c, bool enable, bool includeInactive = false) {
    EnableRenderers(c->gameObject(), enable, includeInactive);
  }
  // Every collider of the object and its active descendants.
  static void EnableColliders(engine::GameObject* go, bool enable);
  static void EnableColliders(engine::Component* c, bool enable) { EnableColliders(c->gameObject(), enable); }
  // On every object of the hierarchy, inactive ones too: its first collider and its first renderer.
  static void EnableRenderersAndColliders(engine::GameObject* go, bool enable);
  static void EnableRenderersAndColliders(engine::Component* c, bool enable) {
    EnableRenderersAndColliders(c->gameObject(), enable);
  }

  // Fits the box collider of the target's object to the box spanned by two world points (or two objects'
  // positions, or a bounds), in the target's local space.
  template <class Target, class A, class B>
  static void ResizeBoxCollider(Target* target, const A& worldCorner1, const B& worldCorner2) {
    FitBox(*ObjectOf(target), WorldPoint(worldCorner1), WorldPoint(worldCorner2));
  }
  template <class Target>
  static void ResizeBoxCollider(Target* target, const engine::Bounds& bounds) {
    FitBox(*ObjectOf(target), bounds.min(), bounds.max());
  }

  // A new object named after the template and "Bone", under the template's parent.
  static engine::Transform* CreateBone(const engine::GameObject* boneTemplate);
  static engine::Transform* CreateBone(const engine::Component* boneTemplate) {
    return CreateBone(boneTemplate->gameObject());
  }
  // On the own material of every renderer with a material, on go and its active descendants.
  static void SetRenderQueue(engine::GameObject* go, int renderQueue);
  static void SetHideFlags(engine::GameObject*, int) {}

 private:
  static engine::GameObject* ObjectOf(engine::GameObject* go) { return go; }
  static engine::GameObject* ObjectOf(engine::Component* c) { return c->gameObject(); }
  static engine::Vector3 WorldPoint(const engine::Vector3& point) { return point; }
  static engine::Vector3 WorldPoint(engine::GameObject* const& go) { return go->transform()->position(); }
  static engine::Vector3 WorldPoint(engine::Component* const& c) { return c->transform()->position(); }
  template <class C>
  requires std::derived_from<C, engine::Component>
  static engine::Vector3 WorldPoint(C* const& c) { return c->transform()->position(); }
  static void FitBox(engine::GameObject& target, engine::Vector3 worldCorner1, engine::Vector3 worldCorner2);
};

template <class T>
T* SceneUtils::FindComponentInParents(const engine::GameObject* child) {
  if (!child) return nullptr;
  for (engine::Transform* at = child->transform()->parent(); at; at = at->parent()) {
    if (T* found = at->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* SceneUtils::GetComponentInChildrenOnly(const engine::GameObject* go) {
  if (!go) return nullptr;
  for (engine::Transform* child : go->transform()->children()) {
    if (T* found = child->gameObject()->GetComponentInChildren<T>(false)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneUtils::GetComponentsInChildrenOnly(const engine::GameObject* go, bool includeInactive) {
  std::vector<T*> found;
  if (!go) return found;
  for (engine::Transform* child : go->transform()->children()) {
    for (T* one : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) found.push_back(one);
  }
  return found;
}

}  // namespace Quillon
