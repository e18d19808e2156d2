/*
 * Ties one furniture record to a model in the scene and to the packets that place, move or harvest
 * it. Init takes the record, looks up its config row and loads the row's model; Update then swaps
 * models as a fruit piece reaches its growth phases. An edit works on a temporary position and
 * ends in a packet, while the record itself is left for the server's reply to change. Record and
 * row can each be null, and the getters then answer with empty values.
 */
#include "game/home/core/furniture.h"

#include "game/config/conf_home_furniture.h"
#include "game/home/core/home_module.h"
#include "game/home/core/proceeds_furniture_info.h"
#include "game/player/player_module.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_rules.h"

namespace game::Home {

void Furniture::Init(std::shared_ptr<pb::DHomeFurniture> record, bool isSelf) {
  MarkInit(isSelf);
  m_dHomeFurniture = std::move(record);
  m_cfgFurniture = m_dHomeFurniture ? ConfHomeFurniture::Get(m_dHomeFurniture->furnitureSn()) : nullptr;
  // Zero means no phase has been reached, so the row's own model stays until Update counts the
  // first one.
  m_currPhase = 0;
  if (m_cfgFurniture) Load(m_cfgFurniture->modelAsset());
}

void Furniture::Load(const std::string& assetName) {
  m_modelAsset = assetName;
  LoadAsset(assetName);
}

const std::vector<std::int32_t>* Furniture::StoredPos() const {
  return m_dHomeFurniture ? &m_dHomeFurniture->pos() : nullptr;
}

bool Furniture::IsOutdoor() const { return m_dHomeFurniture && IsOutdoorByList(m_dHomeFurniture->pos()); }

std::int32_t Furniture::PlaceType() const { return m_cfgFurniture ? m_cfgFurniture->putPos() : 0; }

std::string Furniture::Name() const { return m_cfgFurniture ? m_cfgFurniture->name() : std::string(); }

std::string Furniture::ID() const {
  return m_dHomeFurniture ? m_dHomeFurniture->furnitureId() : std::string();
}

bool Furniture::IsFruit() const {
  return m_cfgFurniture && m_cfgFurniture->type() == HomeModule::kFruitFurnitureType;
}

void Furniture::InitTempPos() {
  GridPos& edited = editedPos();
  // The first number follows the scene being viewed, not the stored list, which is why the copy
  // below starts at 1: a stored 0,4,6,2,1 opened in the shared scene becomes 1,4,6,2,1.
  edited[0] = HomeModule::Instance().eHomeScene() == HomeModule::EHomeScene::HomeSceneShare ? 1 : 0;
  // A piece from storage keeps what the edited position held.
  const std::vector<std::int32_t>* stored = StoredPos();
  if (!stored) return;
  for (std::size_t i = 1; i < edited.size() && i < stored->size(); ++i) edited[i] = (*stored)[i];
}

void Furniture::SendMoveMsg() {
  if (!m_dHomeFurniture) return;
  auto msg = std::make_shared<pb::CSHomeFurnitureMove>();
  msg->setHumanId(PlayerModule::Instance().HumanId());
  msg->setFurnitureId(m_dHomeFurniture->furnitureId());
  msg->pos().assign(tempPos().begin(), tempPos().end());
  ConnectAPI::QueuePacket(std::move(msg));
}

void Furniture::ApplyEdit() {
  // Editing ends before the record check, so a piece without a record also leaves edit mode,
  // though it sends nothing.
  setIsEditing(false);
  if (!m_dHomeFurniture) return;
  if (!IsTempFurniture() || !m_dHomeFurniture->pos().empty()) {
    SendMoveMsg();
    return;
  }
  auto msg = std::make_shared<pb::CSHomeFurnitureUse>();
  if (HomeModule::Instance().IsFurnitureIdInSuite(m_dHomeFurniture->furnitureId())) {
    msg->setFurnitureId(m_dHomeFurniture->furnitureId());
  } else {
    msg->setFurnitureSn(m_dHomeFurniture->furnitureSn());
    msg->setEQuality(m_dHomeFurniture->quality());
  }
  msg->pos().assign(tempPos().begin(), tempPos().end());
  ConnectAPI::QueuePacket(std::move(msg));
}

void Furniture::OnAssetLoaded(engine::GameObject* model) {
  EditableItem::OnAssetLoaded(model);
  if (!IsInit() || !this->model() || !IsSelf() || !IsFruit()) return;
  auto* bubble =
      UIStageModule::Instance().TakeWidget<ProceedsFurnitureInfo>(UIStageModule::kProceedsFurnitureInfo, "");
  m_proceedsFurnitureInfo = bubble;
  if (!bubble) return;
  bubble->Show(true);
  bubble->Init(this);
  if (HomeModule::Instance().IsEditMode()) bubble->Show(false);
}

void Furniture::OnAssetUnloaded() {
  // The bubble goes back before the base class handles the unload, and the reference is then
  // emptied so that ShowProceedsFurnitureInfo finds nothing to show.
  UIStageModule::GiveBack(m_proceedsFurnitureInfo.Get());
  m_proceedsFurnitureInfo = nullptr;
  EditableItem::OnAssetUnloaded();
}

ProceedsFurnitureInfo* Furniture::proceedsFurnitureInfo() const { return m_proceedsFurnitureInfo.Get(); }

void Furniture::ShowProceedsFurnitureInfo(bool show) {
  if (ProceedsFurnitureInfo* bubble = m_proceedsFurnitureInfo.Get()) bubble->Show(show);
}

void Furniture::Update(float) {
  if (!IsFruit() || !m_dHomeFurniture) return;
  const auto& phases = m_cfgFurniture->confHomeFurnituresub();
  const std::int64_t now = TimeManager::Instance().ServerTime();
  // Counts the phases reached, going on from the last count, so it never steps back. plantTime is
  // in milliseconds and phaseTime in seconds: with phase times 0 and 60, a piece planted 30 s ago
  // stands at 1, and one planted 60 s ago at 2.
  int phase = m_currPhase;
  while (static_cast<std::size_t>(phase) < phases.size() &&
         now >=
             m_dHomeFurniture->plantTime() +
                 static_cast<std::int64_t>(phases.Get(static_cast<std::size_t>(phase))->phaseTime()) * 1000)
    ++phase;
  if (phase == m_currPhase) return;
  m_currPhase = phase;
  // phase has just grown, so it is at least 1 and the index is valid. When several phases pass
  // between two frames, only the last one's model is loaded.
  Load(phases.Get(static_cast<std::size_t>(phase - 1))->phaseModel());
}

bool Furniture::CanHarvest() const {
  return m_dHomeFurniture && pb::IsRipe(*m_dHomeFurniture, TimeManager::Instance().ServerTime());
}

void Furniture::OnInteractive() {
  // CanHarvest also guarantees a record, which the lines below dereference.
  if (!IsFruit() || !CanHarvest()) return;
  auto msg = std::make_shared<pb::CSHomeFurnitureHarvest>();
  msg->setFurnitureId(m_dHomeFurniture->furnitureId());
  ConnectAPI::QueuePacket(std::move(msg));
}

}  // namespace game::Home
