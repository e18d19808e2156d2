// The reward hall: the hub scene of the team activities and the arena, shown by the main screen's fifth tab
// and by the modes that return the player to it. It has no player character: its items are touched.
//
//   ShowHall(type)      what to open once shown kept; main screen tab 4; the arena's current rank asked for
//                       while the arena is unlocked; map 6 (cache RewardHall, screens cleared) with
//                       RewardHallPanel
//   shown               the arena's main screen when asked (once), the camera on the scene's "CameraTarget"
//                       node (nobody walks here), that target to x -0.5 during guide 15, the arena plate's
//                       rank
//   item touched        the tutorial moves on a step; the item's screen opens (the bank only with the
//                       recharge function: its gate is the hall's own, the other items gate themselves)
//   Arena_InfoChange    the arena plate: "{0}" with the rank, "{arenaRankMaxNum}+" below rank 1
//   hidden              RewardHallPanel closed
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/singleton.h"
#include "game/scene/interactive/interactive_scene_module.h"

namespace game {

class RewardHallModule final : public InteractiveSceneModule {
 public:
  static constexpr std::string_view kName = "RewardHallModule";
  static constexpr int kHallMapSn = 6;
  static constexpr std::int32_t kMainUITab = 4;
  static constexpr std::int32_t kCameraGuideSn = 15;
  static constexpr float kCameraTargetX = -0.5f;
  static constexpr const char* kCameraTargetNode = "CameraTarget";

  enum class OpenPanelType { None = 0, Arena = 1 };

  static RewardHallModule& Instance() { return engine::Singleton<RewardHallModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void Init() override;
  void RegMsgAndEvents() override;
  void ResetSingleton();

  // Shows the hall, then opens what type names; how the modes return the player to the hall.
  void ShowHall(OpenPanelType type);
  void RefreshArenaRank();
  // The first item of that type with a name plate shows content as its rank; nothing while not shown.
  void SetSceneItemRankText(SceneItemType type, const std::string& content);

  // An arena rank as the arena shows it everywhere: the rank itself, or "arenaRankMaxNum" and "+" below 1.
  static std::string ArenaRankText(std::int32_t rank);

  OpenPanelType openPanelType() const { return m_openPanelType; }

 protected:
  void OnSceneShow() override;
  void OnSceneHide() override;
  void CreatePlayer() override {}
  void OnSceneItemClick(SceneItem* item) override;

 private:
  void LookAtSceneTarget();
  void moveToLeft();

  OpenPanelType m_openPanelType = OpenPanelType::None;
};

}  // namespace game
