/*
 * Offers stateless helpers over the object tree: searches, ancestry tests, bulk switching of
 * renderers and colliders, and small edits to boxes, bones and materials. The searches by name
 * share one depth-first walk that includes the starting object, while tag lookup and most bulk
 * changes go through GetComponentsInChildren. The ancestry overloads for components reduce to the
 * ones for objects. Object arguments are dereferenced without a test, so they must not be null.
 */
#include "framework/scene/scene_utils.h"

#include <algorithm>
#include <string>

#include "engine/media/renderer.h"
#include "engine/nav/collider.h"
#include "framework/core/string_compare.h"

namespace Quillon {

namespace {

// Tests the object itself before its children, and finishes one child's subtree before the next.
// With children A and X, where A has its own X, a search for X returns the one under A. Null means
// nothing matched.
template <class Match>
engine::GameObject* FindFirst(engine::GameObject* at, const Match& match) {
  if (match(*at)) return at;
  for (engine::Transform* child : at->transform()->children()) {
    if (engine::GameObject* found = FindFirst(child->gameObject(), match)) return found;
  }
  return nullptr;
}

// Slides the fragment over the text one position at a time: "bone" in "LeftBone" is tried at
// offsets 0 to 4 and matches at 4. An empty fragment matches any text, so a substring search with
// it returns the starting object.
bool ContainsIgnoreCase(std::string_view text, std::string_view fragment) {
  if (fragment.empty()) return true;
  if (fragment.size() > text.size()) return false;
  for (std::size_t i = 0; i + fragment.size() <= text.size(); ++i) {
    if (EqualsIgnoreCase(text.substr(i, fragment.size()), fragment)) return true;
  }
  return false;
}

// Searches downward and counts the starting transform itself; a miss visits the whole subtree.
bool Below(const engine::Transform* at, const engine::Transform* wanted) {
  if (at == wanted) return true;
  return std::any_of(at->children().begin(), at->children().end(),
                     [&](const engine::Transform* child) { return Below(child, wanted); });
}

}  // namespace

engine::GameObject* SceneUtils::FindChild(engine::GameObject* parentObject, std::string_view name) {
  return FindFirst(parentObject, [&](const engine::GameObject& object) { return object.name() == name; });
}

engine::GameObject* SceneUtils::FindChildBySubstring(engine::GameObject* parentObject,
                                                     std::string_view substr) {
  return FindFirst(parentObject, [&](const engine::GameObject& object) {
    return ContainsIgnoreCase(object.name(), substr);
  });
}

engine::Transform* SceneUtils::FindFirstChild(engine::Transform* parent) { return parent->GetChild(0); }

engine::GameObject* SceneUtils::FindChildByTag(engine::GameObject* go, std::string_view tag) {
  for (engine::Transform* transform : go->GetComponentsInChildren<engine::Transform>(false)) {
    if (transform->CompareTag(tag)) return transform->gameObject();
  }
  return nullptr;
}

// Climbs the parent chain from the descendant itself, so an object counts as its own ancestor. The
// climb ends with false above the root.
bool SceneUtils::IsAncestorOf(const engine::GameObject* ancestor, const engine::GameObject* descendant) {
  for (const engine::Transform* at = descendant->transform(); at; at = at->parent()) {
    if (at == ancestor->transform()) return true;
  }
  return false;
}

bool SceneUtils::IsAncestorOf(const engine::Component* ancestor, const engine::Component* descendant) {
  return IsAncestorOf(ancestor->gameObject(), descendant->gameObject());
}

// Gives the same answer as IsAncestorOf, the equal-object case included, but searches down from
// the ancestor, so the cost grows with its subtree instead of the depth.
bool SceneUtils::IsDescendantOf(const engine::GameObject* descendant, const engine::GameObject* ancestor) {
  return Below(ancestor->transform(), descendant->transform());
}
bool SceneUtils::IsDescendantOf(const engine::Component* descendant, const engine::Component* ancestor) {
  return IsDescendantOf(descendant->gameObject(), ancestor->gameObject());
}
bool SceneUtils::IsDescendantOf(const engine::GameObject* descendant, const engine::Component* ancestor) {
  return IsDescendantOf(descendant, ancestor->gameObject());
}
bool SceneUtils::IsDescendantOf(const engine::Component* descendant, const engine::GameObject* ancestor) {
  return IsDescendantOf(descendant->gameObject(), ancestor);
}

engine::GameObject* SceneUtils::FindTopParent(const engine::GameObject* go) {
  return go->transform()->root()->gameObject();
}
engine::GameObject* SceneUtils::FindTopParent(const engine::Component* c) {
  return FindTopParent(c->gameObject());
}

void SceneUtils::EnableRenderers(engine::GameObject* go, bool enable, bool includeInactive) {
  for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>(includeInactive))
    renderer->setEnabled(enable);
}

// Passes false for the inactive flag, so colliders on inactive objects keep their setting.
void SceneUtils::EnableColliders(engine::GameObject* go, bool enable) {
  for (engine::Collider* collider : go->GetComponentsInChildren<engine::Collider>(false))
    collider->setEnabled(enable);
}

// Walks the children itself without asking whether they are active, unlike the two helpers above.
// On each object it switches the one collider and the one renderer that GetComponent returns.
void SceneUtils::EnableRenderersAndColliders(engine::GameObject* go, bool enable) {
  if (auto* collider = go->GetComponent<engine::Collider>()) collider->setEnabled(enable);
  if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->setEnabled(enable);
  for (engine::Transform* child : go->transform()->children())
    EnableRenderersAndColliders(child->gameObject(), enable);
}

// Takes two opposite corners in any order; the target must have a BoxCollider. Rotation or
// negative scale can swap coordinates in local space, so they are sorted per axis. Local corners
// (2,0,1) and (-2,4,3) give lo (-2,0,1) and hi (2,4,3), hence center (0,2,2) and size (4,4,2).
void SceneUtils::FitBox(engine::GameObject& target, engine::Vector3 worldCorner1,
                        engine::Vector3 worldCorner2) {
  const engine::Vector3 a = target.transform()->InverseTransformPoint(worldCorner1);
  const engine::Vector3 b = target.transform()->InverseTransformPoint(worldCorner2);
  const engine::Vector3 lo = glm::min(a, b);
  const engine::Vector3 hi = glm::max(a, b);
  auto* box = target.GetComponent<engine::BoxCollider>();
  box->setCenter((lo + hi) * 0.5f);
  box->setSize(hi - lo);
}

// The new object becomes a sibling of the template, not its child; a template named "Arm" yields
// "ArmBone".
engine::Transform* SceneUtils::CreateBone(const engine::GameObject* boneTemplate) {
  engine::GameObject* bone = engine::GameObject::Create(boneTemplate->name() + "Bone");
  bone->transform()->SetParent(boneTemplate->transform()->parent(), true);
  return bone->transform();
}

void SceneUtils::SetRenderQueue(engine::GameObject* go, int renderQueue) {
  for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>(false)) {
    // A renderer without a material has no queue to set and is passed over.
    if (renderer->sharedMaterial()) renderer->material()->setRenderQueue(renderQueue);
  }
}

}  // namespace Quillon
