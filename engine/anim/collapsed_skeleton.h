// A model's skeleton taken out of the scene and put back. Collapsing keeps as scene nodes the nodes named in
// the exposed list and every node that carries a component other than its placement (renderers, colliders;
// not a rect transform), moved to hang directly under the root where they are; the other nodes (the bones)
// are destroyed and remembered with their place and pose. Expanding recreates them, hangs the kept nodes
// back where they were, and binds the skinned renderers that lost bones to the recreated nodes.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "engine/value_types.h"

namespace engine {

class CloneMap;
class SkinnedMeshRenderer;

class CollapsedSkeleton {
 public:
  bool collapsed() const { return m_collapsed; }
  void Collapse(Transform& root, const std::vector<std::string>& exposedNodeNames);
  void Expand(Transform& root);
  void RemapReferences(const CloneMap& map);

 private:
  struct Node {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    int parent = -1;  // index of the parent's node, -1 for the root
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};
    bool keep = false;
    WeakRef<Transform> kept;  // the node itself while it is kept
  };
  struct LostBone {
    WeakRef<SkinnedMeshRenderer> renderer;
    int bone = -1;  // -1: the root bone
    int node = 0;
  };

  bool m_collapsed = false;
  std::vector<Node> m_nodes;  // parents before their children
  std::vector<LostBone> m_lostBones;
};

}  // namespace engine
