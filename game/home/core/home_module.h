// The home: both players' home levels, furniture, houses and sides, suites, the wish list, assistant and
// commerce orders with the running commerce fight, the home shop (HomeShop) and the scene objects standing
// in the shown home. Records are the received objects themselves, changed in place; screens read the same
// objects. "own" is a message whose humanId is the player's.
//
//   SCHomeInfo (3802)          home cleared, the message kept, both furniture maps filled (best qualities
//                              raised quietly), room inited; HomeProp, HomeDesignProceeds; shown: the scene
//                              reloads (the shared scene when the partner's interior has no partner now)
//   SCHomeFurnitureInfo (3804) own: records replaced by id, best quality raised (HomeSuite, event 97),
//                              HomeDesignProceeds, then event 91; partner's: recorded, and made in the shown
//                              scene when no object of that id stands there
//   3840 remove / 3870 count   placed objects released; own removals and counts: event 91
//   3856 harvest               GetProducePanel with the row's produce
//   3808 use / 3810 move / 3812 unload   positions replaced in place, the temporary piece placed; event 92
//   3806 side                  house lists swapped, shown outdoors: edit screens closed, laid anew
//   3854 house move, 3814 level (ignored before 3802)
//   3842 suites / 3844 slot / 3846 quality   HomeSuite, event 95; 3844 moves the new piece into the old
//                              one's place or flags it new (Yellow and up: HomeDesignDecorate)
//   3824 sale                  EquipSplitResultPanel, one row per piece sold
//   3830 / 3848 wish list      event 96 on a change
//   3828 / 3832 / 3834 / 3850  assistant orders (event 98); a received reward empties them
//   3860 commerce orders       own awards read as orderEnd; HomeCommerceOrder; event 100
//   3866 status / 3836 honoree / 3864 monsters / 3868 challenges / 3862 fight reply
//   events heard               28, 29, 50 (dots), 34 and 42 (CSHomeInfo), 36 (Home lock), 8 (the asked
//   screen)
// A non-zero sysMsg is a tip and changes nothing; change messages for ids the module does not hold are
// ignored. The home clear empties the home, both furniture maps and the shop's purchase log; Reset also
// drops orders, suites, best qualities, flags, the wish list and the grid materials (the shop's slots stay).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "game/home/core/home_shop.h"
#include "game/home/core/placed_item.h"
#include "game/home/placement/home_camera_controller.h"
#include "game/home/placement/indoor_config.h"
#include "game/home/placement/scene_planes.h"
#include "game/scene/interactive/interactive_scene_module.h"
#include "game/scene/outdoor_config.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_rules.h"
#include "protocol/cards/home_shop.msg.h"

namespace game {

class SceneItem;

namespace Home {
class EditableItem;
class Furniture;
class House;
}  // namespace Home

class HomeModule final : public InteractiveSceneModule {
 public:
  static constexpr std::string_view kName = "HomeModule";
  static HomeModule& Instance() { return engine::Singleton<HomeModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  enum class OpenPanelType { None = 0, Activity = 1, Commerce = 2, Design = 3 };
  enum class EHomeScene { HomeSceneMe = 1, HomeSceneCP = 2, HomeSceneShare = 3 };
  // The monster hp of a full commerce enemy, and the quality from which a suite piece is flagged new.
  static constexpr std::int32_t kFullHpPer = 1'000'000;
  static constexpr int kFruitFurnitureType = 2;

  using FurnitureDict = std::map<std::string, std::shared_ptr<pb::DHomeFurniture>>;

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void Reset() override;
  // The house countdowns, the fruit phases and the harvest dots, every frame.
  void Update() override;
  // Tests only: a fresh module's state, the shop's and the order fields' that outlive the relogin too.
  void ResetSingleton();

  // Home data.
  const std::shared_ptr<pb::SCHomeInfo>& HomeInfo() const { return m_homeInfo; }
  bool RoomInited() const { return m_roomInited; }
  bool HomeCanUpgrade() const { return m_homeCanUpgrade; }
  const FurnitureDict& SelfAllFurnitureDict() const { return m_selfAllFurnitureDict; }
  const FurnitureDict& CpAllFurnitureDict() const { return m_cpAllFurnitureDict; }
  // The best quality seen of a furniture sn since login; none when never seen.
  std::optional<pb::EQuality> BestQuality(std::int32_t furnitureSn) const;
  bool NeedOpenActivityPanel() const { return m_needOpenActivityPanel; }
  void setNeedOpenActivityPanel(bool value) { m_needOpenActivityPanel = value; }

  // Suites and the wish list.
  const std::map<std::int32_t, std::shared_ptr<pb::DHomeFurnitureSuite>>& FurnitureSuiteDict() const {
    return m_furnitureSuiteDict;
  }
  // None before the first wish list.
  const std::shared_ptr<std::vector<std::int32_t>>& FurnitureWishList() const { return m_furnitureWishList; }
  bool IsFurnitureIdInSuite(const std::string& furnitureId) const {
    return m_suiteFurnitureSet.contains(furnitureId);
  }
  // Read from the suite table once, when the first home scene loads, and only while empty. A sn maps to the
  // last suite row that lists it, at its first slot there.
  void BuildFurnitureSnToSuiteDict();
  void GetSuiteInfoByFurnitureSn(std::int32_t furnitureSn, std::int32_t& suiteSn, std::int32_t& index) const;
  std::shared_ptr<pb::DHomeFurniture> GetBestFurnitureNotInSuite(std::int32_t furnitureSn) const;
  bool FurnitureCanUpgrade(std::int32_t furnitureSn, pb::EQuality quality) const;
  bool FurnitureInSuiteCanUpgrade(std::int32_t furnitureSn) const;
  bool FurnitureSuiteCanUpgrade(std::int32_t suiteSn) const;
  bool IsFurniturePlaced(const std::string& furnitureId) const;
  bool IsFurniturePlacedInCurrScene(const std::string& furnitureId) const {
    return m_currScenePlacedFurnitureDict.contains(furnitureId);
  }
  void AddFurnitureNewFlag(const std::string& furnitureId);
  bool FurnitureIsNew(const std::string& furnitureId) const {
    return m_furnitureNewFlagSet.contains(furnitureId);
  }
  void RemoveAllFurnitureNewFlag();

  // Orders.
  const std::map<std::string, std::shared_ptr<pb::DHomeOrderAppointInfo>>& AssistantOrderDict() const {
    return m_assistantOrderDict;
  }
  // The same orders in the order of the server's last list.
  const std::vector<std::shared_ptr<pb::DHomeOrderAppointInfo>>& AssistantOrderList() const {
    return m_assistantOrderList;
  }
  const std::map<std::string, std::shared_ptr<pb::DHomeOrderBusinessInfo>>& CommerceOrderDict() const {
    return m_commerceOrderDict;
  }
  std::int64_t CommerceOrderRefreshTime() const { return m_commerceOrderRefreshTime; }
  const std::string& CurrCommerceOrderId() const { return m_currCommerceOrderId; }
  void setCurrCommerceOrderId(std::string orderId) { m_currCommerceOrderId = std::move(orderId); }
  bool CurrCommerceFightFinish() const { return m_currCommerceFightFinish; }
  float LastCommerceOrderProgress() const { return m_lastCommerceOrderProgress; }
  // The share of the monsters' hp left, 0 to 1; 0 for an order without monsters.
  static float GetCommerceOrderProgress(const pb::DHomeOrderBusinessInfo& order);
  // The monsters of the current commerce order that still stand; none without a current order.
  std::optional<std::vector<std::shared_ptr<pb::DHomeMonster>>> CurrCommerceOrderMonsters() const;
  void StartCommerceFight(bool verifyChallengeNum);
  bool CanAcceptPrizeOrChallengeInCommerce() const;

  // The shop.
  HomeShop& Shop() { return m_shop; }
  const HomeShop& Shop() const { return m_shop; }
  void RefreshShopStatus() { m_shop.RefreshShopStatus(); }

  void RequestHomeInfo();
  void RefreshUpgradeStatus();
  void RefreshCommerceOrderStatus();
  // The harvest dots of the shown home, written only when they change; run every frame while shown.
  void RefreshHarvestStatus();

  // ---- The home's scenes (home_scenes.cpp).
  // Enters the shared outdoor scene (asking for the home data first when there are none) and opens the
  // screen of that type once it is shown.
  void ShowHome(OpenPanelType type);
  // Only while the home is shown: behind the mask, the current scene unloaded and that one loaded.
  void SwitchScene(EHomeScene scene, OpenPanelType type);
  void SwitchSceneAndEditFurniture(const std::string& furnitureId);
  bool IsEditMode() const { return m_isEditMode; }
  void setIsEditMode(bool editing);
  void StartEditFurniture(const std::string& furnitureId, bool lookupPlaced);
  void DestroyTempFurniture() { ReleaseTemp(); }
  void HideAllItemModel(bool hide, const Home::PlacedItem* excludeItem);
  void EnableAllItemClick(bool enable, const Home::PlacedItem* excludeItem);
  // Walks the player to the piece's use point; onArrive defaults to the piece's own use. Nothing while
  // editing.
  void MoveToFurniture(Home::Furniture* furniture, std::function<void()> onArrive = nullptr);
  // The stage number of the current scene: 0 outdoors, an interior by its house's slot (1 left, 2 right).
  std::int32_t GetCurrStageSn() const;
  engine::Camera* SmallCamera() const override;
  // The scenes' answers to what the module's messages leave to them (HomeSceneSeams).
  static void FillSceneSeams();

  // The plane look-ups of the scene shown now.
  ScenePlanes Planes() const;
  HomeCameraController* HomeCameraCtrl() const { return m_cameraCtrl.Get(); }
  engine::Transform* GridRootTrans() const;
  bool RoomLoaded() const { return m_roomLoaded; }
  const std::string& CurrEditFurnitureId() const { return m_currEditFurnitureId; }
  void setCurrEditFurnitureId(std::string id) { m_currEditFurnitureId = std::move(id); }
  const std::string& EditFurnitureIdAfterSwitchScene() const { return m_editFurnitureIdAfterSwitchScene; }
  void setEditFurnitureIdAfterSwitchScene(std::string id) {
    m_editFurnitureIdAfterSwitchScene = std::move(id);
  }
  Home::House* SelfHouse() const;
  Home::House* CpHouse() const;
  // The placed piece of that id in the current scene as a scene object, or none.
  Home::Furniture* PlacedFurniture(const std::string& furnitureId) const;

  // The shown scene.
  EHomeScene eHomeScene() const { return m_eHomeScene; }
  EHomeScene ePrevHomeScene() const { return m_ePrevHomeScene; }
  void setHomeScene(EHomeScene scene, EHomeScene previous) {
    m_eHomeScene = scene;
    m_ePrevHomeScene = previous;
  }
  OpenPanelType openPanelType() const { return m_openPanelType; }
  void setOpenPanelType(OpenPanelType type) { m_openPanelType = type; }
  // The scene objects of the shown home: placed pieces by id, the piece being placed, the two houses.
  const std::map<std::string, std::shared_ptr<Home::PlacedItem>>& CurrScenePlacedFurnitureDict() const {
    return m_currScenePlacedFurnitureDict;
  }
  void RegisterPlacedFurniture(const std::string& furnitureId, std::shared_ptr<Home::PlacedItem> item);
  void setTempFurniture(std::shared_ptr<Home::PlacedItem> item, std::string furnitureId);
  const std::shared_ptr<Home::PlacedItem>& TempFurniture() const { return m_tempFurniture; }
  void setHouses(std::shared_ptr<Home::PlacedItem> self, std::shared_ptr<Home::PlacedItem> partner);
  // The name plate of the player's own house; set by the scene that lays it.
  engine::Component* GetSelfHouseItemName() const { return m_selfHouseItemName.Get(); }
  void setSelfHouseItemName(engine::Component* plate) { m_selfHouseItemName = plate; }
  // Scene items a house's model brings, and their removal.
  void AddHouseSceneItem(SceneItem* item) { AddSceneItem(item); }
  void RemoveHouseSceneItem(SceneItem* item) { RemoveSceneItem(item); }

  void ClearHome();

 protected:
  std::shared_ptr<ScenePlayerEntity> CreateOtherPlayer(std::shared_ptr<const pb::DStageHuman> human) override;
  void OnSceneLoaded() override;
  void OnSceneHide() override;
  void InitCamera() override;
  void CreatePlayer() override;
  engine::Transform* GetPlayerBirthTransform() const override;
  void OnSceneItemClick(SceneItem* item) override;
  bool IsStartReady() const override;

 private:
  engine::Routine LoadScene();
  engine::Routine LoadHome();
  void CreateFurniture(const std::shared_ptr<pb::DHomeFurniture>& record, bool isSelf);
  bool BelongsToScene(const pb::DHomeFurniture& record, bool isSelf) const;
  void UnloadHome();
  void AfterLoading();
  void ApplyHomeLevel(std::int64_t humanId);
  void RepositionOutdoor();
  void OnArriveAtSceneItem(SceneItem* item);
  void StartPlacingFromStorage(const std::string& furnitureId);
  void SwitchForEdit(const std::string& furnitureId);
  void ForEachItem(const std::function<void(Home::EditableItem&)>& visit) const;
  void RegFurnitureMsgs();
  void RegHouseMsgs();
  void RegSuiteMsgs();
  void RegOrderMsgs();
  void RegEvents();

  void OnHomeInfo(const std::shared_ptr<pb::SCHomeInfo>& msg);
  void OnFurnitureInfo(const pb::SCHomeFurnitureInfo& msg);
  void OnFurnitureRemove(const pb::SCHomeFurnitureRemove& msg);
  void OnFurnitureUse(const pb::SCHomeFurnitureUse& msg);
  void OnFurnitureMove(const pb::SCHomeFurnitureMove& msg);
  void OnFurnitureUnload(const pb::SCHomeFurnitureUnload& msg);
  void OnHomePos(const pb::SCHomePos& msg);
  void OnHouseMove(const pb::SCHomeHouseMove& msg);
  void OnAddLv(const pb::SCHomeAddLv& msg);
  void OnSuiteChange(const pb::SCHomeFurnitureSuiteChange& msg);
  void OnSellFurniture(const pb::SCSellFurniture& msg);
  void OnOrderReceive(const pb::SCHomeOrderReceive& msg);
  void OnBusinessOrderInfo(const pb::SCHomeBusinessOrderInfo& msg);
  void OnOrderHonoree(const pb::SCHomeOrderHonoree& msg);
  void OnMonsterChange(const pb::SCHomeMonsterChange& msg);

  void RaiseBestQuality(const pb::DHomeFurniture& record, bool withEvent);
  void RefreshSuiteStatus();
  void RefreshDesignDecorateStatus();
  void RefreshDesignProceedsStatus();
  void RefreshAssistantOrderStatus();
  void ReleaseTemp();
  bool IsOwn(std::int64_t humanId) const;
  std::shared_ptr<pb::DHomeFurniture> OwnRecord(const std::string& furnitureId) const;
  std::shared_ptr<pb::DHomeOrderBusinessInfo> CommerceOrder(const std::string& orderId) const;
  void CloseEditScreens() const;

  std::shared_ptr<pb::SCHomeInfo> m_homeInfo;
  bool m_roomInited = false;
  bool m_homeCanUpgrade = false;
  bool m_needOpenActivityPanel = false;
  FurnitureDict m_selfAllFurnitureDict;
  FurnitureDict m_cpAllFurnitureDict;
  // Insertion order of the own records, for the first-met rule among equal qualities.
  std::vector<std::string> m_selfFurnitureOrder;
  std::map<std::int32_t, pb::EQuality> m_selfFurnitureQualityDict;
  std::set<std::string> m_furnitureNewFlagSet;

  std::map<std::int32_t, std::shared_ptr<pb::DHomeFurnitureSuite>> m_furnitureSuiteDict;
  std::set<std::string> m_suiteFurnitureSet;
  // The suite table's rows as the sn-to-suite look-up reads them (pb::FindSuiteSlot).
  std::vector<pb::SuiteRow> m_suiteRows;
  std::shared_ptr<std::vector<std::int32_t>> m_furnitureWishList;

  std::map<std::string, std::shared_ptr<pb::DHomeOrderAppointInfo>> m_assistantOrderDict;
  std::vector<std::shared_ptr<pb::DHomeOrderAppointInfo>> m_assistantOrderList;
  std::map<std::string, std::shared_ptr<pb::DHomeOrderBusinessInfo>> m_commerceOrderDict;
  std::int64_t m_commerceOrderRefreshTime = 0;
  std::string m_currCommerceOrderId;
  bool m_currCommerceFightFinish = false;
  float m_lastCommerceOrderProgress = 0;

  HomeShop m_shop;

  EHomeScene m_eHomeScene = EHomeScene::HomeSceneShare;
  EHomeScene m_ePrevHomeScene = EHomeScene::HomeSceneShare;
  OpenPanelType m_openPanelType = OpenPanelType::None;
  std::map<std::string, std::shared_ptr<Home::PlacedItem>> m_currScenePlacedFurnitureDict;
  std::shared_ptr<Home::PlacedItem> m_tempFurniture;
  std::string m_tempFurnitureId;
  std::shared_ptr<Home::PlacedItem> m_selfHouse;
  std::shared_ptr<Home::PlacedItem> m_cpHouse;
  engine::WeakRef<engine::Component> m_selfHouseItemName;

  bool m_roomLoaded = false;
  bool m_isEditMode = false;
  engine::WeakRef<OutdoorConfig> m_outdoorConfig;
  engine::WeakRef<IndoorConfig> m_indoorConfig;
  engine::WeakRef<HomeCameraController> m_cameraCtrl;
  std::string m_currEditFurnitureId;
  std::string m_editFurnitureIdAfterSwitchScene;
  engine::RoutineHandle m_loadSceneRoutine;
  engine::RoutineHandle m_loadHomeRoutine;
  // The other players made while the home is shown, for edit mode's hiding.
  std::vector<std::weak_ptr<ScenePlayerEntity>> m_otherPlayers;
};

}  // namespace game
