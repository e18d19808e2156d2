/*
 * Puts a coloured quad into the scene for one model's footprint and drives it until the model is
 * done with it. Init builds the quad and the item's own materials, hidden, and the setters then
 * act on the quad through weak references, so they do nothing before Init or once the quad is
 * gone. DeInit undoes everything Init made and can run repeatedly.
 */
#include "game/home/placement/item_grid.h"

#include "engine/constraints.h"
#include "engine/game_object.h"
#include "engine/media/mesh.h"
#include "engine/media/renderer.h"
#include "game/home/placement/grid_material.h"
#include "game/home/placement/grid_root.h"
#include "game/home/placement/plane_config.h"

namespace game::Home {

namespace {

// The texture scale is stored in the material, so footprints of different sizes cannot share one.
// A 2 × 3 footprint gets scale (2, 3), which repeats the texture twice by three times over the
// quad's 0 to 1 uv. A null source gives a null copy.
std::shared_ptr<engine::Material> CopyOf(const std::shared_ptr<engine::Material>& shared, int sizeX,
                                         int sizeZ) {
  if (!shared) return nullptr;
  auto copy = std::make_shared<engine::Material>(*shared);
  copy->setMainTextureScale({static_cast<float>(sizeX), static_cast<float>(sizeZ)});
  return copy;
}

// A unit square in its local x and y, facing −z.
std::shared_ptr<engine::Mesh> UnitQuad() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
  mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Both triangles share the diagonal 0–3 and wind the same way; reversing the order would turn
  // the face to +z.
  mesh->triangles = {0, 3, 1, 3, 0, 2};
  return mesh;
}

}  // namespace

void ItemGrid::Init(int sizeX, int sizeZ, bool isVertical, engine::Transform* parent, bool isSelf) {
  (void)isSelf;
  // A second Init would otherwise overwrite the only references to the old quad and leave it in
  // the scene.
  DeInit();
  m_sizeX = sizeX;
  m_sizeZ = sizeZ;
  m_validMtrl = CopyOf(GridMaterial::ValidMtrl(), sizeX, sizeZ);
  m_invalidMtrl = CopyOf(GridMaterial::InvalidMtrl(), sizeX, sizeZ);
  m_usedMtrl = CopyOf(GridMaterial::UsedMtrl(), sizeX, sizeZ);

  engine::GameObject* quad = engine::GameObject::Create("ItemGrid", GridRoot::Get());
  quad->AddComponent<engine::MeshFilter>()->setMesh(UnitQuad());
  auto* renderer = quad->AddComponent<engine::MeshRenderer>();
  auto* constraint = quad->AddComponent<engine::RotationConstraint>();
  // The quad is no child of the model: the constraint passes on rotation only, and the position
  // has to be set separately.
  constraint->AddSource({parent, 1});
  // A vertical model is already tipped by a quarter turn about x; a standing one is not, so the quad is.
  constraint->setRotationOffset(isVertical ? engine::Vector3(0, 0, 0) : engine::Vector3(90, 0, 0));
  constraint->setConstraintActive(true);
  // The quad's local y carries the z size: 2 × 3 cells become 0.5 × 0.75 units.
  quad->transform()->setLocalScale({sizeX * PlaneConfig::kCellSize, sizeZ * PlaneConfig::kCellSize, 1});
  renderer->setSharedMaterial(m_usedMtrl);
  quad->SetActive(false);
  m_transform = quad->transform();
  m_renderer = renderer;
}

void ItemGrid::DeInit() {
  for (auto* material : {&m_validMtrl, &m_invalidMtrl, &m_usedMtrl}) {
    // An entry is null before the first Init or when its shared material was missing.
    if (*material) (*material)->Destroy();
    material->reset();
  }
  if (engine::Transform* quad = m_transform.Get()) engine::Object::Destroy(quad->gameObject());
  m_transform = nullptr;
  m_renderer = nullptr;
}

void ItemGrid::ChangeMaterial(bool isEdit, bool isValid) {
  engine::MeshRenderer* renderer = m_renderer.Get();
  if (!renderer) return;
  renderer->setSharedMaterial(isEdit ? (isValid ? m_validMtrl : m_invalidMtrl) : m_usedMtrl);
}

void ItemGrid::setVisible(bool visible) {
  if (engine::Transform* quad = m_transform.Get()) quad->gameObject()->SetActive(visible);
}

void ItemGrid::setPosition(engine::Vector3 position) {
  if (engine::Transform* quad = m_transform.Get()) quad->setPosition(position);
}

}  // namespace game::Home
