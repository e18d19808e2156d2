/*
 * Keeps the client's state of the home from server messages: furniture, houses, suites, wish list
 * and orders, with the red dots derived from them. A typical handler checks sysMsg, changes the
 * record, adjusts the piece in the scene, then refreshes dots and broadcasts an event. Records are
 * held by shared pointer, so a scene piece and the dictionaries can see the same position. A home
 * info message clears and rebuilds furniture and houses, while scene loading is reached through
 * the HomeSceneSeams callbacks. Update drives growth and the harvest dots.
 */
#include "game/home/core/home_module.h"

#include <algorithm>

#include "engine/hook_call.h"
#include "engine/time.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/param_config.h"
#include "game/home/core/furniture.h"
#include "game/home/core/home_scene_seams.h"
#include "game/home/core/house.h"
#include "game/home/placement/grid_material.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/player_name.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/home_rules.h"
#include "protocol/core/item_records.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// Finds the panel by its registered class name, so this module needs no include of the panel's
// header. A name that is not registered opens nothing. The type inside data has to be the one the
// panel expects, which the compiler cannot check through std::any.
void OpenByName(std::string_view className, std::any data = {}) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type, std::move(data));
}

void CloseByName(std::string_view className) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Close(type, true);
}

// A refused position list (not five numbers) counts as not placed.
bool IsPlacedList(const std::vector<std::int32_t>& pos) { return pb::HomePosRead::From(pos).placed(); }
// An unplaced list answers false here, just as an indoor one does, so a caller that wants to know
// about indoor pieces has to test IsPlacedList first.
bool IsOutdoorList(const std::vector<std::int32_t>& pos) {
  const pb::HomePosRead read = pb::HomePosRead::From(pos);
  return read.placed() && read.pos()->IsOutdoor();
}

// Judges by the record's config row, so it also works for pieces that have no scene object. A
// record whose sn has no row counts as not fruit.
bool IsFruit(const pb::DHomeFurniture& record) {
  const auto row = ConfHomeFurniture::Get(record.furnitureSn());
  return row && row->type() == HomeModule::kFruitFurnitureType;
}

}  // namespace

// One shared set of callbacks. An entry may be unset, so this file goes through RunHook or tests
// the entry before calling it.
HomeSceneSeams& HomeSceneSeams::Get() { return engine::Singleton<HomeSceneSeams>::Instance(); }

// The scene's traits are set before the base Init runs, so the base already finds them in place.
void HomeModule::Init() {
  m_isPublicScene = true;
  m_SceneType = SceneType::Home;
  m_playerObstacleAvoidanceType = engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance;
  InteractiveSceneModule::Init();
}

void HomeModule::RegMsgAndEvents() {
  InteractiveSceneModule::RegMsgAndEvents();
  RegFurnitureMsgs();
  RegHouseMsgs();
  RegSuiteMsgs();
  RegOrderMsgs();
  m_shop.Register(EHandler(), this);
  RegEvents();
}

void HomeModule::RegFurnitureMsgs() {
  EventHandler& h = EHandler();
  h.RegMsg(pb::MsgDef::SCHomeInfo, On<pb::SCHomeInfo>(this, [this](const auto& msg) { OnHomeInfo(msg); }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureInfo,
           On<pb::SCHomeFurnitureInfo>(this, [this](const auto& msg) { OnFurnitureInfo(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureRemove,
           On<pb::SCHomeFurnitureRemove>(this, [this](const auto& msg) { OnFurnitureRemove(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureNumChange,
           On<pb::SCHomeFurnitureNumChange>(this, [this](const auto& msg) {
             // Only own pieces are looked up, so a count for an unknown id changes nothing and
             // sends no event.
             if (auto record = OwnRecord(msg->furnitureId())) {
               record->setNum(msg->num());
               Messenger::Broadcast(GameEvent::Home_FurnitureInfoChange);
             }
           }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureHarvest, On<pb::SCHomeFurnitureHarvest>(this, [this](const auto& msg) {
             if (msg->sysMsg() != 0) {
               PopupManager::ShowTips(msg->sysMsg());
               return;
             }
             // The reply supplies only the id. What the panel shows as harvested comes from the
             // config row's item and amount, so the record must still be known here.
             const auto record = OwnRecord(msg->furnitureId());
             const auto row = record ? ConfHomeFurniture::Get(record->furnitureSn()) : nullptr;
             if (!row) return;
             auto produce = std::make_shared<pb::DProduce>();
             produce->setSn(row->addItemSn());
             produce->setNum(row->addItemNum());
             OpenByName("GetProducePanel", std::vector<std::shared_ptr<pb::DProduce>>{produce});
           }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureUse,
           On<pb::SCHomeFurnitureUse>(this, [this](const auto& msg) { OnFurnitureUse(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureMove,
           On<pb::SCHomeFurnitureMove>(this, [this](const auto& msg) { OnFurnitureMove(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureUnload,
           On<pb::SCHomeFurnitureUnload>(this, [this](const auto& msg) { OnFurnitureUnload(*msg); }));
  h.RegMsg(pb::MsgDef::SCSellFurniture,
           On<pb::SCSellFurniture>(this, [this](const auto& msg) { OnSellFurniture(*msg); }));
}

void HomeModule::RegHouseMsgs() {
  EventHandler& h = EHandler();
  h.RegMsg(pb::MsgDef::SCHomePos, On<pb::SCHomePos>(this, [this](const auto& msg) { OnHomePos(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeHouseMove,
           On<pb::SCHomeHouseMove>(this, [this](const auto& msg) { OnHouseMove(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeAddLv, On<pb::SCHomeAddLv>(this, [this](const auto& msg) { OnAddLv(*msg); }));
}

void HomeModule::RegSuiteMsgs() {
  EventHandler& h = EHandler();
  h.RegMsg(pb::MsgDef::SCHomeFurnitureSuite, On<pb::SCHomeFurnitureSuite>(this, [this](const auto& msg) {
             for (const auto& suite : msg->dHomeFurnitureSuite()) {
               if (!suite) continue;
               // Suites are merged by sn, and one that this message does not name keeps its
               // record. A blank id stands for an empty slot and is not entered in the id set,
               // which answers whether a piece belongs to a suite.
               m_furnitureSuiteDict[suite->suiteSn()] = suite;
               for (const std::string& id : suite->furnitureId()) {
                 if (!id.empty()) m_suiteFurnitureSet.insert(id);
               }
             }
             RefreshSuiteStatus();
             Messenger::Broadcast(GameEvent::Home_FurnitureSuiteChange);
           }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureSuiteChange,
           On<pb::SCHomeFurnitureSuiteChange>(this, [this](const auto& msg) { OnSuiteChange(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeFurnitureSuiteAddQuality,
           On<pb::SCHomeFurnitureSuiteAddQuality>(this, [this](const auto& msg) {
             if (msg->sysMsg() != 0) {
               PopupManager::ShowTips(msg->sysMsg());
               return;
             }
             // The record is changed in place before the panel opens, because the panel is handed
             // that same shared record and should find the new quality in it.
             const auto found = m_furnitureSuiteDict.find(msg->suiteSn());
             if (found == m_furnitureSuiteDict.end()) return;
             found->second->setQuality(msg->quality());
             OpenByName("Home.UpgradeSuitePanel", found->second);
             RefreshSuiteStatus();
             Messenger::Broadcast(GameEvent::Home_FurnitureSuiteChange);
           }));
  h.RegMsg(pb::MsgDef::SCHomeWishFurnitureInfo,
           On<pb::SCHomeWishFurnitureInfo>(this, [this](const auto& msg) {
             // Puts a fresh vector in place of the old list, whereas the single-slot change below
             // writes into the existing one.
             m_furnitureWishList = std::make_shared<std::vector<std::int32_t>>(msg->furnitureSn());
           }));
  h.RegMsg(pb::MsgDef::SCHomeWishFurnitureChange,
           On<pb::SCHomeWishFurnitureChange>(this, [this](const auto& msg) {
             if (msg->sysMsg() != 0) {
               PopupManager::ShowTips(msg->sysMsg());
               return;
             }
             // A slot the list does not have is ignored rather than written past its end.
             if (!m_furnitureWishList || msg->index() < 0 ||
                 static_cast<std::size_t>(msg->index()) >= m_furnitureWishList->size())
               return;
             (*m_furnitureWishList)[static_cast<std::size_t>(msg->index())] = msg->furnitureSn();
             Messenger::Broadcast(GameEvent::Home_FurnitureWishChange);
           }));
}

void HomeModule::RegOrderMsgs() {
  EventHandler& h = EHandler();
  h.RegMsg(pb::MsgDef::SCHomeAppointOrderInfo, On<pb::SCHomeAppointOrderInfo>(this, [this](const auto& msg) {
             // The dictionary has to be complete before the list is built, since the second pass
             // compares each record with the one the dictionary kept. With orders a, b and then a
             // again, the dictionary holds the later a and the list becomes b, a.
             m_assistantOrderDict.clear();
             m_assistantOrderList.clear();
             for (const auto& order : msg->dOrderInfo()) {
               if (order) m_assistantOrderDict[order->orderId()] = order;
             }
             // The board lists them as the server did, each id once (the record the dictionary kept).
             for (const auto& order : msg->dOrderInfo()) {
               if (order && m_assistantOrderDict[order->orderId()] == order)
                 m_assistantOrderList.push_back(order);
             }
             Messenger::Broadcast(GameEvent::Home_AssistantOrderChange);
           }));
  // One callback serves both replies. It tries the message as each of the two types, and only the
  // cast that fits supplies a sysMsg; anything else about the reply is ignored.
  const auto tipOnly = [this](int id) {
    EHandler().RegMsg(id, MsgHandler::Callback::Bind(this, [](const MsgHandler::Message& m) {
                        std::int32_t sysMsg = 0;
                        if (auto submit = MsgHandler::As<pb::SCHomeOrderAppointSubmit>(m))
                          sysMsg = submit->sysMsg();
                        if (auto change = MsgHandler::As<pb::SCHomeOrderChange>(m)) sysMsg = change->sysMsg();
                        if (sysMsg != 0) PopupManager::ShowTips(sysMsg);
                      }));
  };
  tipOnly(pb::MsgDef::SCHomeOrderAppointSubmit);
  tipOnly(pb::MsgDef::SCHomeOrderChange);
  h.RegMsg(pb::MsgDef::SCHomeOrderReceive,
           On<pb::SCHomeOrderReceive>(this, [this](const auto& msg) { OnOrderReceive(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeBusinessOrderInfo,
           On<pb::SCHomeBusinessOrderInfo>(this, [this](const auto& msg) { OnBusinessOrderInfo(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeOrderStatus, On<pb::SCHomeOrderStatus>(this, [this](const auto& msg) {
             // An order that has left the board is skipped. Otherwise the dot is recomputed from
             // the new status before listeners hear of the change.
             const auto order = CommerceOrder(msg->orderId());
             if (!order) return;
             order->setStatus(msg->status());
             RefreshCommerceOrderStatus();
             Messenger::Broadcast(GameEvent::Home_OrderStatusChange, msg->orderId());
           }));
  h.RegMsg(pb::MsgDef::SCHomeOrderHonoree,
           On<pb::SCHomeOrderHonoree>(this, [this](const auto& msg) { OnOrderHonoree(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeMonsterChange,
           On<pb::SCHomeMonsterChange>(this, [this](const auto& msg) { OnMonsterChange(*msg); }));
  h.RegMsg(pb::MsgDef::SCHomeOrderChallengeNumChange,
           On<pb::SCHomeOrderChallengeNumChange>(this, [this](const auto& msg) {
             // No dot is refreshed here, because the commerce dot is worked out from order
             // statuses and does not look at the number of challenges.
             if (const auto order = CommerceOrder(msg->orderId()))
               order->setChallengeNum(msg->challengeNum());
           }));
  h.RegMsg(pb::MsgDef::SCHomeOrderBusinessFight, On<pb::SCHomeOrderBusinessFight>(this, [](const auto& msg) {
             if (msg->sysMsg() > 0) PopupManager::ShowTips(msg->sysMsg());
           }));
}

void HomeModule::RegEvents() {
  EventHandler& h = EHandler();
  // The upgrade dot depends on both the player's level and an item amount, hence the same refresh
  // for the level and money events.
  h.RegEvent(GameEvent::Player_LevelChange,
             MessengerCallback<>::Bind(this, [this] { RefreshUpgradeStatus(); }));
  h.RegEvent(GameEvent::Player_MoneyChange, MessengerCallback<>::Bind(this, [this] {
               RefreshUpgradeStatus();
               RefreshAssistantOrderStatus();
             }));
  // A daily reset can bring free purchases back, which is one of the two conditions that light the
  // assistant order dot.
  h.RegEvent(GameEvent::Player_DailyResetChange,
             MessengerCallback<>::Bind(this, [this] { RefreshAssistantOrderStatus(); }));
  h.RegEvent(GameEvent::Player_BroChange, MessengerCallback<>::Bind(this, [this] {
               // The loaded home no longer counts as valid once the partner changes, and the flag
               // stays down until OnHomeInfo raises it again. While the success panel is open the
               // request is held back, and the event for its closing sends it instead, so the home
               // is not rebuilt behind the panel.
               m_roomInited = false;
               if (!PanelManager::Instance().IsPanelOpen(PanelRegistry::Find("SynthesizedSuccessPanel")))
                 RequestHomeInfo();
             }));
  h.RegEvent(GameEvent::Player_SynthesizedSuccessPanelClosed,
             MessengerCallback<>::Bind(this, [this] { RequestHomeInfo(); }));
  h.RegEvent(GameEvent::Player_ModUnlockChange, MessengerCallback<>::Bind(this, [] {
               // The dot is locked while the home function is not available to the player,
               // whatever its own status says.
               RedPointManager::Instance().UpdateLockStatus(
                   RedPointType::Home, !PlayerModule::Instance().HasFun(pb::EMod::ModHome, true));
             }));
  h.RegEvent(GameEvent::Scene_WillHideLoading,
             MessengerCallback<>::Bind(this, [] { engine::RunHook(HomeSceneSeams::Get().openAskedPanel); }));
}

void HomeModule::Reset() {
  InteractiveSceneModule::Reset();
  // ClearHome also runs for each new home info message, so it covers only what that message
  // rebuilds. Orders, suites, the wish list and the best qualities come or grow separately and
  // must outlast it, which is why they are cleared here instead.
  ClearHome();
  Home::GridMaterial::Clear();
  m_assistantOrderDict.clear();
  m_assistantOrderList.clear();
  m_commerceOrderDict.clear();
  m_furnitureNewFlagSet.clear();
  m_furnitureSuiteDict.clear();
  m_selfFurnitureQualityDict.clear();
  m_suiteFurnitureSet.clear();
  // Emptying the rows is also what lets BuildFurnitureSnToSuiteDict build them again, as it
  // returns early while there are any.
  m_suiteRows.clear();
  m_furnitureWishList.reset();
}

// Covers what Reset leaves alone: the shop, the commerce fight in progress, the chosen scene and
// the pending panel. After this the module is back in the shared scene with no order selected.
void HomeModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_shop = HomeShop{};
  m_commerceOrderRefreshTime = 0;
  m_currCommerceOrderId.clear();
  m_currCommerceFightFinish = false;
  m_lastCommerceOrderProgress = 0;
  m_needOpenActivityPanel = false;
  m_homeCanUpgrade = false;
  m_eHomeScene = m_ePrevHomeScene = EHomeScene::HomeSceneShare;
  m_openPanelType = OpenPanelType::None;
  m_selfHouseItemName = nullptr;
}

void HomeModule::ClearHome() {
  ClearOtherPlayers();
  // The scene hook runs while the placed pieces, houses and records still exist. Moving it below
  // the clears would leave it with empty dictionaries and null houses.
  engine::RunHook(HomeSceneSeams::Get().unloadSceneObjects);
  for (auto& [id, item] : m_currScenePlacedFurnitureDict) item->DeInit();
  m_currScenePlacedFurnitureDict.clear();
  ReleaseTemp();
  m_selfHouse.reset();
  m_cpHouse.reset();
  // From here until the next home info, handlers that need m_homeInfo return early.
  m_homeInfo.reset();
  m_selfAllFurnitureDict.clear();
  m_cpAllFurnitureDict.clear();
  m_selfFurnitureOrder.clear();
  m_shop.ClearBuyRecords();
  m_roomInited = false;
}

void HomeModule::Update() {
  InteractiveSceneModule::Update();
  const float frame = engine::Time::deltaTime();
  // Either house can be missing, for instance after ClearHome, so both are tested.
  for (Home::House* house : {SelfHouse(), CpHouse()}) {
    if (house) house->Update(frame);
  }
  // A copy, since a phase's model may arrive and a piece may go while the pieces are walked.
  const auto placed = m_currScenePlacedFurnitureDict;
  // The copied map shares ownership, so a piece erased from the real one during this walk stays
  // alive until the walk ends. Entries that are not Furniture are passed over by the cast.
  for (const auto& [id, item] : placed) {
    if (auto* furniture = dynamic_cast<Home::Furniture*>(item.get())) furniture->Update(frame);
  }
  // Ripeness comes with time and not with a message, so these dots have to be checked again each
  // frame.
  RefreshHarvestStatus();
}

// ---------------------------------------------------------------------------------------------- furniture

void HomeModule::OnHomeInfo(const std::shared_ptr<pb::SCHomeInfo>& msg) {
  // Clearing must come before the message is stored, because ClearHome also resets m_homeInfo. It
  // drops the scene pieces as well, so none of them is left pointing at a record from the previous
  // message.
  ClearHome();
  m_homeInfo = msg;
  for (const auto& record : msg->dHomeFurniture()) {
    if (!record) continue;
    // An id goes into the order list once even if it is repeated, while the dictionary keeps its
    // last record. For ids a, b, a the order is a, b.
    if (!m_selfAllFurnitureDict.contains(record->furnitureId()))
      m_selfFurnitureOrder.push_back(record->furnitureId());
    m_selfAllFurnitureDict[record->furnitureId()] = record;
    // Passing false keeps this loop silent; otherwise a home with many pieces could broadcast a
    // quality change for each of them.
    RaiseBestQuality(*record, false);
  }
  for (const auto& record : msg->dHomeFurnitureCPUse()) {
    if (record) m_cpAllFurnitureDict[record->furnitureId()] = record;
  }
  m_roomInited = true;
  RefreshUpgradeStatus();
  RefreshDesignProceedsStatus();
  // When the home is not on screen the data simply waits, and no scene work is done.
  if (!IsShow()) return;
  // A player without a partner cannot stay in the partner's scene, so the scene is switched before
  // the reload hook runs. Both arguments are the shared scene, so the previous scene does not lead
  // back there either.
  if (m_eHomeScene == EHomeScene::HomeSceneCP && !PlayerModule::Instance().HasCp())
    setHomeScene(EHomeScene::HomeSceneShare, EHomeScene::HomeSceneShare);
  engine::RunHook(HomeSceneSeams::Get().reloadScene);
}

void HomeModule::OnFurnitureInfo(const pb::SCHomeFurnitureInfo& msg) {
  // Anything that is not the player's own is filed under the partner. The two dictionaries stay
  // apart because suites, best quality and the dots are worked out from own pieces alone.
  const bool own = IsOwn(msg.humanId());
  for (const auto& record : msg.dHomeFurniture()) {
    if (!record) continue;
    if (own) {
      if (!m_selfAllFurnitureDict.contains(record->furnitureId()))
        m_selfFurnitureOrder.push_back(record->furnitureId());
      m_selfAllFurnitureDict[record->furnitureId()] = record;
      RaiseBestQuality(*record, true);
      RefreshDesignProceedsStatus();
    } else {
      m_cpAllFurnitureDict[record->furnitureId()] = record;
      // A partner's piece that is not yet standing is offered to the scene at once. The check on
      // the placed dictionary prevents a second object for the same id.
      const auto& create = HomeSceneSeams::Get().createPartnerFurniture;
      if (IsShow() && !m_currScenePlacedFurnitureDict.contains(record->furnitureId()) && create)
        create(record);
    }
  }
  // One event covers the whole batch, sent after the last record is stored.
  if (own) Messenger::Broadcast(GameEvent::Home_FurnitureInfoChange);
}

void HomeModule::OnFurnitureRemove(const pb::SCHomeFurnitureRemove& msg) {
  bool ownRemoved = false;
  // The message does not say whose pieces these are, so each id is tried among the own records
  // first and then among the partner's. The scene object is shut down before it leaves the
  // dictionary, and the order list is trimmed along with the own records so that the two keep the
  // same ids.
  for (const std::string& id : msg.furnitureId()) {
    if (const auto placed = m_currScenePlacedFurnitureDict.find(id);
        placed != m_currScenePlacedFurnitureDict.end()) {
      placed->second->DeInit();
      m_currScenePlacedFurnitureDict.erase(placed);
    }
    if (m_selfAllFurnitureDict.erase(id) > 0) {
      std::erase(m_selfFurnitureOrder, id);
      ownRemoved = true;
    } else {
      m_cpAllFurnitureDict.erase(id);
    }
  }
  if (ownRemoved) Messenger::Broadcast(GameEvent::Home_FurnitureInfoChange);
}

void HomeModule::OnFurnitureUse(const pb::SCHomeFurnitureUse& msg) {
  const bool own = IsOwn(msg.humanId());
  // A refusal of the player's own request also throws away the piece being placed, since it never
  // got a position. A refusal meant for the partner is ignored here.
  if (msg.sysMsg() != 0) {
    if (!own) return;
    PopupManager::ShowTips(msg.sysMsg());
    ReleaseTemp();
    return;
  }
  if (!own) {
    const auto found = m_cpAllFurnitureDict.find(msg.furnitureId());
    if (found == m_cpAllFurnitureDict.end()) return;
    // For the partner only the record changes; the own placing state must not be touched, as the
    // player may be placing a piece at the same moment.
    found->second->pos() = msg.pos();
    found->second->setPlantTime(msg.plantTime());
    found->second->setFruitRipeTime(msg.fruitRipeTime());
    return;
  }
  if (const auto record = OwnRecord(msg.furnitureId())) {
    record->pos() = msg.pos();
    record->setPlantTime(msg.plantTime());
    record->setFruitRipeTime(msg.fruitRipeTime());
    // The temporary piece turns into the placed one. It is moved out of m_tempFurniture first, so
    // a later ReleaseTemp cannot shut it down.
    if (m_tempFurniture) {
      std::shared_ptr<Home::PlacedItem> placed = std::move(m_tempFurniture);
      m_tempFurnitureId.clear();
      placed->SetTemporary(false);
      // A request by sn and quality leaves the choice of piece to the server, so the temporary
      // piece takes over the record named in the reply and is filed under that id. The record
      // already holds the new position when RefreshTransform runs.
      placed->SetRecord(record);
      placed->RefreshTransform();
      m_currScenePlacedFurnitureDict[msg.furnitureId()] = std::move(placed);
    }
    RefreshDesignProceedsStatus();
  }
  Messenger::Broadcast(GameEvent::Home_FurniturePlacedChange);
}

void HomeModule::OnFurnitureMove(const pb::SCHomeFurnitureMove& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    ReleaseTemp();
    return;
  }
  const auto record = OwnRecord(msg.furnitureId());
  if (const auto placed = m_currScenePlacedFurnitureDict.find(msg.furnitureId());
      placed != m_currScenePlacedFurnitureDict.end()) {
    // The order matters: the used cells are cleared while the record still has the old position,
    // then the position is written, then the transform is refreshed from it.
    placed->second->ClearGridUsed();
    if (record) record->pos() = msg.pos();
    placed->second->RefreshTransform();
    return;
  }
  if (!record) return;
  record->pos() = msg.pos();
  // A piece brought over from the other scene is still temporary when its move is accepted. The id
  // is compared because the player may have begun placing another piece in the meantime. Unlike
  // OnFurnitureUse this sets no record, as the move request already named the exact piece.
  if (m_tempFurniture && m_tempFurnitureId == msg.furnitureId()) {
    std::shared_ptr<Home::PlacedItem> placed = std::move(m_tempFurniture);
    m_tempFurnitureId.clear();
    placed->SetTemporary(false);
    placed->RefreshTransform();
    m_currScenePlacedFurnitureDict[msg.furnitureId()] = std::move(placed);
  }
}

void HomeModule::OnFurnitureUnload(const pb::SCHomeFurnitureUnload& msg) {
  if (msg.sysMsg() != 0) {
    if (IsOwn(msg.humanId())) PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // A piece that is not standing in the current scene is left alone, its record included.
  const auto placed = m_currScenePlacedFurnitureDict.find(msg.furnitureId());
  if (placed == m_currScenePlacedFurnitureDict.end()) return;
  placed->second->DeInit();
  // An empty list is how a record says that it is in storage. The piece is shut down first, while
  // the record still has its position.
  if (const auto record = OwnRecord(msg.furnitureId())) record->pos().clear();
  m_currScenePlacedFurnitureDict.erase(placed);
  Messenger::Broadcast(GameEvent::Home_FurniturePlacedChange);
}

void HomeModule::OnSellFurniture(const pb::SCSellFurniture& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // The server's count is capped, so that a bad count cannot make the rows without end.
  constexpr std::int32_t kMaxRowsPerEntry = 999;
  std::vector<std::shared_ptr<pb::DDecompose>> rows;
  for (const auto& removed : msg.dFurnitureRemove()) {
    if (!removed) continue;
    const auto row = ConfHomeFurniture::Get(removed->furnitureSn());
    // A negative count becomes 0 and gives no rows. A count of 3 gives three rows of one piece
    // each, and 5000 gives 999.
    const std::int32_t count = std::clamp(removed->removeNum(), 0, kMaxRowsPerEntry);
    for (std::int32_t i = 0; i < count; ++i) {
      auto line = std::make_shared<pb::DDecompose>();
      line->setEquipSn(removed->furnitureSn());
      line->setQuality(removed->eQuality());
      // A piece without a config row still gets its line, with 0 as both item and amount, so the
      // number of rows matches the pieces removed.
      line->addItemSn().push_back(row ? row->sellMoneyType() : 0);
      line->addItemNum().push_back(row ? row->sellValue() : 0);
      rows.push_back(std::move(line));
    }
  }
  OpenByName("EquipSplitResultPanel", std::move(rows));
}

// ------------------------------------------------------------------------------------------------- houses

void HomeModule::OnHomePos(const pb::SCHomePos& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // A message for the side the player already has must stop here, because a second swap would undo
  // the first.
  if (!m_homeInfo || msg.isLeft() == m_homeInfo->isLeft()) return;
  const bool outdoors = IsShow() && m_eHomeScene == EHomeScene::HomeSceneShare;
  // The edit screens close before the positions are swapped, so no edit goes on against the old
  // layout. Indoors the houses' places do not show, so only the data changes.
  if (outdoors) CloseEditScreens();
  std::swap(m_homeInfo->housePos(), m_homeInfo->cpHousePos());
  m_homeInfo->setIsLeft(msg.isLeft());
  if (outdoors) engine::RunHook(HomeSceneSeams::Get().repositionOutdoor);
}

void HomeModule::OnHouseMove(const pb::SCHomeHouseMove& msg) {
  const bool own = IsOwn(msg.humanId());
  if (msg.sysMsg() != 0) {
    if (own) PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  if (!m_homeInfo) return;
  // A reference to the member and not a copy; it may be null when no house stands in the scene.
  // The position is stored even then, and only the grid and transform steps are skipped.
  const std::shared_ptr<Home::PlacedItem>& house = own ? m_selfHouse : m_cpHouse;
  if (house) house->ClearGridUsed();
  (own ? m_homeInfo->housePos() : m_homeInfo->cpHousePos()) = msg.pos();
  if (house) house->RefreshTransform();
}

void HomeModule::OnAddLv(const pb::SCHomeAddLv& msg) {
  if (!m_homeInfo) return;
  const bool own = IsOwn(msg.humanId());
  if (msg.sysMsg() != 0) {
    if (own) PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  if (own) {
    // Only the own level enters into the upgrade check, so the partner's branch has no dot to
    // refresh.
    m_homeInfo->setMeHomeLv(msg.homeLv());
    RefreshUpgradeStatus();
  } else {
    m_homeInfo->setCpHomeLv(msg.homeLv());
  }
  if (IsShow()) {
    // The level is already stored when the hook is called, and the hook gets the owner's id to
    // tell which house to change.
    if (const auto& apply = HomeSceneSeams::Get().applyHomeLevel) apply(msg.humanId());
  }
}

// ------------------------------------------------------------------------------------------------- suites

void HomeModule::OnSuiteChange(const pb::SCHomeFurnitureSuiteChange& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // The suite must be known and the index must fall inside its list. If either fails, the records
  // stay as they are, but the dot refresh and the event at the end still run.
  const auto suite = m_furnitureSuiteDict.find(msg.suiteSn());
  const bool slotKnown = suite != m_furnitureSuiteDict.end() && msg.index() >= 0 &&
                         static_cast<std::size_t>(msg.index()) < suite->second->furnitureId().size();
  // A slot outside the suite's list is ignored, as an unknown suite is.
  if (slotKnown) {
    std::string& slot = suite->second->furnitureId()[static_cast<std::size_t>(msg.index())];
    std::shared_ptr<Home::PlacedItem> moved;
    // slot is a reference that is overwritten below, and the old id is still needed afterwards to
    // find the old record, so it is copied here.
    const std::string oldId = slot;
    if (!oldId.empty()) {
      m_suiteFurnitureSet.erase(oldId);
      if (const auto placed = m_currScenePlacedFurnitureDict.find(oldId);
          placed != m_currScenePlacedFurnitureDict.end()) {
        // If the old piece stands in the scene, its object is kept for the new one. Say a stands
        // at some position and b takes its slot: b receives a's position, a's list is emptied, and
        // the same object now carries b's record under b's key.
        moved = placed->second;
        m_currScenePlacedFurnitureDict.erase(placed);
      }
    }
    slot = msg.furnitureId();
    m_suiteFurnitureSet.insert(msg.furnitureId());
    const auto newRecord = OwnRecord(msg.furnitureId());
    if (moved) {
      const auto oldRecord = OwnRecord(oldId);
      if (newRecord && oldRecord) {
        // Copy first, then clear. The other way round, both pieces would end up in storage.
        newRecord->pos() = oldRecord->pos();
        oldRecord->pos().clear();
      }
      if (newRecord) moved->SetRecord(newRecord);
      m_currScenePlacedFurnitureDict[msg.furnitureId()] = std::move(moved);
    } else if (newRecord) {
      // With nothing standing to replace, the new piece is not placed by this change, so it is
      // flagged as new for the decorate dot.
      AddFurnitureNewFlag(msg.furnitureId());
    }
  }
  RefreshSuiteStatus();
  Messenger::Broadcast(GameEvent::Home_FurnitureSuiteChange);
}

void HomeModule::RaiseBestQuality(const pb::DHomeFurniture& record, bool withEvent) {
  const auto known = m_selfFurnitureQualityDict.find(record.furnitureSn());
  // The stored quality only rises, and an equal one stops here without an event. Removing or
  // selling a piece does not lower it either, so this is the best quality seen since the last
  // Reset and not necessarily one still owned.
  if (known != m_selfFurnitureQualityDict.end() && known->second >= record.quality()) return;
  m_selfFurnitureQualityDict[record.furnitureSn()] = record.quality();
  if (!withEvent) return;
  RefreshSuiteStatus();
  Messenger::Broadcast(GameEvent::Home_FurnitureMaxQualityChange);
}

// nullopt means no piece with this sn has been seen, which is different from having one of the
// lowest quality.
std::optional<pb::EQuality> HomeModule::BestQuality(std::int32_t furnitureSn) const {
  const auto found = m_selfFurnitureQualityDict.find(furnitureSn);
  if (found == m_selfFurnitureQualityDict.end()) return std::nullopt;
  return found->second;
}

void HomeModule::BuildFurnitureSnToSuiteDict() {
  // Built once and then reused until Reset empties it.
  if (!m_suiteRows.empty()) return;
  for (const auto& row : ConfHomeSuite::array()) {
    pb::SuiteRow suite{row->sn(), {}};
    // By repetition position, so that a dropped blank member never moves a later one into its slot.
    for (std::size_t i = 0; i < row->confHomeSuitesub().size(); ++i) {
      const int position = row->confHomeSuitesub().PositionOf(i);
      if (position < 0) continue;
      // The list grows to reach the position, with 0 in the gaps. If only positions 0 and 2 carry
      // members x and z, the result is x, 0, z, and z keeps index 2, which has to match the slot
      // index in the server's suite record.
      if (suite.furnitureSns.size() <= static_cast<std::size_t>(position))
        suite.furnitureSns.resize(static_cast<std::size_t>(position) + 1, 0);
      suite.furnitureSns[static_cast<std::size_t>(position)] = row->confHomeSuitesub().Get(i)->furnitureSn();
    }
    m_suiteRows.push_back(std::move(suite));
  }
}

void HomeModule::GetSuiteInfoByFurnitureSn(std::int32_t furnitureSn, std::int32_t& suiteSn,
                                           std::int32_t& index) const {
  // Gaps in the suite rows are stored as 0, so looking up sn 0 would match one of them; it is
  // turned away first. When nothing is found both results are 0, and since 0 is also a real index,
  // callers have to test suiteSn. Rows must have been built beforehand.
  const std::optional<pb::SuiteSlot> slot =
      furnitureSn == 0 ? std::nullopt : pb::FindSuiteSlot(m_suiteRows, furnitureSn);
  suiteSn = slot ? slot->suiteSn : 0;
  index = slot ? slot->index : 0;
}

std::shared_ptr<pb::DHomeFurniture> HomeModule::GetBestFurnitureNotInSuite(std::int32_t furnitureSn) const {
  std::shared_ptr<pb::DHomeFurniture> best;
  // Walks the order of arrival and replaces the choice only for a strictly higher quality, so
  // among equals the piece that arrived first wins. Walking the dictionary instead would tie the
  // choice to its own ordering.
  for (const std::string& id : m_selfFurnitureOrder) {
    const auto record = OwnRecord(id);
    if (!record || record->furnitureSn() != furnitureSn || IsFurnitureIdInSuite(id)) continue;
    if (!best || record->quality() > best->quality()) best = record;
  }
  return best;
}

// Tells whether a piece of this sn and quality would improve its suite slot. A piece outside any
// known suite never does, an empty slot can take any quality, and a filled slot needs a strictly
// higher one, so equal quality answers false.
bool HomeModule::FurnitureCanUpgrade(std::int32_t furnitureSn, pb::EQuality quality) const {
  std::int32_t suiteSn = 0;
  std::int32_t index = 0;
  GetSuiteInfoByFurnitureSn(furnitureSn, suiteSn, index);
  if (suiteSn == 0) return false;
  const auto suite = m_furnitureSuiteDict.find(suiteSn);
  if (suite == m_furnitureSuiteDict.end()) return false;
  const auto& ids = suite->second->furnitureId();
  const auto record = static_cast<std::size_t>(index) < ids.size()
                          ? OwnRecord(ids[static_cast<std::size_t>(index)])
                          : nullptr;
  if (!record) return true;
  return record->quality() < quality;
}

bool HomeModule::FurnitureInSuiteCanUpgrade(std::int32_t furnitureSn) const {
  const std::optional<pb::EQuality> best = BestQuality(furnitureSn);
  return best && FurnitureCanUpgrade(furnitureSn, *best);
}

bool HomeModule::FurnitureSuiteCanUpgrade(std::int32_t suiteSn) const {
  const auto suite = m_furnitureSuiteDict.find(suiteSn);
  if (suite == m_furnitureSuiteDict.end()) return false;
  for (const std::string& id : suite->second->furnitureId()) {
    const auto record = OwnRecord(id);
    // Each slot has to hold an own piece above the suite's present quality. One empty slot, or one
    // piece merely equal to it, is enough to refuse.
    if (!record || record->quality() <= suite->second->quality()) return false;
  }
  return true;
}

// Covers own pieces only; an id belonging to the partner has no own record and answers false.
bool HomeModule::IsFurniturePlaced(const std::string& furnitureId) const {
  const auto record = OwnRecord(furnitureId);
  return record && IsPlacedList(record->pos());
}

void HomeModule::AddFurnitureNewFlag(const std::string& furnitureId) {
  const auto record = OwnRecord(furnitureId);
  if (!record) return;
  // Only pieces of QualityYellow or higher are marked as new; a lower one leaves the set, and with
  // it the dot, as it was.
  if (record->quality() >= pb::EQuality::QualityYellow) m_furnitureNewFlagSet.insert(furnitureId);
  RefreshDesignDecorateStatus();
}

void HomeModule::RemoveAllFurnitureNewFlag() {
  // Nothing was flagged, so the dot needs no update.
  if (m_furnitureNewFlagSet.empty()) return;
  m_furnitureNewFlagSet.clear();
  RefreshDesignDecorateStatus();
}

// ------------------------------------------------------------------------------------------------- orders

void HomeModule::OnOrderReceive(const pb::SCHomeOrderReceive& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // The id alone decides which board the reward belongs to. Taking one assistant order empties the
  // whole assistant board until the server sends a new list. A commerce order stays on its board
  // here, and its status and award messages deal with it.
  if (m_assistantOrderDict.contains(msg.orderId())) {
    OpenByName("Home.AssistantOrderRewardPanel", msg.drops());
    CloseByName("Home.AssistantOrderDetailPanel");
    m_assistantOrderDict.clear();
    m_assistantOrderList.clear();
    Messenger::Broadcast(GameEvent::Home_AssistantOrderChange);
  } else if (m_commerceOrderDict.contains(msg.orderId())) {
    OpenByName("Home.CommerceOrderRewardPanel", msg.drops());
  }
}

void HomeModule::OnBusinessOrderInfo(const pb::SCHomeBusinessOrderInfo& msg) {
  m_commerceOrderDict.clear();
  const std::int64_t self = PlayerModule::Instance().HumanId();
  for (const auto& order : msg.dOrderInfo()) {
    if (!order) continue;
    // An order whose reward the player has already taken is shown as ended, whatever status the
    // server sent. An award id of 0 marks a free place, so without the check on self a player id
    // of 0 would match it.
    if (self != 0 && (order->awardId1() == self || order->awardId2() == self))
      order->setStatus(pb::EOrderStatus::orderEnd);
    m_commerceOrderDict[order->orderId()] = order;
  }
  m_commerceOrderRefreshTime = msg.nextTime();
  RefreshCommerceOrderStatus();
  Messenger::Broadcast(GameEvent::Home_CommerceOrderChange);
}

void HomeModule::OnOrderHonoree(const pb::SCHomeOrderHonoree& msg) {
  const auto order = CommerceOrder(msg.orderId());
  if (!order) return;
  // The first free award place is filled. If the partner claims first, awardId1 takes the partner
  // and the order stays; when the player follows, awardId2 is filled, the status becomes ended,
  // and the order is removed below because both places are taken.
  if (order->awardId1() == 0) {
    order->setAwardId1(msg.humanId());
  } else {
    order->setAwardId2(msg.humanId());
  }
  if (IsOwn(msg.humanId())) order->setStatus(pb::EOrderStatus::orderEnd);
  // One claim is enough to remove an order when there is no partner to make the second, or when
  // the order is special. The event that follows is sent even after the removal, so a listener may
  // no longer find the order by its id.
  if (!PlayerModule::Instance().HasCp() || order->isSpecial() ||
      (order->awardId1() != 0 && order->awardId2() != 0))
    m_commerceOrderDict.erase(msg.orderId());
  RefreshCommerceOrderStatus();
  Messenger::Broadcast(GameEvent::Home_OrderStatusChange, msg.orderId());
}

float HomeModule::GetCommerceOrderProgress(const pb::DHomeOrderBusinessInfo& order) {
  // The monsterless order has no share left: 0, the same everywhere.
  return static_cast<float>(pb::RemainingHp(order));
}

void HomeModule::OnMonsterChange(const pb::SCHomeMonsterChange& msg) {
  const auto order = CommerceOrder(msg.orderId());
  if (!order) return;
  if (msg.orderId() == m_currCommerceOrderId) {
    m_currCommerceFightFinish = true;
    // The progress is taken before the new values are written below. Later it would already
    // include this fight's damage, and the difference could not be shown.
    m_lastCommerceOrderProgress = GetCommerceOrderProgress(*order);
  }
  // The two lists run in parallel, and the shorter one sets the limit. With positions 1 and 3 but
  // a single hp value, only position 1 is updated.
  const std::size_t count = std::min(msg.ePosType().size(), msg.hpCurPer().size());
  for (std::size_t i = 0; i < count; ++i) {
    for (const auto& monster : order->dHomeMonster()) {
      if (monster && monster->ePosType() == msg.ePosType()[i]) {
        monster->setHpCurPer(msg.hpCurPer()[i]);
        break;
      }
    }
  }
  Messenger::Broadcast(GameEvent::Home_CommerceOrderChange);
}

std::optional<std::vector<std::shared_ptr<pb::DHomeMonster>>> HomeModule::CurrCommerceOrderMonsters() const {
  const auto order = CommerceOrder(m_currCommerceOrderId);
  // nullopt says that no such order is known, while an empty list says the order exists but has
  // nobody left to fight.
  if (!order) return std::nullopt;
  std::vector<std::shared_ptr<pb::DHomeMonster>> standing;
  for (const auto& monster : order->dHomeMonster()) {
    if (monster && pb::FightsInOrder(*monster)) standing.push_back(monster);
  }
  return standing;
}

void HomeModule::StartCommerceFight(bool verifyChallengeNum) {
  // Lowered before the order is looked up, so the flag from the last fight is gone even if this
  // start leads nowhere. OnMonsterChange raises it again.
  m_currCommerceFightFinish = false;
  const auto order = CommerceOrder(m_currCommerceOrderId);
  if (!order) return;
  // The request goes out only when the caller asks for the check and challenges remain. With none
  // left, or when the check is not asked for, the keep-on-attack panel opens instead.
  if (verifyChallengeNum && order->challengeNum() > 0) {
    auto request = std::make_shared<pb::CSHomeOrderBusinessFight>();
    request->setOrderId(m_currCommerceOrderId);
    ConnectAPI::QueuePacket(std::move(request));
    return;
  }
  OpenByName("Home.CommerceKeepOnAttackPanel", m_currCommerceOrderId);
}

bool HomeModule::CanAcceptPrizeOrChallengeInCommerce() const {
  return std::any_of(m_commerceOrderDict.begin(), m_commerceOrderDict.end(), [](const auto& entry) {
    const auto& order = *entry.second;
    // A finished order counts even with no challenges left, because its reward is waiting; an
    // undone one needs at least one challenge.
    return order.status() == pb::EOrderStatus::orderFinish ||
           (order.status() == pb::EOrderStatus::orderUndone && order.challengeNum() > 0);
  });
}

// --------------------------------------------------------------------------------------------- red points

void HomeModule::RefreshUpgradeStatus() {
  if (!m_homeInfo) return;
  bool can = false;
  const auto current = ConfHomeLevel::Get(m_homeInfo->meHomeLv());
  const auto next = ConfHomeLevel::Get(m_homeInfo->meHomeLv() + 1);
  const auto& human = PlayerModule::Instance().humanInfo();
  // The requirements are read from the current level's row, while the next row only has to exist.
  // If the current row asks for level 20 and 300 items, a player with exactly those passes, but on
  // the last level the missing next row keeps the dot off.
  if (current && next && human && human->dHumanBase()) {
    can = human->dHumanBase()->level() >= current->needLv() &&
          CommonUtils::GetMoney(current->needItemSn()) >= current->needItemNum();
  }
  m_homeCanUpgrade = can;
  RedPointManager::Instance().UpdateStatus(RedPointType::HomeProp, can, 0);
}

void HomeModule::RefreshAssistantOrderStatus() {
  PlayerModule& player = PlayerModule::Instance();
  bool shown = false;
  if (player.HasFun(pb::EMod::ModHomeOrderAppoint)) {
    const std::int32_t moneySn = ParamConfig::GetValue<int>("homeOrderAppointAddMoneySn");
    const auto bought = player.GetDailyValue(pb::EDailyResetType::HomeOrderAppointBuyNum);
    // The dot lights when at least one unit of the item is held or a free purchase remains today:
    // with a limit of 2, one use still lights it and two do not. If the daily value is missing,
    // only the amount held counts.
    shown = CommonUtils::GetMoney(moneySn) >= 1 ||
            (bought && bought->useValue() < player.MaxFreeGetAppointMoneyTimes());
  }
  RedPointManager::Instance().UpdateStatus(RedPointType::HomeAssistantOrder, shown, 0);
}

void HomeModule::RefreshCommerceOrderStatus() {
  bool finished = false;
  std::int32_t undone = 0;
  for (const auto& [id, order] : m_commerceOrderDict) {
    if (order->status() == pb::EOrderStatus::orderFinish) finished = true;
    if (order->status() == pb::EOrderStatus::orderUndone) ++undone;
  }
  // Undone orders do not light the dot by themselves, yet their number is passed along as the
  // count.
  const bool shown = finished || PlayerModule::Instance().IsNewStatus(pb::ENewStatus::NewHomeOrderBusiness);
  RedPointManager::Instance().UpdateStatus(RedPointType::HomeCommerceOrder, shown, undone);
}

// A suite lights the dot for either of two reasons: a better piece is owned for one of its slots,
// or all its slots already exceed the suite's own quality. The first suite that qualifies ends the
// search.
void HomeModule::RefreshSuiteStatus() {
  bool shown = false;
  for (const auto& [suiteSn, suite] : m_furnitureSuiteDict) {
    const auto row = ConfHomeSuite::Get(suiteSn);
    bool allAbove = true;
    std::size_t slot = 0;
    for (const std::string& id : suite->furnitureId()) {
      const auto record = OwnRecord(id);
      // An empty slot counts as QualityNull, so any owned quality above that for the member
      // suggests filling it, and the slot also keeps the suite from passing the second test.
      const pb::EQuality quality = record ? record->quality() : pb::EQuality::QualityNull;
      if (const auto* member = row ? row->confHomeSuitesub().AtPosition(static_cast<int>(slot)) : nullptr) {
        const std::optional<pb::EQuality> best = BestQuality(member->furnitureSn());
        if (best && quality < *best) shown = true;
      }
      if (quality <= suite->quality()) allAbove = false;
      // The counter advances for empty slots too, because it has to stay in step with the member
      // positions in the config row.
      ++slot;
    }
    if (allAbove) shown = true;
    if (shown) break;
  }
  RedPointManager::Instance().UpdateStatus(RedPointType::HomeSuite, shown, 0);
}

void HomeModule::RefreshDesignDecorateStatus() {
  RedPointManager::Instance().UpdateStatus(RedPointType::HomeDesignDecorate, !m_furnitureNewFlagSet.empty(),
                                           0);
}

void HomeModule::RefreshDesignProceedsStatus() {
  // Lights when an own fruit piece is in storage, which is why the use and info handlers refresh
  // it.
  const bool shown = std::any_of(
      m_selfAllFurnitureDict.begin(), m_selfAllFurnitureDict.end(),
      [](const auto& entry) { return IsFruit(*entry.second) && !IsPlacedList(entry.second->pos()); });
  RedPointManager::Instance().UpdateStatus(RedPointType::HomeDesignProceeds, shown, 0);
}

void HomeModule::RefreshHarvestStatus() {
  const std::int64_t now = TimeManager::Instance().ServerTime();
  bool outdoor = false;
  bool indoor = false;
  for (const auto& [id, record] : m_selfAllFurnitureDict) {
    if (outdoor && indoor) break;
    // Placement is checked before the outdoor test, since an unplaced piece would otherwise be
    // counted as indoor. The conditional below selects which of the two flags to set.
    if (!IsFruit(*record) || !IsPlacedList(record->pos()) || !pb::IsRipe(*record, now)) continue;
    (IsOutdoorList(record->pos()) ? outdoor : indoor) = true;
  }
  RedPointManager& dots = RedPointManager::Instance();
  // This runs each frame, so a dot is written only when its shown state differs from the new one.
  if (dots.IsShowRed(RedPointType::HomeProceedsOutdoorCanHarvest) != outdoor)
    dots.UpdateStatus(RedPointType::HomeProceedsOutdoorCanHarvest, outdoor, 0);
  if (dots.IsShowRed(RedPointType::HomeProceedsIndoorCanHarvest) != indoor)
    dots.UpdateStatus(RedPointType::HomeProceedsIndoorCanHarvest, indoor, 0);
}

// ------------------------------------------------------------------------------------------ scene objects

void HomeModule::RegisterPlacedFurniture(const std::string& furnitureId,
                                         std::shared_ptr<Home::PlacedItem> item) {
  // From here on the piece is updated each frame, found by the message handlers, and shut down by
  // ClearHome.
  m_currScenePlacedFurnitureDict[furnitureId] = std::move(item);
}

void HomeModule::setTempFurniture(std::shared_ptr<Home::PlacedItem> item, std::string furnitureId) {
  // There is one temporary piece at a time, so the previous one is shut down before the new one
  // takes its place.
  ReleaseTemp();
  m_tempFurniture = std::move(item);
  m_tempFurnitureId = std::move(furnitureId);
}

void HomeModule::setHouses(std::shared_ptr<Home::PlacedItem> self,
                           std::shared_ptr<Home::PlacedItem> partner) {
  m_selfHouse = std::move(self);
  m_cpHouse = std::move(partner);
}

void HomeModule::ReleaseTemp() {
  // Handlers that accept a piece have already moved the pointer away, so this only shuts down one
  // that was never placed. Calling it with nothing held is harmless.
  if (m_tempFurniture) m_tempFurniture->DeInit();
  m_tempFurniture.reset();
  m_tempFurnitureId.clear();
}

// ---------------------------------------------------------------------------------------------- requests

void HomeModule::RequestHomeInfo() { ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeInfo>()); }

bool HomeModule::IsOwn(std::int64_t humanId) const { return humanId == PlayerModule::Instance().HumanId(); }

// Returns null for unknown ids and for the partner's pieces, which is how handlers that change own
// data pass over both.
std::shared_ptr<pb::DHomeFurniture> HomeModule::OwnRecord(const std::string& furnitureId) const {
  const auto found = m_selfAllFurnitureDict.find(furnitureId);
  return found == m_selfAllFurnitureDict.end() ? nullptr : found->second;
}

// Hands out shared ownership, so a handler can go on using the order after erasing it from the
// dictionary, as OnOrderHonoree does.
std::shared_ptr<pb::DHomeOrderBusinessInfo> HomeModule::CommerceOrder(const std::string& orderId) const {
  const auto found = m_commerceOrderDict.find(orderId);
  return found == m_commerceOrderDict.end() ? nullptr : found->second;
}

void HomeModule::CloseEditScreens() const {
  CloseByName("Home.FurnitureEditPanel");
  CloseByName("Home.DesignPanel");
}

}  // namespace game
