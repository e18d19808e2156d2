/*
 * Flattens a model's hierarchy and later rebuilds it from a recorded list of nodes. Collapse first
 * records the nodes and the skinned renderers' references to those about to go, and only then
 * reparents and destroys, since both records are read from the live scene. Expand replays the list
 * in order, using stored indexes where pointers would not outlive the destroyed bones.
 * RemapReferences redirects the remaining weak references when the record is cloned.
 */
#include "engine/anim/collapsed_skeleton.h"

#include <algorithm>
#include <unordered_map>

#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "engine/placement.h"

namespace engine {

namespace {

// Every node under the root, parents before their children.
void Walk(Transform& parent, std::vector<Transform*>& nodes) {
  for (Transform* child : parent.children()) {
    nodes.push_back(child);
    Walk(*child, nodes);
  }
}

}  // namespace

// Starts from empty records, so an earlier collapse must be expanded first or its bones can no
// longer be restored. The local vector and m_nodes run in parallel: index i means the same node in
// both.
void CollapsedSkeleton::Collapse(Transform& root, const std::vector<std::string>& exposedNodeNames) {
  std::vector<Transform*> nodes;
  Walk(root, nodes);
  std::unordered_map<const Transform*, int> indexOf;
  m_nodes.clear();
  m_lostBones.clear();
  for (Transform* node : nodes) {
    GameObject& object = *node->gameObject();
    const bool exposed =
        std::find(exposedNodeNames.begin(), exposedNodeNames.end(), object.name()) != exposedNodeNames.end();
    auto parent = indexOf.find(node->parent());
    Node& record = m_nodes.emplace_back();
    record.name = object.name();
    record.tag = object.tag();
    record.layer = object.layer();
    record.active = object.activeSelf();
    // Walk lists parents first, so a parent under the root is already in the map. The root itself
    // is never listed, hence -1 for its direct children.
    record.parent = parent == indexOf.end() ? -1 : parent->second;
    record.localPosition = node->localPosition();
    record.localRotation = node->localRotation();
    record.localScale = node->localScale();
    // A renderer or collider keeps its node; the transform and a placement beside it do not.
    record.keep = exposed || std::any_of(object.components().begin(), object.components().end(),
                                         [](const std::unique_ptr<Component>& component) {
                                           return !Placements::OnlyPlaces(*component);
                                         });
    if (record.keep) record.kept = node;
    indexOf[node] = static_cast<int>(m_nodes.size() - 1);
  }

  // Gives the record index of a bone that will be destroyed, or -1 for one that is kept, null or
  // outside this hierarchy; those references need no repair.
  const auto lost = [&](Transform* bone) {
    auto found = indexOf.find(bone);
    return found != indexOf.end() && !m_nodes[found->second].keep ? found->second : -1;
  };
  for (SkinnedMeshRenderer* renderer :
       root.gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
    for (std::size_t i = 0; i < renderer->bones.size(); ++i) {
      if (int node = lost(renderer->bones[i].Get()); node >= 0)
        m_lostBones.push_back({renderer, static_cast<int>(i), node});
    }
    if (int node = lost(renderer->rootBone.Get()); node >= 0) m_lostBones.push_back({renderer, -1, node});
  }

  // Kept nodes must move out before anything is destroyed, or they would go with the bones above
  // them. The true keeps their world placement.
  for (Node& record : m_nodes) {
    if (Transform* kept = record.kept.Get(); kept && kept->parent() != &root) kept->SetParent(&root, true);
  }
  // What is left under a removed node is removed too, so only the topmost removed nodes need destroying.
  for (std::size_t i = 0; i < m_nodes.size(); ++i) {
    // With Hips and Spine both removed, only Hips is destroyed here; by Spine's turn its pointer
    // already dangles and must not be touched.
    const int parent = m_nodes[i].parent;
    if (!m_nodes[i].keep && (parent < 0 || m_nodes[parent].keep))
      Object::DestroyImmediate(nodes[i]->gameObject());
  }
  m_collapsed = true;
}

void CollapsedSkeleton::Expand(Transform& root) {
  // Entries stay null for nodes that could not be restored, which makes everything recorded below
  // them be skipped too.
  std::vector<Transform*> restored(m_nodes.size(), nullptr);
  for (std::size_t i = 0; i < m_nodes.size(); ++i) {
    const Node& record = m_nodes[i];
    Transform* parent = record.parent < 0 ? &root : restored[record.parent];
    if (!parent) continue;  // its parent was a kept node that is gone
    Transform* node = record.kept.Get();
    if (record.keep) {
      if (!node) continue;  // destroyed while collapsed
      node->SetParent(parent, false);
    } else {
      GameObject* object = root.gameObject()->world().CreateGameObject(record.name, parent);
      object->setTag(record.tag);
      object->setLayer(record.layer);
      object->SetActive(record.active);
      node = object->transform();
    }
    // Kept nodes also return to the local pose recorded at the collapse; moves made meanwhile are
    // overwritten.
    node->setLocalPosition(record.localPosition);
    node->setLocalRotation(record.localRotation);
    node->setLocalScale(record.localScale);
    restored[i] = node;
  }
  for (const LostBone& lost : m_lostBones) {
    SkinnedMeshRenderer* renderer = lost.renderer.Get();
    if (!renderer) continue;
    if (lost.bone < 0) {
      renderer->rootBone = restored[lost.node];
    } else if (lost.bone < static_cast<int>(renderer->bones.size())) {
      renderer->bones[lost.bone] = restored[lost.node];
    }
  }
  m_nodes.clear();
  m_lostBones.clear();
  m_collapsed = false;
}

void CollapsedSkeleton::RemapReferences(const CloneMap& map) {
  // Names, poses and indexes hold no pointers and stay valid in a clone; only these weak
  // references need mapping.
  for (Node& record : m_nodes) record.kept = map(record.kept.Get());
  for (LostBone& lost : m_lostBones) lost.renderer = map(lost.renderer.Get());
}

}  // namespace engine
