/*
 * Carries a home item from loading its model to laying it on a plane and editing its place. A load
 * ends in RefreshTransform, which lays a stored item from its stored numbers and a temporary one
 * from its edited position. A tap starts an edit; drags and turns then change only the edited
 * position, and RecalcTempPos snaps the model to cells and judges them. Cancelling returns to the
 * stored position. The validity flag ties these paths together, as it drives the footprint
 * material, the red tint and the broadcast.
 */
#include "game/home/core/editable_item.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/render.h"
#include "engine/media/renderer.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "framework/tween/easing_curve.h"
#include "game/home/core/home_module.h"
#include "game/home/placement/furniture_config.h"
#include "game/home/placement/home_camera_controller.h"
#include "game/home/placement/plane_config.h"
#include "game/scene/touch_obj.h"
#include "game/shell/core/messenger.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game::Home {

namespace {

constexpr const char* kEditPanel = "Home.FurnitureEditPanel";

// A panel that is not registered counts as closed.
bool EditScreenOpen() {
  const PanelType type = PanelRegistry::Find(kEditPanel);
  return type && PanelManager::Instance().IsPanelOpen(type);
}

}  // namespace

// The rise's completion callback holds a bare pointer to this item, so the tween must not outlive
// it. The model is not unloaded here; that is the work of DeInit.
EditableItem::~EditableItem() { StopRise(); }

// Reads the list again on each call, so the position getters follow whatever StoredPos returns at
// that moment. The index is not checked and must be 0 to 4.
int EditableItem::StoredAt(std::size_t index) const {
  const std::vector<std::int32_t>* stored = StoredPos();
  // A list that is not five numbers long is read as zeros, never past its end.
  if (!stored || stored->size() != GRID_POS_LENGTH) return 0;
  return (*stored)[index];
}

// A 2 by 3 model covers 3 by 2 cells at 90 or 270 degrees and 2 by 3 at 0 or 180. Without a
// configuration the footprint is empty.
std::pair<int, int> EditableItem::Footprint(int angle) const {
  const FurnitureConfig* config = m_furnitureConfig.Get();
  if (!config) return {0, 0};
  if (angle % 180 == 0) return {config->m_gridCountX, config->m_gridCountZ};
  return {config->m_gridCountZ, config->m_gridCountX};
}

// The place type is a set of bits, so an item that may also stand elsewhere still counts.
bool EditableItem::IsFittedOnWall() const { return (PlaceType() & static_cast<int>(PlaneType::Wall)) != 0; }

void EditableItem::LoadAsset(const std::string& assetName) {
  if (assetName.empty()) return;
  const std::string bundle = AssetLoaderEx::GetBundleName(assetName, BundleType::SceneItem);
  // With two loads in a row the first holds 1 and the second 2; when the first arrives, 1 no
  // longer matches and its instance is destroyed.
  const std::uint64_t number = ++m_loadNumber;
  // A weak pointer lets the item go away while the load runs. The item must be owned by a shared
  // pointer, or this is empty and the arriving model is thrown away.
  std::weak_ptr<EditableItem> weak = weak_from_this();
  PrefabLoader::LoadAsync(
      bundle, assetName,
      [weak, number](engine::GameObject* instance) {
        const std::shared_ptr<EditableItem> item = weak.lock();
        if (!item || item->m_loadNumber != number) {
          PrefabLoader::Destroy(instance);
          return;
        }
        item->OnAssetLoaded(instance);
      },
      PrefabLoader::PrefabCategory::Home);
}

void EditableItem::OnAssetLoaded(engine::GameObject* model) {
  if (m_model) OnAssetUnloaded();
  // Stored before the check on m_init, because OnAssetUnloaded destroys the model it finds in this
  // field.
  m_model = model;
  if (!m_init) {
    OnAssetUnloaded();
    return;
  }
  auto* config = model->GetComponent<FurnitureConfig>();
  m_furnitureConfig = config;
  auto* touch = model->AddComponent<TouchObj>();
  touch->onClick = [this](engine::GameObject*) { OnClick(); };
  touch->onMouseDown = [this](engine::GameObject*) { OnBeginDrag(); };
  touch->onMouseUp = [this](engine::GameObject*) { OnEndDrag(); };
  // The camera is looked up at each step, and a step without a main camera is ignored.
  touch->onDrag = [this](engine::GameObject*) {
    if (engine::Camera* camera = engine::Camera::main())
      DragAlong(camera->ScreenPointToRay(engine::Input::mousePosition()));
  };
  m_touch = touch;
  if (config) {
    // Comes before RefreshTransform, which positions this grid and changes its material.
    m_grid.Init(config->m_gridCountX, config->m_gridCountZ, config->m_vertical, model->transform(), m_isSelf);
    m_grid.setVisible(m_isEditing);
  }
  RefreshTransform();
}

// The order matters: freeing the cells needs the footprint from the configuration, so that
// reference is dropped last. The touch component was added on load and is removed here together
// with its callbacks into this item.
void EditableItem::OnAssetUnloaded() {
  StopRise();
  engine::GameObject* model = m_model.Get();
  if (!model) {
    m_model = nullptr;
    return;
  }
  m_grid.DeInit();
  ClearGridUsed();
  ClearMaterials();
  if (TouchObj* touch = m_touch.Get()) engine::Object::Destroy(touch);
  m_touch = nullptr;
  PrefabLoader::Destroy(model);
  m_model = nullptr;
  m_furnitureConfig = nullptr;
}

void EditableItem::DeInit() {
  m_init = false;
  // Makes the number held by a running load stale, so its model is destroyed on arrival.
  ++m_loadNumber;
  OnAssetUnloaded();
}

// Works from the stored position, so it has to run before that position changes; afterwards it
// would free the cells of the new place. Temporary items are skipped, as they are not marked when
// laid.
void EditableItem::ClearGridUsed() {
  if (!m_furnitureConfig || !m_isGridValid || m_isTempFurniture) return;
  const auto [sizeX, sizeZ] = Footprint(RotationAngle());
  if (PlaneConfig* plane = HomeModule::Instance().Planes().GetPlane(PlaneIndex(), m_isSelf))
    plane->SetGridUsed(GridLayer::Normal, PosX(), PosZ(), sizeX, sizeZ, false);
}

void EditableItem::RefreshTransform() {
  if (!m_isTempFurniture) {
    RevertTransform(false);
    return;
  }
  // The first number is 1 in the shared scene and 0 elsewhere, the same test IsOutdoorByList
  // makes.
  m_tempPos[0] = HomeModule::Instance().eHomeScene() == HomeModule::EHomeScene::HomeSceneShare ? 1 : 0;
  PlaneConfig* plane = HomeModule::Instance().Planes().GetPlane(TempPlaneIndex(), m_isSelf);
  RecalcTempPos(plane, m_tempWorldPos, true);
  if (HomeCameraController* camera = HomeModule::Instance().HomeCameraCtrl(); camera && m_model)
    camera->SetTargetPos(m_model->transform()->position());
}

void EditableItem::RevertTransform(bool forceValid) {
  engine::GameObject* model = m_model.Get();
  if (!model) return;
  const int angle = RotationAngle();
  const auto [sizeX, sizeZ] = Footprint(angle);
  const ScenePlanes planes = HomeModule::Instance().Planes();
  PlaneConfig* plane = planes.GetPlane(PlaneIndex(), m_isSelf);
  // A missing list reads as zeros, which would otherwise pass for a real place at cell 0, 0 of
  // plane 0.
  const bool placed = StoredPos() && StoredPos()->size() == GRID_POS_LENGTH;
  bool valid = false;
  if (plane && placed && plane->IsLegalPlane(PlaceType())) {
    valid = plane->IsGridValid(GridLayer::Normal, PosX(), PosZ(), sizeX, sizeZ);
  } else {
    plane = planes.GetNearestPlane(PlaneIndex(), PlaceType(), m_isSelf);
  }
  if (!plane) return;
  const bool vertical = m_furnitureConfig && m_furnitureConfig->m_vertical;
  model->transform()->setRotation(plane->GetRotation(static_cast<float>(angle), vertical));
  bool drawnValid = false;
  // With forceValid the cells are not checked. CancelEdit relies on this, since the marks made
  // when the item was laid would count against its own place.
  if (forceValid || valid) {
    SetPosition(plane->GetPosition(PosX(), PosZ(), sizeX, sizeZ), plane);
    plane->SetGridUsed(GridLayer::Normal, PosX(), PosZ(), sizeX, sizeZ, true);
  } else {
    RegeneratePosition(plane);
    drawnValid = true;
  }
  model->transform()->SetParent(plane->transform(), true);
  (void)drawnValid;
  m_isGridValid = !m_isGridValid;  // so that the setter below always applies the material and tint
  // An own item whose cells are taken ends up invalid and red; the same item in another player's
  // home is shown as valid, without a tint.
  setIsGridValid(forceValid || valid || !m_isSelf);
}

void EditableItem::RegeneratePosition(PlaneConfig* plane) {
  const int angle = RotationAngle();
  const auto [sizeX, sizeZ] = Footprint(angle);
  int x = 0;
  int z = 0;
  const engine::Vector3 position = plane->GetRandomPosition(x, z, sizeX, sizeZ, engine::Random::Shared());
  SetPosition(position, plane);
  // In another player's home the drawn place is only shown; nothing is recorded or sent.
  if (!m_isSelf) return;
  const bool outdoor = HomeModule::Instance().eHomeScene() == HomeModule::EHomeScene::HomeSceneShare;
  // Filled in before SendMoveMsg, so that an override finds the drawn place in the edited
  // position.
  m_tempPos = {outdoor ? 1 : 0, plane->Index(), x, z, angle};
  // The last of the draws is kept even when taken; only a free one is worth storing, and only once a load,
  // so that a home with no room left does not ask again at every reply.
  if (m_moveSent || !plane->IsGridValid(GridLayer::Normal, x, z, sizeX, sizeZ)) return;
  m_moveSent = true;
  SendMoveMsg();
}

void EditableItem::SetPosition(engine::Vector3 position, PlaneConfig* plane) {
  StopRise();  // laid anew: a rise still running would move it back
  const engine::Vector3 up = glm::normalize(plane->transform()->up());
  // The footprint lies 0.01 above the plane, so the two surfaces do not coincide, and it stays
  // there while the model is raised.
  m_grid.setPosition(position + up * 0.01f);
  if (engine::GameObject* model = m_model.Get())
    model->transform()->setPosition(m_isEditing ? position + up * m_riseDistInEdit : position);
}

// Snaps the point to cells and lays the model on them. Only the two cell numbers are written here,
// so callers must set the edited plane and angle first.
void EditableItem::RecalcTempPos(PlaneConfig* plane, engine::Vector3 position, bool validPos) {
  engine::GameObject* model = m_model.Get();
  if (!model || !plane) return;
  const auto [sizeX, sizeZ] = Footprint(TempRotationAngle());
  int x = 0;
  int z = 0;
  plane->GetPosIndex(position, x, z, sizeX, sizeZ, validPos);
  m_tempPos[2] = x;
  m_tempPos[3] = z;
  SetPosition(plane->GetPosition(x, z, sizeX, sizeZ), plane);
  const bool vertical = m_furnitureConfig && m_furnitureConfig->m_vertical;
  model->transform()->setRotation(plane->GetRotation(static_cast<float>(TempRotationAngle()), vertical));
  bool valid = false;
  // An item stored on cells 4 and 5 of a row may be moved to 5 and 6, because its own hold on cell
  // 5 is left out of the check.
  if (!m_isTempFurniture && TempPlaneIndex() == PlaneIndex()) {
    const auto [ownX, ownZ] = Footprint(RotationAngle());
    valid = plane->IsGridValid(GridLayer::Normal, x, z, sizeX, sizeZ, PosX(), PosZ(), ownX, ownZ);
  } else {
    valid = plane->IsGridValid(GridLayer::Normal, x, z, sizeX, sizeZ);
  }
  setIsGridValid(valid);
}

void EditableItem::Rotate(int angle) {
  engine::GameObject* model = m_model.Get();
  if (!model) return;
  // The second remainder keeps the result within 0 to 359 for negative turns: 0 turned by -90
  // gives 270, and 270 turned by 90 gives 0.
  m_tempPos[4] = ((m_tempPos[4] + angle) % 360 + 360) % 360;
  RecalcTempPos(HomeModule::Instance().Planes().GetPlane(TempPlaneIndex(), m_isSelf),
                model->transform()->position(), false);
}

void EditableItem::DragAlong(const engine::Ray& ray) {
  if (!m_isEditing || !m_model) return;
  const ScenePlanes planes = HomeModule::Instance().Planes();
  engine::Vector3 hit{0, 0, 0};
  PlaneConfig* plane = planes.GetPlaneByRay(ray, PlaceType(), m_isSelf, hit);
  // When the ray meets no fitting plane the item stays on its current one, so the drag can go on
  // past an edge.
  if (!plane) plane = planes.GetPlane(TempPlaneIndex(), m_isSelf);
  if (!plane) return;
  const engine::Vector3 normal = glm::normalize(plane->transform()->up());
  const float facing = glm::dot(ray.direction, normal);
  // A ray almost parallel to the plane would divide by nearly zero below, so the step is dropped.
  if (std::abs(facing) < 1e-6f) return;
  // Looking straight down from 10 above a floor, the dot product is -10 and facing is -1, so the
  // distance is 10. A negative distance means that the plane lies behind the ray's origin.
  const float distance = glm::dot(plane->transform()->position() - ray.origin, normal) / facing;
  if (distance < 0) return;
  // Set first, because RecalcTempPos compares this index with the stored one to decide whether to
  // ignore the item's own cells.
  setTempPlaneIndex(plane->Index());
  RecalcTempPos(plane, ray.origin + ray.direction * distance, false);
}

void EditableItem::OnBeginDrag() {
  if (!m_isEditing) return;
  if (HomeCameraController* camera = HomeModule::Instance().HomeCameraCtrl())
    camera->setIsDragFurniture(true);
}

// Does not ask whether an edit is running, so the camera's flag is cleared even if the edit ended
// during the drag.
void EditableItem::OnEndDrag() {
  if (HomeCameraController* camera = HomeModule::Instance().HomeCameraCtrl())
    camera->setIsDragFurniture(false);
}

void EditableItem::OnClick() {
  if (!HomeModule::Instance().IsEditMode() || EditScreenOpen() || !m_isSelf || m_isEditing) return;
  StartEdit();
}

void EditableItem::StartEdit() {
  // The edited position is prepared before the panel receives the item.
  InitTempPos();
  PanelManager::Instance().Open(PanelRegistry::Find(kEditPanel),
                                std::static_pointer_cast<EditableItem>(shared_from_this()));
  setIsEditing(true);
  // Raised off its plane while edited.
  if (m_model && !m_isTempFurniture) Rise();
  Messenger::Broadcast(GameEvent::Home_FurnitureStartEdit);
}

void EditableItem::Rise() {
  PlaneConfig* plane = HomeModule::Instance().Planes().GetPlane(PlaneIndex(), m_isSelf);
  engine::GameObject* model = m_model.Get();
  if (!plane || !model) return;
  // Ends an earlier rise before its number is overwritten, after which it could no longer be
  // cancelled.
  StopRise();
  const auto [sizeX, sizeZ] = Footprint(RotationAngle());
  const engine::Vector3 laid = plane->GetPosition(PosX(), PosZ(), sizeX, sizeZ);
  const engine::Vector3 up = glm::normalize(plane->transform()->up());
  model->transform()->setPosition(laid);
  engine::WeakRef<engine::GameObject> risen = model;
  engine::TweenSettings rise;
  rise.from = 0;
  rise.to = m_riseDistInEdit;
  rise.seconds = kRiseSeconds;
  rise.ease = &Quillon::EasingCurve::EaseInQuad;
  rise.target = model->transform();
  // Uses copies and a weak reference, so a model that has gone is skipped. The ease-in starts
  // slowly: halfway through the time the height is 0.025 of the 0.1.
  rise.onUpdate = [risen, laid, up](float height) {
    if (engine::GameObject* moved = risen.Get()) moved->transform()->setPosition(laid + up * height);
  };
  rise.onComplete = [this] { m_riseTween = 0; };
  m_riseTween = engine::Tweens::Start(std::move(rise));
}

void EditableItem::StopRise() {
  if (m_riseTween) engine::Tweens::Cancel(m_riseTween);
  m_riseTween = 0;
}

void EditableItem::CancelEdit() {
  // Comes first, because SetPosition still adds the raised distance while the item counts as being
  // edited.
  setIsEditing(false);
  RevertTransform(true);
}

void EditableItem::setIsEditing(bool editing) {
  m_isEditing = editing;
  m_grid.ChangeMaterial(editing, m_isGridValid);
  HomeModule& home = HomeModule::Instance();
  home.EnableAllItemClick(!editing, this);
  home.setCurrEditFurnitureId(editing ? ID() : std::string());
}

void EditableItem::setIsGridValid(bool valid) {
  // Listeners hear about changes only, so dragging from one free place to another broadcasts
  // nothing.
  if (valid == m_isGridValid) return;
  m_isGridValid = valid;
  m_grid.ChangeMaterial(m_isEditing, valid);
  Tint(!valid);
  Messenger::Broadcast(GameEvent::Home_FurnitureEditGridValid, static_cast<PlacedItem*>(this), valid);
}

void EditableItem::Tint(bool invalid) {
  engine::GameObject* model = m_model.Get();
  if (!model) return;
  // The materials are gathered at the first invalid position and kept for later changes. Going
  // back to valid sets white, not a remembered colour.
  if (invalid && m_materials.empty()) {
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
      if (auto material = renderer->material()) m_materials.push_back(std::move(material));
    }
  }
  for (const auto& material : m_materials)
    material->SetColor("_Color", invalid ? engine::Color(1, 0, 0, 1) : engine::Color::white());
}

void EditableItem::ClearMaterials() {
  for (const auto& material : m_materials) material->SetColor("_Color", engine::Color::white());
  // Tint gathers materials only while this list is empty, so clearing it lets the next model
  // supply its own.
  m_materials.clear();
}

void EditableItem::ShowGrid(bool show) { m_grid.setVisible(show); }

void EditableItem::HideModel(bool hide) {
  if (engine::GameObject* model = m_model.Get()) model->SetActive(!hide);
}

// The setting is not remembered: without a touch component the call does nothing, and a later load
// adds a new one.
void EditableItem::EnableClick(bool enable) {
  if (TouchObj* touch = m_touch.Get()) touch->setEnabled(enable);
}

}  // namespace game::Home
