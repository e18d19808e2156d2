// The hunt's entrance and the task notice.
//
// TreasureHuntSelectMapPanel, each show: the unlocked levels and the locked one of lowest unlock stage,
//   greatest sn first; an unlocked level shows its rewards (weapons, then items), a locked one its unlock
//   stage ("Code_TreasureHunt_1"); the latest unlocked level carries the hunt's dot while it is on. Go:
//   TreasureHuntModule.Enter(sn, true), for unlocked levels only (a locked one enters nothing)
// TreasureHuntAcceptTaskPanel, each show from 0 in real time: the leader walks to the dig map's entry at
//   m_autoMoveTime (2 s), the notice closes at m_closeTime (3 s)
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfDig;

class TreasureHuntSelectMapPanel final : public engine::Cloneable<TreasureHuntSelectMapPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntSelectMapPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TreasureHuntSelectMapCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  TreasureHuntSelectMapPanel* m_panel = nullptr;
};

class TreasureHuntSelectMapItem final : public engine::Cloneable<TreasureHuntSelectMapItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<const ConfDig> cfgDig;
    bool isLatest = false;
  };

  TreasureHuntSelectMapItem() = default;
  TreasureHuntSelectMapItem(const TreasureHuntSelectMapItem& other) : Cloneable(other) {}

  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Image* m_mapImg = nullptr;
  UIList* m_dropList = nullptr;
  engine::ui::Button* m_gotoBtn = nullptr;
  engine::GameObject* m_infoGo = nullptr;
  engine::GameObject* m_lockGo = nullptr;
  engine::ui::Text* m_unlockInfoLb = nullptr;
  engine::GameObject* m_redPointGo = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  const ItemData& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();
  void OnGotoClick() const;

  bool m_bound = false;
  engine::ScopedConnection m_click;
  ItemData m_data;
};

class TreasureHuntAcceptTaskPanel final : public engine::Cloneable<TreasureHuntAcceptTaskPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TreasureHuntAcceptTaskPanel";

  float m_closeTime = 3;
  float m_autoMoveTime = 2;
};

class TreasureHuntAcceptTaskCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

  bool MovedToNext() const { return m_moveToNext; }

 private:
  TreasureHuntAcceptTaskPanel* m_panel = nullptr;
  float m_time = 0;
  bool m_moveToNext = false;
};

}  // namespace game
