// The home's scenes: which of the three is shown with which map, the routines that wait for the home data
// and lay the houses and furniture, the birth point at a house door, switching scenes behind the mask, the
// scene items' actions, edit mode and the placing of a piece from storage.
#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_loader.h"
#include "game/battle/deploy_hooks.h"
#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/home/core/furniture.h"
#include "game/home/core/home_module.h"
#include "game/home/core/home_scene_seams.h"
#include "game/home/core/house.h"
#include "game/home/placement/grid_material.h"
#include "game/home/placement/grid_root.h"
#include "game/home/placement/home_camera_controller.h"
#include "game/home/placement/indoor_config.h"
#include "game/home/placement/plane_config.h"
#include "game/player/player_module.h"
#include "game/scene/base_entity.h"
#include "game/scene/game_camera.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_player_entity.h"
#include "game/scene/scene_utils.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/home_rules.h"
#include "protocol/fight/stage.msg.h"

namespace game {

namespace {

// The outdoor scene has one fixed map, while the map of an interior comes from the level row of
// its house.
constexpr int kOutdoorMapSn = 3;
constexpr int kSwitchForEditOutdoorMsg = 34005;
constexpr int kSwitchForEditNoPlaneMsg = 34006;

// A class name that the registry does not know opens nothing.
void HomeScenesOpenByName(std::string_view className, std::any data = {}) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type, std::move(data));
}

bool HasFun(pb::EMod mod) { return PlayerModule::Instance().CheckHasFun(mod, true); }

}  // namespace

// Connects the data side of the module with the scene routines below. The entries look the module
// up when called and hold no pointer to it.
void HomeModule::FillSceneSeams() {
  HomeSceneSeams& seams = HomeSceneSeams::Get();
  seams.reloadScene = [] {
    HomeModule& home = Instance();
    // Switching to the scene already shown unloads it and loads it again, and makes it its own
    // predecessor, so a reload outdoors does not start the player at a house door.
    home.SwitchScene(home.m_eHomeScene, OpenPanelType::None);
  };
  seams.repositionOutdoor = [] { Instance().RepositionOutdoor(); };
  seams.applyHomeLevel = [](std::int64_t humanId) { Instance().ApplyHomeLevel(humanId); };
  seams.createPartnerFurniture = [](const std::shared_ptr<pb::DHomeFurniture>& record) {
    Instance().CreateFurniture(record, false);
  };
  seams.unloadSceneObjects = [] { Instance().UnloadHome(); };
  seams.openAskedPanel = [] { Instance().AfterLoading(); };
}

void HomeModule::DeInit() {
  // The scene objects go before the base part is shut down, because unloading still asks the base
  // for the player and the scene items.
  UnloadHome();
  InteractiveSceneModule::DeInit();
}

// Entry from outside: it notes the screen to open later, asks for the home data if there is none
// yet, and starts outdoors with no interior as the previous scene.
void HomeModule::ShowHome(OpenPanelType type) {
  m_openPanelType = type;
  PlayerModule& player = PlayerModule::Instance();
  if (player.MainUIselectedIdx() != 0) player.setMainUIselectedIdx(0);
  if (!m_roomInited) RequestHomeInfo();
  setHomeScene(EHomeScene::HomeSceneShare, EHomeScene::HomeSceneShare);
  if (auto* app = Quillon::ApplicationMgr::Get()) {
    // An older load may still be waiting for the data; without stopping it, both would show a map
    // when the data comes.
    app->StopRoutine(m_loadSceneRoutine);
    m_loadSceneRoutine = app->StartRoutine(LoadScene());
  }
}

// Waits for the home data, since the house level picks the interior map, and then shows the map
// with the home panel. OnSceneLoaded takes over from there.
engine::Routine HomeModule::LoadScene() {
  if (!m_roomInited) co_await engine::WaitUntil([this] { return m_roomInited; });
  Home::GridMaterial::Init();
  BuildFurnitureSnToSuiteDict();
  int mapSn = kOutdoorMapSn;
  CacheMapType cache = CacheMapType::HomeOutdoor;
  if (m_eHomeScene != EHomeScene::HomeSceneShare) {
    // Relies on m_homeInfo being set whenever m_roomInited is; the wait above is what protects
    // this read.
    const std::int32_t level =
        m_eHomeScene == EHomeScene::HomeSceneMe ? m_homeInfo->meHomeLv() : m_homeInfo->cpHomeLv();
    const auto row = ConfHomeLevel::Get(level);
    mapSn = row ? row->mapSn() : 0;
    cache = CacheMapType::HomeIndoor;
  }
  Show(PanelRegistry::Find("Home.HomePanel"), mapSn, cache, true);
}

// Numbers the interior by the side its house stands on, 1 for left and 2 for right, and gives 0
// outdoors. A player on the right who visits the partner is in the left house and gets 1.
std::int32_t HomeModule::GetCurrStageSn() const {
  const bool isLeft = m_homeInfo && m_homeInfo->isLeft();
  switch (m_eHomeScene) {
    case EHomeScene::HomeSceneMe:
      return isLeft ? 1 : 2;
    case EHomeScene::HomeSceneCP:
      return isLeft ? 2 : 1;
    case EHomeScene::HomeSceneShare:
      break;
  }
  return 0;
}

void HomeModule::OnSceneLoaded() {
  SendStageSwitch(pb::EStage::StageHome, GetCurrStageSn());
  if (auto* app = Quillon::ApplicationMgr::Get()) {
    app->StopRoutine(m_loadHomeRoutine);
    m_loadHomeRoutine = app->StartRoutine(LoadHome());
  }
}

// The player may start only when the base is ready, the data has come and LoadHome has reached its
// end.
bool HomeModule::IsStartReady() const {
  return InteractiveSceneModule::IsStartReady() && m_roomInited && m_roomLoaded;
}

// Lays the scene in a fixed order: planes, houses, furniture, then a wait for the assets, and the
// camera last. UnloadHome stops this routine when the scene goes before it is done.
engine::Routine HomeModule::LoadHome() {
  const bool isLeft = m_homeInfo && m_homeInfo->isLeft();
  SceneModule& scenes = SceneModule::Instance();
  if (m_eHomeScene == EHomeScene::HomeSceneShare) {
    m_outdoorConfig = scenes.GetSceneComponent<OutdoorConfig>(SceneName());
    if (OutdoorConfig* outdoor = m_outdoorConfig.Get()) outdoor->ResetPlanes(isLeft);
  } else {
    m_indoorConfig = scenes.GetSceneComponent<IndoorConfig>(SceneName());
    if (IndoorConfig* indoor = m_indoorConfig.Get()) indoor->ResetPlanes();
  }
  // Houses exist only outdoors, so indoors SelfHouse and CpHouse return null and their callers
  // must check.
  if (m_homeInfo && m_eHomeScene == EHomeScene::HomeSceneShare) {
    auto self = std::make_shared<Home::House>();
    self->Init(m_homeInfo->meHomeLv(), true, &m_homeInfo->housePos());
    auto partner = std::make_shared<Home::House>();
    partner->Init(m_homeInfo->cpHomeLv(), false, &m_homeInfo->cpHousePos());
    setHouses(std::move(self), std::move(partner));
  }
  // Every known piece is offered, in storage or placed; CreateFurniture passes over those that do
  // not belong to this scene.
  for (const auto& [id, record] : m_selfAllFurnitureDict) CreateFurniture(record, true);
  for (const auto& [id, record] : m_cpAllFurnitureDict) CreateFurniture(record, false);
  if (Quillon::AssetLoader::BeginProgress())
    co_await engine::WaitWhile([] { return Quillon::AssetLoader::CurrentProgress() < 1; });
  InitCamera();
  // Set last, because IsStartReady reads it as the sign that everything above is in place.
  m_roomLoaded = true;
}

// Outdoors the placed pieces of both partners belong to the scene; an interior takes only those of
// its owner. In HomeSceneMe an own piece standing outdoors fails on the second test, and a
// partner's indoor piece on the last.
bool HomeModule::BelongsToScene(const pb::DHomeFurniture& record, bool isSelf) const {
  const pb::HomePosRead read = pb::HomePosRead::From(record.pos());
  if (!read.placed()) return false;
  const bool outdoor = read.pos()->IsOutdoor();
  if (outdoor != (m_eHomeScene == EHomeScene::HomeSceneShare)) return false;
  if (m_eHomeScene == EHomeScene::HomeSceneCP && isSelf) return false;
  if (m_eHomeScene == EHomeScene::HomeSceneMe && !isSelf) return false;
  return true;
}

void HomeModule::CreateFurniture(const std::shared_ptr<pb::DHomeFurniture>& record, bool isSelf) {
  if (!record || !BelongsToScene(*record, isSelf)) return;
  auto furniture = std::make_shared<Home::Furniture>();
  furniture->Init(record, isSelf);
  m_currScenePlacedFurnitureDict[record->furnitureId()] = std::move(furniture);
}

void HomeModule::InitCamera() {
  InteractiveSceneModule::InitCamera();
  m_cameraCtrl = SceneModule::Instance().GetSceneComponent<HomeCameraController>(SceneName());
  if (HomeCameraController* camera = m_cameraCtrl.Get()) {
    camera->Prepare();
    // Free camera movement is for edit mode only; setIsEditMode switches this on and off.
    camera->setEnabled(false);
  }
}

void HomeModule::CreatePlayer() {
  InteractiveSceneModule::CreatePlayer();
  if (ScenePlayerEntity* player = Player()) player->setNeedDetectCameraCollision(true);
}

std::shared_ptr<ScenePlayerEntity> HomeModule::CreateOtherPlayer(
    std::shared_ptr<const pb::DStageHuman> human) {
  auto player = InteractiveSceneModule::CreateOtherPlayer(std::move(human));
  if (player) {
    // The list holds weak references, so players who left stay in it as dead entries until the
    // next arrival clears them.
    std::erase_if(m_otherPlayers, [](const auto& weak) { return weak.expired(); });
    m_otherPlayers.push_back(player);
    player->setNeedDetectCameraCollision(true);
    // Entering edit mode hid the players present at that moment; one who arrives later has to be
    // hidden here.
    if (m_isEditMode) player->setVisible(false);
  }
  return player;
}

// Someone coming out of an interior starts at the door of that house. In all other cases, or when
// the house or its door is missing, the base picks the place.
engine::Transform* HomeModule::GetPlayerBirthTransform() const {
  if (m_eHomeScene == EHomeScene::HomeSceneShare) {
    Home::House* house = m_ePrevHomeScene == EHomeScene::HomeSceneCP   ? CpHouse()
                         : m_ePrevHomeScene == EHomeScene::HomeSceneMe ? SelfHouse()
                                                                       : nullptr;
    if (house) {
      if (engine::Transform* door = house->GetDoorTrans()) return door;
    }
  }
  return InteractiveSceneModule::GetPlayerBirthTransform();
}

engine::Camera* HomeModule::SmallCamera() const {
  const OutdoorConfig* outdoor = m_outdoorConfig.Get();
  return m_eHomeScene == EHomeScene::HomeSceneShare && outdoor ? outdoor->m_smallMapCamera : nullptr;
}

void HomeModule::OnSceneHide() {
  InteractiveSceneModule::OnSceneHide();
  UnloadHome();
  if (PanelType type = PanelRegistry::Find("Home.HomePanel")) PanelManager::Instance().Close(type, true);
}

// Returns the module to the state before LoadHome and keeps the home data. It may run several
// times in a row, as hiding the scene, switching it and DeInit all lead here.
void HomeModule::UnloadHome() {
  // Stopped first, or a half-finished load could go on creating pieces and set m_roomLoaded after
  // the scene was emptied.
  if (auto* app = Quillon::ApplicationMgr::Get()) app->StopRoutine(m_loadHomeRoutine);
  m_loadHomeRoutine = {};
  if (m_selfHouse) m_selfHouse->DeInit();
  if (m_cpHouse) m_cpHouse->DeInit();
  m_selfHouse.reset();
  m_cpHouse.reset();
  for (auto& [id, item] : m_currScenePlacedFurnitureDict) item->DeInit();
  m_currScenePlacedFurnitureDict.clear();
  ReleaseTemp();
  Home::GridRoot::Destroy();
  // Must come before the camera reference is dropped, since leaving edit mode is what disables the
  // camera. The houses and pieces are already gone, so only players, scene items and planes are
  // touched.
  setIsEditMode(false);
  m_roomLoaded = false;
  m_cameraCtrl = nullptr;
  m_outdoorConfig = nullptr;
  m_indoorConfig = nullptr;
}

// Does nothing while the home is hidden. The whole change runs in the mask's callback, so callers
// must not expect the new scene when this returns.
void HomeModule::SwitchScene(EHomeScene scene, OpenPanelType type) {
  if (!IsShow()) return;
  PopupManager::ShowMask(true, [this, scene, type] {
    m_openPanelType = type;
    // Carries the piece over the reload, to be picked up by AfterLoading once the new scene
    // stands.
    if (type == OpenPanelType::Design) m_editFurnitureIdAfterSwitchScene = m_currEditFurnitureId;
    ClearOtherPlayers();
    // Unloads while m_eHomeScene still names the old scene, which leaving edit mode reads to aim
    // the camera.
    UnloadHome();
    // The scene being left becomes the previous one. Going from HomeSceneMe to HomeSceneShare thus
    // lets GetPlayerBirthTransform choose the door of the player's own house.
    setHomeScene(scene, m_eHomeScene);
    if (auto* app = Quillon::ApplicationMgr::Get()) {
      app->StopRoutine(m_loadSceneRoutine);
      m_loadSceneRoutine = app->StartRoutine(LoadScene());
    }
  });
}

void HomeModule::SwitchSceneAndEditFurniture(const std::string& furnitureId) { SwitchForEdit(furnitureId); }

// Toggles between outdoors and the player's own interior. From the partner's interior it leads
// outdoors, since the player edits only their own pieces.
void HomeModule::SwitchForEdit(const std::string& furnitureId) {
  m_currEditFurnitureId = furnitureId;
  SwitchScene(
      m_eHomeScene == EHomeScene::HomeSceneShare ? EHomeScene::HomeSceneMe : EHomeScene::HomeSceneShare,
      OpenPanelType::Design);
}

// Opens what was asked for before the load and then clears the request, so it is served once. A
// home still at level 0 gets the area choice as well.
void HomeModule::AfterLoading() {
  if (!IsShow()) return;
  if (m_homeInfo && m_homeInfo->meHomeLv() == 0) HomeScenesOpenByName("Home.SelectAreaPanel");
  switch (m_openPanelType) {
    case OpenPanelType::Design: {
      HomeScenesOpenByName("Home.DesignPanel");
      // The id is taken out before editing starts, so a later load does not pick the same piece up
      // again.
      const std::string id = std::exchange(m_editFurnitureIdAfterSwitchScene, {});
      // The false skips the question about switching scenes, because the switch for this piece has
      // just been made.
      if (!id.empty()) StartEditFurniture(id, false);
      break;
    }
    case OpenPanelType::Commerce:
      HomeScenesOpenByName("Home.CommerceOrderListPanel");
      break;
    case OpenPanelType::Activity: {
      // While the hook is empty no activity counts as running and no screen opens.
      const auto& current = DeployHooks::Get().activity.curActivity;
      if (current && static_cast<int>(current()) == 1) HomeScenesOpenByName("HomeChallengePanel");
      break;
    }
    case OpenPanelType::None:
      break;
  }
  m_openPanelType = OpenPanelType::None;
}

// Visits both houses and the placed pieces of both partners. A missing house casts to null and is
// passed over; the temporary piece is not visited, as it is not filed yet.
void HomeModule::ForEachItem(const std::function<void(Home::EditableItem&)>& visit) const {
  for (const auto& house : {m_selfHouse, m_cpHouse}) {
    if (auto* item = dynamic_cast<Home::EditableItem*>(house.get())) visit(*item);
  }
  for (const auto& [id, placed] : m_currScenePlacedFurnitureDict) {
    if (auto* item = dynamic_cast<Home::EditableItem*>(placed.get())) visit(*item);
  }
}

void HomeModule::setIsEditMode(bool editing) {
  // The flag is stored even while the home is hidden; everything after the next line needs a shown
  // scene.
  m_isEditMode = editing;
  if (!IsShow()) return;
  if (ScenePlayerEntity* player = Player()) player->setVisible(!editing);
  for (const auto& other : m_otherPlayers) {
    if (auto player = other.lock()) player->setVisible(!editing);
  }
  for (const auto& held : SceneItemList()) {
    if (SceneItem* item = held.Get()) item->ShowUI(!editing);
  }
  if (HomeCameraController* camera = m_cameraCtrl.Get()) {
    // Target 1 is used only outdoors by a player on the right side; the left side and every
    // interior use 0.
    const bool right = m_eHomeScene == EHomeScene::HomeSceneShare && m_homeInfo && !m_homeInfo->isLeft();
    camera->setTargetIndex(right ? 1 : 0);
    camera->setEnabled(editing);
  }
  Planes().ShowAllPlaneGrid(editing);
  if (Home::House* house = SelfHouse()) house->ShowGrid(editing);
  for (const auto& [id, placed] : m_currScenePlacedFurnitureDict) {
    auto* furniture = dynamic_cast<Home::Furniture*>(placed.get());
    if (!furniture) continue;
    // Only the player's own pieces show their grid, as only they can be moved, while the proceeds
    // display is hidden on the partner's pieces too.
    if (furniture->IsSelf()) furniture->ShowGrid(editing);
    furniture->ShowProceedsFurnitureInfo(!editing);
  }
}

// Touches only the player's own house and pieces. EnableAllItemClick below differs in this: it
// also covers the partner's pieces, though not the partner's house.
void HomeModule::HideAllItemModel(bool hide, const Home::PlacedItem* excludeItem) {
  if (Home::House* house = SelfHouse(); house && house != excludeItem) house->HideModel(hide);
  for (const auto& [id, placed] : m_currScenePlacedFurnitureDict) {
    auto* furniture = dynamic_cast<Home::Furniture*>(placed.get());
    if (furniture && furniture != excludeItem && furniture->IsSelf()) furniture->HideModel(hide);
  }
}

void HomeModule::EnableAllItemClick(bool enable, const Home::PlacedItem* excludeItem) {
  if (Home::House* house = SelfHouse(); house && house != excludeItem) house->EnableClick(enable);
  for (const auto& [id, placed] : m_currScenePlacedFurnitureDict) {
    auto* furniture = dynamic_cast<Home::Furniture*>(placed.get());
    if (furniture && furniture != excludeItem) furniture->EnableClick(enable);
  }
}

// Three cases in turn: a piece standing in this scene is edited in place, one standing in another
// scene leads to a question about switching, and any other is treated as coming from storage.
void HomeModule::StartEditFurniture(const std::string& furnitureId, bool lookupPlaced) {
  if (Home::Furniture* placed = PlacedFurniture(furnitureId)) {
    placed->StartEdit();
    HomeCameraController* camera = m_cameraCtrl.Get();
    if (camera && placed->model()) camera->SetTargetPos(placed->model()->transform()->position());
    return;
  }
  // This asks the records, not the scene. Placed by record but without an object here means the
  // piece stands in another scene.
  if (lookupPlaced && IsFurniturePlaced(furnitureId)) {
    PopupManager::ShowDialog(kSwitchForEditOutdoorMsg, [this, furnitureId] { SwitchForEdit(furnitureId); },
                             nullptr, {});
    return;
  }
  StartPlacingFromStorage(furnitureId);
}

// Puts a trial piece at the middle of the screen. It stays in the temporary slot, apart from the
// placed pieces, until the server answers: acceptance files it, refusal releases it.
void HomeModule::StartPlacingFromStorage(const std::string& furnitureId) {
  const auto record = OwnRecord(furnitureId);
  if (!record) return;
  const auto row = ConfHomeFurniture::Get(record->furnitureSn());
  engine::Vector3 hit{0, 0, 0};
  PlaneConfig* plane = Planes().GetScreenCenterPlane(row ? row->putPos() : 0, hit);
  // No plane in view takes this kind of piece, for example an outdoor piece while indoors, so the
  // other scene is offered.
  if (!plane) {
    PopupManager::ShowDialog(kSwitchForEditNoPlaneMsg, [this, furnitureId] { SwitchForEdit(furnitureId); },
                             nullptr, {});
    return;
  }
  auto temp = std::make_shared<Home::Furniture>();
  temp->SetTemporary(true);
  temp->Init(record, true);
  setTempFurniture(temp, furnitureId);
  temp->ShowGrid(true);
  temp->StartEdit();
  // Plane and position are filled in first, so the piece has a valid starting point when
  // RecalcTempPos works out where it fits.
  temp->setTempPlaneIndex(plane->Index());
  temp->setTempPos(hit);
  temp->RecalcTempPos(plane, hit, true);
  if (HomeCameraController* camera = m_cameraCtrl.Get())
    camera->SetTargetPos(temp->model() ? temp->model()->transform()->position() : hit);
}

// Walks the player up to a piece and then runs onArrive, or the piece's own interaction if none
// was given. In edit mode, or before the model is there, the click is dropped.
void HomeModule::MoveToFurniture(Home::Furniture* furniture, std::function<void()> onArrive) {
  if (m_isEditMode || !furniture || !Player()) return;
  if (!onArrive) {
    // A weak reference, because the piece may be removed during the walk; arriving then does
    // nothing and the piece is not kept alive.
    std::weak_ptr<Home::EditableItem> weak = furniture->weak_from_this();
    onArrive = [weak] {
      if (auto item = std::dynamic_pointer_cast<Home::Furniture>(weak.lock())) item->OnInteractive();
    };
  }
  FurnitureConfig* config = furniture->furnitureConfig();
  if (!config || !furniture->model()) return;
  engine::Transform* close = config->CloseTrans();
  const engine::Vector3 target =
      SceneUtils::GetValidPosition(Player()->Position(), close->position(), config->m_interactiveDist);
  engine::Vector3 facing = target - Player()->Position();
  // Height is dropped so that a piece on a higher plane does not tilt the player.
  facing.y = 0;
  // A player already at the target has no direction to turn to, and a zero vector would give none.
  if (glm::length(facing) > 0) {
    Player()->setForward(facing);
    // The angle is measured from the z axis towards x: a facing of (0, 0, 1) gives 0 degrees and
    // (1, 0, 0) gives 90.
    if (GameCamera* camera = gameCamera())
      camera->SetTargetEulerAngleY(glm::degrees(std::atan2(facing.x, facing.z)));
  }
  Player()->StartPathFinding(target, std::move(onArrive), config->m_interactiveDist, MoveLevel::Run);
  SendPathFindingStageMove(target);
}

void HomeModule::OnSceneItemClick(SceneItem* item) {
  InteractiveSceneModule::OnSceneItemClick(item);
  if (m_isEditMode || !item) return;
  // The walk takes time and the item may be gone at its end, so it is looked up again on arrival.
  engine::WeakRef<SceneItem> weak(item);
  MoveToSceneItem(item, [this, weak] {
    if (SceneItem* arrived = weak.Get()) OnArriveAtSceneItem(arrived);
  });
}

// Runs once the player stands at the item: doors switch the scene and the rest open a screen.
// Entries wrapped in HasFun open nothing while that function is locked for the player.
void HomeModule::OnArriveAtSceneItem(SceneItem* item) {
  switch (item->type) {
    case SceneItemType::Indoor:
      SwitchScene(EHomeScene::HomeSceneMe, OpenPanelType::None);
      break;
    case SceneItemType::OutDoor:
      SwitchScene(EHomeScene::HomeSceneShare, OpenPanelType::None);
      break;
    case SceneItemType::HomeActivity:
      if (HasFun(pb::EMod::ModActivHomeChallenge)) HomeScenesOpenByName("ActivityListPanel");
      break;
    case SceneItemType::Mail:
      HomeScenesOpenByName("MailPanel");
      break;
    case SceneItemType::HomeShop:
      if (HasFun(pb::EMod::ModHomeShop)) HomeScenesOpenByName("HomeShopPanel");
      break;
    case SceneItemType::HomeNormalOrder:
      if (HasFun(pb::EMod::ModHomeOrderAppoint)) HomeScenesOpenByName("Home.AssistantOrderListPanel");
      break;
    case SceneItemType::HomeCommerceOrder:
      if (HasFun(pb::EMod::ModHomeOrderBusiness)) HomeScenesOpenByName("Home.CommerceOrderListPanel");
      break;
    case SceneItemType::IndoorCp:
      SwitchScene(EHomeScene::HomeSceneCP, OpenPanelType::None);
      break;
    case SceneItemType::CpDaily:
      HomeScenesOpenByName("CpDailyPanel");
      break;
    default:
      break;
  }
}

// Outdoors the house is upgraded on the spot. Inside the house that rose, the player is sent
// outdoors, since the interior map depends on the level; inside the other house nothing changes.
void HomeModule::ApplyHomeLevel(std::int64_t humanId) {
  const bool own = IsOwn(humanId);
  if (m_eHomeScene == EHomeScene::HomeSceneShare) {
    Home::House* house = own ? SelfHouse() : CpHouse();
    if (house && m_homeInfo) house->Upgrade(own ? m_homeInfo->meHomeLv() : m_homeInfo->cpHomeLv());
    return;
  }
  if ((own && m_eHomeScene == EHomeScene::HomeSceneMe) || (!own && m_eHomeScene == EHomeScene::HomeSceneCP))
    SwitchScene(EHomeScene::HomeSceneShare, OpenPanelType::None);
}

// The planes are set for the new side first, and the items then recompute their places on them,
// the same order as in LoadHome.
void HomeModule::RepositionOutdoor() {
  if (OutdoorConfig* outdoor = m_outdoorConfig.Get())
    outdoor->ResetPlanes(m_homeInfo && m_homeInfo->isLeft());
  ForEachItem([](Home::EditableItem& item) { item.RefreshTransform(); });
}

// Built anew on each call, so it follows a change of scene or side; callers should not keep it.
// Without home data the side counts as right.
ScenePlanes HomeModule::Planes() const {
  return ScenePlanes(m_outdoorConfig.Get(), m_indoorConfig.Get(), m_homeInfo && m_homeInfo->isLeft());
}

engine::Transform* HomeModule::GridRootTrans() const { return Home::GridRoot::Get(); }

Home::House* HomeModule::SelfHouse() const { return dynamic_cast<Home::House*>(m_selfHouse.get()); }
Home::House* HomeModule::CpHouse() const { return dynamic_cast<Home::House*>(m_cpHouse.get()); }

// Gives null both for an id with no object in this scene and for an object that is not a
// Home::Furniture, so a null does not mean the piece is in storage.
Home::Furniture* HomeModule::PlacedFurniture(const std::string& furnitureId) const {
  const auto found = m_currScenePlacedFurnitureDict.find(furnitureId);
  return found == m_currScenePlacedFurnitureDict.end() ? nullptr
                                                       : dynamic_cast<Home::Furniture*>(found->second.get());
}

}  // namespace game
