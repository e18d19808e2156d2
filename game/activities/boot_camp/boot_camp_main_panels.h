// The boot camp's entry button, its main screen over the camp scene and the introduction.
//
//   BootCampEntry (tag "bootcampentry" on another screen's object; "fromplacefight" on the node: leaving
//   returns to the stage-place fight)   "m_button" enters the camp; "m_redPoint" is dot 33; shown exactly
//                                       while the camp is active, again on every newbie id change (44)
//   BootCampPanel (Desktop)   shown: name, leader's stage, time left, gold, paging, then the declaration
//                             form when none is filed; every frame the time left; events 126 (name, gold)
//                             and 127 (leader's stage); leave and the back key close it, then the mask, then
//                             BootCampModule::Leave; rename only for yesterday's first (else tip 40011);
//                             yesterday's list only once its copy has entries (else tip 40005)
//   BootCampIntroducePanel    shown: the introduction saved as read (dot 38 off)
#pragma once

#include <any>
#include <cstdint>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace game {

class RedPoint;

class BootCampEntry final : public engine::Cloneable<BootCampEntry> {
 public:
  static constexpr const char* kTag = "bootcampentry";

  BootCampEntry() = default;
  BootCampEntry(const BootCampEntry& other) : Cloneable(other), m_fromPlaceFight(other.m_fromPlaceFight) {}

  engine::ui::Button* m_button = nullptr;
  RedPoint* m_redPoint = nullptr;
  bool m_fromPlaceFight = false;

  void RefreshBootCamp();
  void OnClick() const;
  static void RegisterTemplateTag();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ScopedConnection m_click;
  engine::ScopedConnection m_newbieIdChange;
};

class BootCampPanel final : public engine::Cloneable<BootCampPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampPanel";

  engine::ui::Button* m_leaveBtn = nullptr;
  engine::ui::Button* m_introduceBtn = nullptr;
  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Button* m_renameBtn = nullptr;
  engine::ui::Text* m_highestStageNameLb = nullptr;
  engine::ui::Text* m_remainingTimeLb = nullptr;
  engine::ui::Text* m_totalGoldLb = nullptr;
  engine::ui::Button* m_totalGoldBtn = nullptr;
  engine::ui::Button* m_gotoChatBtn = nullptr;
  engine::ui::Text* m_teamNumLb = nullptr;
  engine::ui::Button* m_prevBtn = nullptr;
  engine::ui::Button* m_nextBtn = nullptr;
  engine::ui::Button* m_realTimeRankBtn = nullptr;
  engine::ui::Button* m_yesterdayRankBtn = nullptr;
  engine::ui::Button* m_giftBtn = nullptr;
  RedPoint* m_finalAwardRpt = nullptr;
  RedPoint* m_giftRpt = nullptr;
  RedPoint* m_yesterdayRankRpt = nullptr;
  RedPoint* m_realTimeRankRpt = nullptr;
  RedPoint* m_introduceRpt = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;
  void CancelPanel() override { OnLeave(); }

  void RefreshNewbieInfo();
  void RefreshHighestStage();
  void RefreshRemainingTime();
  void RefreshSwitchBtns();
  void CheckSign();

  void OnLeave();
  void OnRename();
  void OnYesterdayRank();
  void OnSwitch(bool next);

 private:
  BootCampPanel* m_panel = nullptr;
};

class BootCampIntroducePanel final : public engine::Cloneable<BootCampIntroducePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BootCampIntroducePanel";

  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BootCampIntroduceCtrl final : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override;
};

// Opens the chat window on the boot camp channel, as the player.
void OpenCampChat();
// The remaining race time as the screens show it: "Code_BootCamp_2" once over.
std::string RemainingTimeText();
// The stage's name, "" without a row.
std::string StageName(std::int32_t stageSn);
// "{0:0.##}%" of a share.
std::string PercentText(double share);

}  // namespace game
