// The boot camp's two ranking screens and their row.
//
//   BootCampRankItem (a DNewbieRank)   ranks 1 to 3 as the images "rank_img_0010" to "_0012", others "{0}."
//                                      or "-." unranked (2147483647); "Lv." + level or "-"; progress and
//                                      stage or "-"; the day's gain where the template has it; the own
//                                      background
//   BootCampRealTimeRankPanel   opened: today's ranking asked again and waited for; shown: gold, list, time
//                               left (each frame), pass share, then the ranking saved as seen (dot 37 off)
//   BootCampYesterdayRankPanel  opened: waits for the copy the main screen asked for; shown: the day's gold
//                               and stages, list, pass share; a player absent from the copy gets an unranked
//                               own row; the viewed mark (dot 36 off, key 8 saved when it differs)
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DNewbieRank;
}

namespace game {

class RoleHeadInfo;

class BootCampRankItem final : public engine::Cloneable<BootCampRankItem, UIListItem> {
 public:
  BootCampRankItem() = default;
  BootCampRankItem(const BootCampRankItem& other) : Cloneable(other) {}

  engine::ui::Image* m_rankImg = nullptr;
  engine::ui::Text* m_rankLb = nullptr;
  RoleHeadInfo* m_roleHeadInfo = nullptr;
  engine::ui::Text* m_levelLb = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::ui::Text* m_stageNameLb = nullptr;
  engine::GameObject* m_headFrameGo = nullptr;
  engine::ui::Image* m_headFrameImg = nullptr;
  engine::ui::Text* m_progressIncrementLb = nullptr;
  engine::ui::Text* m_stageIncrementLb = nullptr;
  engine::GameObject* m_selfBgGo = nullptr;

  // Takes a std::shared_ptr<pb::DNewbieRank>.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<pb::DNewbieRank>& NewbieRank() const { return m_newbieRank; }
  bool InRank() const;

 private:
  void Bind();
  void RefreshRank();
  void RefreshHead();
  void RefreshStage();
  void RefreshIncrement();

  bool m_bound = false;
  std::shared_ptr<pb::DNewbieRank> m_newbieRank;
};

class BootCampRealTimeRankPanel final : public engine::Cloneable<BootCampRealTimeRankPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampRealTimeRankPanel";

  engine::ui::Text* m_numLb = nullptr;
  engine::ui::Text* m_remainingTimeLb = nullptr;
  engine::ui::Text* m_totalGoldLb = nullptr;
  engine::ui::Button* m_totalGoldBtn = nullptr;
  UIList* m_rankList = nullptr;
  BootCampRankItem* m_selfRankItem = nullptr;
  engine::ui::Text* m_passPctLb = nullptr;
  engine::ui::Button* m_gotoChatBtn = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampRealTimeRankCtrl final : public BaseCtrl {
 public:
  void Init() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

 private:
  BootCampRealTimeRankPanel* m_panel = nullptr;
};

class BootCampYesterdayRankPanel final : public engine::Cloneable<BootCampYesterdayRankPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampYesterdayRankPanel";

  engine::ui::Text* m_numLb = nullptr;
  engine::ui::Text* m_highestStageNameLb = nullptr;
  engine::ui::Text* m_addGoldLb = nullptr;
  engine::ui::Text* m_addStageLb = nullptr;
  UIList* m_rankList = nullptr;
  BootCampRankItem* m_selfRankItem = nullptr;
  engine::ui::Text* m_passPctLb = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampYesterdayRankCtrl final : public BaseCtrl {
 public:
  void Init() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;

 private:
  BootCampYesterdayRankPanel* m_panel = nullptr;
};

// The row component on a screen's own-row object (made once).
BootCampRankItem* OwnRankItemOn(engine::GameObject* holder);

}  // namespace game
