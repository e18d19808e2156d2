// The coloured footprint under one house or furniture model: a unit quad under the home's grid root, turned
// with the model by a rotation constraint so that it lies in the model's placement plane, scaled to the
// footprint, with the item's own copies of the shared valid, invalid and used materials (their texture
// repeated once per cell). It starts hidden; the item shows it and sets its position.
#pragma once

#include <memory>

#include "engine/object.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game::Home {

class ItemGrid {
 public:
  ItemGrid() = default;
  ItemGrid(const ItemGrid&) = delete;
  ItemGrid& operator=(const ItemGrid&) = delete;
  ~ItemGrid() { DeInit(); }

  // isSelf is taken and not read: both sides' footprints look alike.
  void Init(int sizeX, int sizeZ, bool isVertical, engine::Transform* parent, bool isSelf);
  void DeInit();
  // While edited: the valid or the invalid copy; else the used copy. Nothing without a quad.
  void ChangeMaterial(bool isEdit, bool isValid);
  void setVisible(bool visible);
  void setPosition(engine::Vector3 position);

  engine::Transform* quad() const { return m_transform.Get(); }
  const std::shared_ptr<engine::Material>& validMtrl() const { return m_validMtrl; }
  const std::shared_ptr<engine::Material>& invalidMtrl() const { return m_invalidMtrl; }
  const std::shared_ptr<engine::Material>& usedMtrl() const { return m_usedMtrl; }
  int sizeX() const { return m_sizeX; }
  int sizeZ() const { return m_sizeZ; }

 private:
  engine::WeakRef<engine::Transform> m_transform;
  engine::WeakRef<engine::MeshRenderer> m_renderer;
  std::shared_ptr<engine::Material> m_validMtrl;
  std::shared_ptr<engine::Material> m_invalidMtrl;
  std::shared_ptr<engine::Material> m_usedMtrl;
  int m_sizeX = 0;
  int m_sizeZ = 0;
};

}  // namespace game::Home
