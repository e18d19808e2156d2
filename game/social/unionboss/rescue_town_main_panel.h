// The union boss raid: the main screen over the boss map, its door items, the reward preview and the boss
// description.
//
//   RescueTownMainPanel   every opening asks for a fresh SCUnionBossInfo (1751) and shows once it came
//                         (event 151). Shown: the boss's name, progress (full = 100 per fight door), fights
//                         left, today's and yesterday's role counts, the passed mark and the exchange group
//                         once full, yesterday's group when there was a boss; the boss map from the screen
//                         bundle, one RescueTownMapItem per door. Every 151 while visible redraws it; hidden,
//                         the map goes back to the pool. 1758 copies the bought counts into the boss state
//                         (while the screen holds one). A passed door opens its damage list; an open one
//                         sets BossDoorIdx and starts the deploy of kind 6 on the door's map.
//   RescueTownInfoPanel   opened with today's SCUnionBossInfo: the boss's drops, new ones marked
//   RescueTownTipsPanel   opened with today's or yesterday's boss: its icon, name and description
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union_boss.msg.h"

namespace game {

class RoleHeadInfo;

// One door on a boss map template (template kind "RescueTownMapItem"); its fight button calls onClick(idx).
class RescueTownMapItem final : public engine::Cloneable<RescueTownMapItem> {
 public:
  static constexpr const char* kKind = "RescueTownMapItem";
  static void RegisterTemplateKind();

  RescueTownMapItem() = default;
  // A copy finds its own widgets.
  RescueTownMapItem(const RescueTownMapItem& other) : Cloneable(other), idx(other.idx) {}

  engine::ui::Image* imgDoor = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtPro = nullptr;
  engine::GameObject* goPassed = nullptr;
  engine::GameObject* goFighting = nullptr;
  RoleHeadInfo* headInfo = nullptr;
  engine::ui::Button* btnFight = nullptr;
  int idx = 0;
  std::function<void(int)> onClick;

  void Bind();
  void OnFightClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool m_bound = false;
  engine::ScopedConnection m_click;
};

class RescueTownMainPanel final : public engine::Cloneable<RescueTownMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownMainPanel";

  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtPro = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::GameObject* goPassed = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtMyTimes = nullptr;
  engine::ui::Text* txtRoleCount = nullptr;
  engine::GameObject* goPre = nullptr;
  engine::ui::Text* txtPreRoleCount = nullptr;
  engine::GameObject* goExchange = nullptr;
  engine::ui::Button* btnExchange = nullptr;
  engine::ui::Button* btnTodayList = nullptr;
  engine::ui::Button* btnYestodayList = nullptr;
  engine::ui::Button* btnBuyTimes = nullptr;
  engine::ui::Button* btnRewards = nullptr;
  engine::ui::Button* btnInfo = nullptr;
  engine::GameObject* transMap = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RescueTownMainCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_info != nullptr; }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void ShowBossInfo();
  void UnloadMap();
  void OnDoorFightClick(int doorIdx);
  void OnSCUnionBossBuyTimes(const pb::SCUnionBossBuyTimes& message);

  void OnTodayListClick();
  void OnYestodayListClick();
  void OnBuyTimesClick();
  void OnExchangeClick();
  void OnRewardsClick();
  void OnInfoClick();

  const std::vector<RescueTownMapItem*>& mapItems() const { return m_mapItems; }

 private:
  void ShowDoors();

  RescueTownMainPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCUnionBossInfo> m_info;
  engine::GameObject* m_tBossMap = nullptr;
  std::vector<RescueTownMapItem*> m_mapItems;
};

class RescueTownInfoPanel final : public engine::Cloneable<RescueTownInfoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownInfoPanel";
  UIList* lstClothing = nullptr;

 protected:
  void OnInit() override;
};

class RescueTownInfoCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  RescueTownInfoPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCUnionBossInfo> m_info;
};

class RescueTownTipsPanel final : public engine::Cloneable<RescueTownTipsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownTipsPanel";
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;

 protected:
  void OnInit() override;
};

class RescueTownTipsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  RescueTownTipsPanel* m_panel = nullptr;
};

}  // namespace game
