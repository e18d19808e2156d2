// Renderers as recorded state: what draws an object (enabled flag, shared material and the object's own
// instance of it, lightmap placement); a skinned renderer also names the skeleton nodes it is bound to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/media/mesh.h"
#include "engine/media/render.h"
#include "engine/transform.h"
#include "engine/value_types.h"

namespace engine {

enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };

class Renderer : public Component {
 public:
  const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
  void setSharedMaterial(std::shared_ptr<Material> material) {
    m_sharedMaterial = std::move(material);
    m_material.reset();
  }
  // The renderer's own copy of the shared material, made on first use; none without a shared one.
  std::shared_ptr<Material> material();

  // -1: not lightmapped.
  int lightmapIndex = -1;
  int realtimeLightmapIndex = -1;
  Vector4 lightmapScaleOffset{1, 1, 0, 0};
  Vector4 realtimeLightmapScaleOffset{1, 1, 0, 0};
  WeakRef<Transform> probeAnchor;
  ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
  bool useLightProbes = true;
  // Where it draws among the sorted (2D and UI) renderers.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

 protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;

 private:
  std::shared_ptr<Material> m_sharedMaterial;
  std::shared_ptr<Material> m_material;
};

class MeshRenderer final : public Cloneable<MeshRenderer, Renderer> {};

// A mesh deformed by a skeleton: the bones by name, as a model describes them, and the nodes of the
// skeleton they are bound to (an entry stays empty where the skeleton has no such node).
class SkinnedMeshRenderer final : public Cloneable<SkinnedMeshRenderer, Renderer> {
 public:
  std::vector<std::string> boneNames;
  std::string rootBoneName;
  std::vector<WeakRef<Transform>> bones;
  WeakRef<Transform> rootBone;
  std::shared_ptr<Mesh> sharedMesh;
  bool receiveShadows = true;
  bool castShadows = true;

  void RemapReferences(const CloneMap& map) override {
    for (WeakRef<Transform>& bone : bones) bone = map(bone.Get());
    rootBone = map(rootBone.Get());
  }
};

inline std::shared_ptr<Material> Renderer::material() {
  if (!m_material && m_sharedMaterial) m_material = std::make_shared<Material>(*m_sharedMaterial);
  return m_material;
}

}  // namespace engine
