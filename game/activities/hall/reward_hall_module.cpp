/*
 * Runs the hall scene from the request to show it until it is hidden. ShowHall stores what to
 * open, and OnSceneShow acts on it once the scene is up, then clears it. Touched items lead to
 * screens found by class name, so this code does not depend on their types. The arena's rank comes
 * through HallHooks and is written to the plate both at showing and when the arena reports a
 * change.
 */
#include "game/activities/hall/reward_hall_module.h"

#include "engine/transform.h"
#include "game/activities/hall/hall_hooks.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/scene/game_camera.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/scene_module.h"
#include "game/screens/guide_manager.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/core/attributes.msg.h"

namespace game {

namespace {

// A name the registry does not know gives an empty type, and then nothing opens.
void OpenByName(std::string_view className) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Open(type);
}

// The screen each kind of the hall's items opens; none for the other kinds.
std::string_view ItemScreen(SceneItemType type) {
  // The views point at string literals, so they stay valid after the return; an empty one means
  // the touch opens no screen.
  switch (type) {
    case SceneItemType::CardLottery:
      return "CardLotteryPanel";
    case SceneItemType::Bounty:
      return "BountyMapPanel";
    case SceneItemType::Rank:
      return "TownRankPanel";
    case SceneItemType::Bank:
      return "BankPanel";
    case SceneItemType::TreasureHunt:
      return "TreasureHuntSelectMapPanel";
    case SceneItemType::Arena:
      return "Arena.ArenaMainPanel";
    default:
      return {};
  }
}

}  // namespace

HallHooks& HallHooks::Get() { return engine::Singleton<HallHooks>::Instance(); }

void RewardHallModule::Init() {
  m_SceneType = SceneType::RewardHall;
  InteractiveSceneModule::Init();
}

void RewardHallModule::RegMsgAndEvents() {
  InteractiveSceneModule::RegMsgAndEvents();
  EHandler().RegEvent(GameEvent::Arena_InfoChange,
                      MessengerCallback<>::Bind(this, [this] { RefreshArenaRank(); }));
}

void RewardHallModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  // Drops a request still waiting for its scene, so it cannot open the arena at a later showing.
  m_openPanelType = OpenPanelType::None;
}

void RewardHallModule::ShowHall(OpenPanelType type) {
  // Kept before Show, since OnSceneShow reads it when the scene appears.
  m_openPanelType = type;
  PlayerModule::Instance().setMainUIselectedIdx(kMainUITab);
  if (PlayerModule::Instance().HasFun(pb::EMod::ModArena, true)) {
    // The entry may be empty when no arena has filled it, and calling an empty std::function would
    // throw.
    if (const auto& ask = HallHooks::Get().arena.requestArenaRankNow) ask();
  }
  Show(PanelRegistry::Find("RewardHallPanel"), kHallMapSn, CacheMapType::RewardHall, true);
}

void RewardHallModule::OnSceneShow() {
  InteractiveSceneModule::OnSceneShow();
  if (m_openPanelType == OpenPanelType::Arena) OpenByName("Arena.ArenaMainPanel");
  // Cleared at once, so the next showing does not open the arena again.
  m_openPanelType = OpenPanelType::None;
  // This has to come before moveToLeft, which shifts whatever target the camera holds by then.
  LookAtSceneTarget();
  if (GuideManager::Instance().runningGuideSn() == kCameraGuideSn) moveToLeft();
  RefreshArenaRank();
}

void RewardHallModule::OnSceneHide() {
  InteractiveSceneModule::OnSceneHide();
  if (PanelType hall = PanelRegistry::Find("RewardHallPanel")) PanelManager::Instance().Close(hall, true);
}

void RewardHallModule::OnSceneItemClick(SceneItem* item) {
  InteractiveSceneModule::OnSceneItemClick(item);
  // The guide moves on before the checks below, so a touch that opens nothing still counts as its
  // step.
  GuideManager::Instance().PlayNext();
  if (!item) return;
  if (item->type == SceneItemType::Bank && !PlayerModule::Instance().CheckHasFun(pb::EMod::ModRecharge, true))
    return;
  if (const std::string_view screen = ItemScreen(item->type); !screen.empty()) OpenByName(screen);
}

std::string RewardHallModule::ArenaRankText(std::int32_t rank) {
  // With arenaRankMaxNum 500, ranks 0 and -1 both read "500+", while rank 37 reads "37".
  if (rank < 1) return std::to_string(ParamConfig::GetValue<std::int32_t>(ParamKey::arenaRankMaxNum)) + "+";
  return std::to_string(rank);
}

void RewardHallModule::RefreshArenaRank() {
  const auto& selfRank = HallHooks::Get().arena.selfRank;
  // No entry and no arena state both come out as none, and the plate then keeps the text it has.
  // Rank 0 is a value and is drawn.
  const std::optional<std::int32_t> rank = selfRank ? selfRank() : std::nullopt;
  if (!rank) return;
  SetSceneItemRankText(SceneItemType::Arena, ArenaRankText(*rank));
}

void RewardHallModule::SetSceneItemRankText(SceneItemType type, const std::string& content) {
  for (const auto& weak : SceneItemList()) {
    // The list holds weak references, so an item already destroyed gives null and is passed over.
    SceneItem* item = weak.Get();
    if (!item || item->type != type || !item->ItemName()) continue;
    item->ItemName()->SetRankText(content);
    return;
  }
}

void RewardHallModule::LookAtSceneTarget() {
  engine::GameObject* root = SceneModule::Instance().GetSceneRoot(SceneName());
  engine::GameObject* target = root ? FindNamed(root->transform(), kCameraTargetNode) : nullptr;
  if (!target) return;
  SceneModule::Instance().SetSceneTargetTransform(SceneName(), target->transform());
  // Makes the camera jump to the new target instead of gliding there from its former one.
  if (GameCamera* camera = gameCamera()) camera->SkipSmoothProcess();
}

void RewardHallModule::moveToLeft() {
  GameCamera* camera = gameCamera();
  engine::Transform* target = camera ? camera->TargetTransform() : nullptr;
  if (!target) return;
  engine::Vector3 position = target->localPosition();
  // Only x changes, and it is set, not added, so repeated showings do not push the target further.
  position.x = kCameraTargetX;
  target->setLocalPosition(position);
}

}  // namespace game
