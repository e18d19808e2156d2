/*
 * Runs a house model in the home scene, from choosing its asset to placing, moving and upgrading
 * it. Once a model is in, OnAssetLoaded registers its door with HomeModule and writes the name
 * plate; OnAssetUnloaded takes the door out again. The grid position is a five-number list owned
 * by the caller, filled by a ray cast when empty. An upgrade with an act spans frames, so Update
 * must keep being called with the elapsed time to finish it.
 */
#include "game/home/core/house.h"

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/physics.h"
#include "engine/transform.h"
#include "engine/ui/widgets.h"
#include "game/act/act_mgr.h"
#include "game/config/conf_home_level.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/home/core/home_module.h"
#include "game/home/placement/furniture_config.h"
#include "game/home/placement/plane_config.h"
#include "game/player/player_module.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/core/game_log.h"
#include "game/shell/link/connect_api.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/cards/home.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game::Home {

void House::Init(std::int32_t sn, bool isSelf, std::vector<std::int32_t>* posList) {
  MarkInit(isSelf);
  m_posList = posList;
  m_cfgHome = ConfHomeLevel::Get(sn);
  if (sn > 0 || isSelf) {
    if (m_cfgHome) LoadAsset(m_cfgHome->houseAsset());
    return;
  }
  if (const auto standIn = ParamConfig::GetValue<std::string>("homeNpcHouseAsset")) LoadAsset(*standIn);
}

std::string House::Name() const { return m_cfgHome ? m_cfgHome->name() : std::string(); }

void House::RefreshTransform() {
  // The list is filled before the base call. When InitPos fails it stays empty, so the next
  // refresh tries again.
  if (m_posList && m_posList->empty()) InitPos();
  EditableItem::RefreshTransform();
}

void House::InitPos() {
  engine::Transform* anchor = HomeModule::Instance().Planes().GetDefaultHosueTrans(IsSelf());
  if (!anchor || !m_posList) return;
  // The ray starts one unit above the anchor so that a plane at exactly the anchor's height is
  // still hit.
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
      anchor->position() + engine::Vector3(0, 1, 0), {0, -1, 0}, ScenePlanes::kRayLength,
      engine::LayerMask::GetMask({ScenePlanes::kPlaneLayer}));
  auto* plane = hit && hit->collider ? hit->collider->GetComponent<PlaneConfig>() : nullptr;
  if (!plane) {
    // All five numbers or none: a one-number list would be read as a position by everything after.
    GameLog::Logic().Error(kNoPlaneError);
    return;
  }
  // The angle comes first because the footprint depends on it, and GetPosIndex needs both sides of
  // that footprint to fill x and z.
  const int angle = plane->GetAngle(anchor->forward());
  const auto [sizeX, sizeZ] = Footprint(angle);
  int x = 0;
  int z = 0;
  plane->GetPosIndex(anchor->position(), x, z, sizeX, sizeZ, false);
  *m_posList = {1, plane->Index(), x, z, angle};
}

void House::InitTempPos() {
  GridPos& edited = editedPos();
  // A list of another length counts as no position and gives all zeros.
  for (std::size_t i = 0; i < edited.size(); ++i)
    edited[i] = m_posList && m_posList->size() == edited.size() ? (*m_posList)[i] : 0;
}

void House::SendMoveMsg() {
  auto msg = std::make_shared<pb::CSHomeHouseMove>();
  msg->pos().assign(tempPos().begin(), tempPos().end());
  ConnectAPI::QueuePacket(std::move(msg));
}

void House::ApplyEdit() {
  setIsEditing(false);
  SendMoveMsg();
}

void House::OnClick() {
  if (HomeModule::Instance().IsEditMode()) {
    EditableItem::OnClick();
    return;
  }
  if (SceneItem* item = m_sceneItem.Get()) HomeModule::Instance().MoveToSceneItem(item);
}

engine::Transform* House::GetDoorTrans() const {
  engine::GameObject* house = model();
  if (!house) return nullptr;
  auto* config = house->GetComponent<HouseConfig>();
  return config && config->m_doorTrans ? config->m_doorTrans : house->transform();
}

void House::OnAssetLoaded(engine::GameObject* model) {
  // The house models double as the role list's scenery, which knows nothing of footprints: one without an
  // authored config gets the house footprint and the door of the node named "Door".
  if (model && !model->GetComponent<FurnitureConfig>()) {
    auto* config = model->AddComponent<HouseConfig>();
    config->m_gridCountX = config->m_gridCountZ = kDefaultCells;
    config->doorName = "Door";
    config->nameTextName = kOwnerNameNode;
    if (engine::Transform* door = FindDescendant(model->transform(), "Door")) config->m_doorTrans = door;
    config->m_houseNameTm = FindDescendant(model->transform(), kOwnerNameNode);
  }
  EditableItem::OnAssetLoaded(model);
  if (!IsInit() || !this->model()) return;
  SceneItem* item = model->GetComponentInChildren<SceneItem>(true);
  // Stored even when null, so a model without a door item leaves no item of an earlier model
  // behind.
  m_sceneItem = item;
  if (item) {
    // The door leads into the house it belongs to.
    if (!IsSelf() && item->type == SceneItemType::Indoor) item->ResetSceneType(SceneItemType::IndoorCp);
    if (IsSelf() && item->type == SceneItemType::IndoorCp) item->ResetSceneType(SceneItemType::Indoor);
    HomeModule::Instance().AddHouseSceneItem(item);
  }
  ShowOwnerName();
}

// A missing link gives an empty name. For a house that is not the player's own, the name comes
// from BroInfo, and only while HasCp holds.
std::string House::OwnerName() const {
  PlayerModule& player = PlayerModule::Instance();
  if (IsSelf())
    return player.humanInfo() && player.humanInfo()->dHumanBase() ? player.humanInfo()->dHumanBase()->name()
                                                                  : "";
  const auto& bro = player.HasCp() ? player.BroInfo() : nullptr;
  return bro && bro->dHumanBase() ? bro->dHumanBase()->name() : "";
}

void House::ShowOwnerName() {
  const auto* config = dynamic_cast<HouseConfig*>(furnitureConfig());
  engine::Transform* plate = config ? config->m_houseNameTm : nullptr;
  auto* text = plate ? plate->gameObject()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
  if (!text) return;
  // A player's name is what the player typed: shown as it stands, never read as markup.
  text->setSupportRichText(false);
  text->setText(LocText::GetLocString("Code_Home_10", OwnerName()));
}

// The item is deregistered before the base unloads the model it sits on. Clearing the handle makes
// a second call skip the removal.
void House::OnAssetUnloaded() {
  if (SceneItem* item = m_sceneItem.Get()) HomeModule::Instance().RemoveHouseSceneItem(item);
  m_sceneItem = nullptr;
  EditableItem::OnAssetUnloaded();
}

void House::Upgrade(std::int32_t sn) {
  m_cfgHome = ConfHomeLevel::Get(sn);
  const auto act = ParamConfig::GetValue<std::string>("homeUpgradeAct");
  if (!act || act->empty()) {
    Upgrade();
    return;
  }
  // Read before the model is unloaded, because the act has to play where the old house stood.
  const engine::Vector3 where = model() ? model()->transform()->position() : engine::Vector3(0, 0, 0);
  OnAssetUnloaded();
  ActMgr::Instance().PlayAutoAct(*act, where, {0, 0, 1});
  m_upgradeTime = ParamConfig::GetValue<float>("homeUpgradeTime");
  // A zero wait still finishes at the next frame's countdown.
  if (m_upgradeTime <= 0) m_upgradeTime = 1e-6f;
}

void House::Upgrade() {
  m_upgradeTime = 0;
  if (m_cfgHome) LoadAsset(m_cfgHome->houseAsset());
  if (IsSelf()) {
    if (PanelType type = PanelRegistry::Find("Home.UpgradeHouseResultPanel"))
      PanelManager::Instance().Open(type);
  }
}

// True only on the call that finishes an upgrade. With 0.5 left and frames of 0.2 the timer reads
// 0.3, 0.1, then about −0.1, so the third call finishes; Upgrade() resets it to 0 and later calls
// return at once.
bool House::Update(float deltaTime) {
  if (m_upgradeTime <= 0) return false;
  m_upgradeTime -= deltaTime;
  if (m_upgradeTime > 0) return false;
  Upgrade();
  return true;
}

}  // namespace game::Home
