// The arena's paged lists and its introduction, opened from the ladder:
//
//   ChallengerListPanel  (data: the arena) the players of one arena by page (7207 / 7208)
//   ArenaRankPanel       today's ranking (7211 / 7212) with the own row; every answer also renews the
//                        module's own rank, shown or not
//   ArenaRankCopyPanel   yesterday's ranking (7213 / 7214; an empty page: tip 44001 and closed), the own
//                        entry from the module (rank below 0: not fought; no player: not in the ranking), the
//                        reward's claim (7215) or the collected mark, refreshed on Arena_InfoChange
//   FirstPassPanel       who passed each arena first (7209 / 7210), with the date and time
//   IntroducePanel       the rank bands with their rewards, in the table's order
//   RankRewardItem       one reward as icon and count, for a list that shows rewards that way
//
// Paging: page 1 when opened, one request on its way at a time; an answer is written from row
// "arenaRankPageNum" × (page − 1) on while shown (held but not shown after the screen closed); scrolling to
// the end asks for the next page while there is one; closing forgets the page and keeps 100 rows.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DArenaRank;
class SCArenaFirstPass;
class SCArenaProgress;
class SCArenaRank;
class SCArenaRankCopy;
}  // namespace pb

namespace game {

class RoleHeadInfo;

// A paged arena list's view: the list of TRow rows, its scroll view and, for the rankings, the own row.
class ArenaListPanel : public BasePanel {
 public:
  UIList* m_list = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;
  engine::ui::Button* m_introduceBtn = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  // Binds the list with its row class, the scroll's end to the controller, the introduce button.
  template <class TRow>
  void BindListOf();
  void OnDeInit() override;

  PanelConnections m_clicks;

 private:
  void BindCommon();
};

// What every paged arena list does; a subclass sends its request and gives each page's rows.
class ArenaPagedCtrl : public BaseCtrl {
 public:
  void Init() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_hasPage; }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  // The scroll view moved: at its end, the next page while there is one.
  void OnScroll(engine::Vector2 position);
  bool requesting() const { return m_request; }

 protected:
  // Sends the page request unless one is on its way.
  void RequestPage(std::int32_t page);
  // An answer: the page held and, while shown, written into the list.
  void Answered(std::int32_t page, std::int32_t maxPage, std::vector<std::shared_ptr<pb::DArenaRank>> rows);
  virtual void SendPage(std::int32_t page) = 0;
  virtual void ShowPage();

  ArenaListPanel* m_listPanel = nullptr;
  bool m_hasPage = false;
  std::int32_t m_rankPage = 0;
  std::int32_t m_maxPage = 0;
  std::vector<std::shared_ptr<pb::DArenaRank>> m_rows;

 private:
  bool m_request = false;
};

class ChallengerListPanel final : public engine::Cloneable<ChallengerListPanel, ArenaListPanel> {
 public:
  static constexpr const char* kClassName = "Arena.ChallengerListPanel";

 protected:
  void OnInit() override;
};

class ChallengerListCtrl final : public ArenaPagedCtrl {
 public:
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  std::int32_t arenaSn() const { return m_arenaSn; }

 protected:
  void SendPage(std::int32_t page) override;

 private:
  std::int32_t m_arenaSn = 0;
};

class ArenaRankPanel final : public engine::Cloneable<ArenaRankPanel, ArenaListPanel> {
 public:
  static constexpr const char* kClassName = "Arena.ArenaRankPanel";
  class ArenaRankItem* m_selfRankItem = nullptr;

 protected:
  void OnInit() override;
};

class ArenaRankCtrl final : public ArenaPagedCtrl {
 public:
  void RegMsgAndEvents() override;

 protected:
  void SendPage(std::int32_t page) override;
  void ShowPage() override;

 private:
  std::shared_ptr<pb::DArenaRank> m_selfRank;
};

class ArenaRankCopyPanel final : public engine::Cloneable<ArenaRankCopyPanel, ArenaListPanel> {
 public:
  static constexpr const char* kClassName = "Arena.ArenaRankCopyPanel";
  class ArenaRankItem* m_selfRankItem = nullptr;
  engine::GameObject* m_havenotFightGo = nullptr;
  engine::GameObject* m_inRankGo = nullptr;
  engine::GameObject* m_notInRankGo = nullptr;
  engine::GameObject* m_passInfoGo = nullptr;
  engine::GameObject* m_rewardGo = nullptr;
  engine::ui::Button* m_rewardBtn = nullptr;

 protected:
  void OnInit() override;
};

class ArenaRankCopyCtrl final : public ArenaPagedCtrl {
 public:
  static constexpr int kEmptyPageTip = 44001;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnRewardClick();
  void RefreshReward();

 protected:
  void SendPage(std::int32_t page) override;

 private:
  void RefreshSelf();
};

class FirstPassPanel final : public engine::Cloneable<FirstPassPanel, ArenaListPanel> {
 public:
  static constexpr const char* kClassName = "Arena.FirstPassPanel";

 protected:
  void OnInit() override;
};

class FirstPassCtrl final : public ArenaPagedCtrl {
 public:
  void RegMsgAndEvents() override;

 protected:
  void SendPage(std::int32_t page) override;
};

class IntroducePanel final : public engine::Cloneable<IntroducePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Arena.IntroducePanel";
  UIList* m_list = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class IntroduceCtrl final : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override;
};

// An arena's pass reward as a bubble at an anchor; opened with a pair (arena sn, anchor transform).
class PreviewRewardPanel final : public engine::Cloneable<PreviewRewardPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Arena.PreviewRewardPanel";
  UIList* m_list = nullptr;
  engine::GameObject* m_posGo = nullptr;

 protected:
  void OnInit() override;
};

class PreviewRewardCtrl final : public BaseCtrl {
 public:
  using Data = std::pair<std::int32_t, engine::Transform*>;
  void OnPanelShow(const std::any& data) override;
};

// One reward of a rank band: the item's icon and "x{count}". Takes a RankRewardItem::Data; no list of the
// arena uses it yet.
class RankRewardItem final : public engine::Cloneable<RankRewardItem, UIListItem> {
 public:
  using Data = std::pair<std::int32_t, std::int32_t>;  // item sn, count

  RankRewardItem() = default;
  RankRewardItem(const RankRewardItem& other) : Cloneable(other) {}

  engine::ui::Image* m_icon = nullptr;
  engine::ui::Text* m_numLb = nullptr;

  void UpdateData(const std::any& data) override;
};

// The rank and player of a list row (challengers): own mark, rank picture for 1 to 3, else the label.
class ChallengerItem : public engine::Cloneable<ChallengerItem, UIListItem> {
 public:
  ChallengerItem() = default;
  ChallengerItem(const ChallengerItem& other) : Cloneable(other) {}

  engine::GameObject* m_selfGo = nullptr;
  engine::ui::Image* m_rankImg = nullptr;
  engine::ui::Text* m_rankLb = nullptr;
  RoleHeadInfo* m_roleInfo = nullptr;

  // Takes a std::shared_ptr<pb::DArenaRank>.
  void UpdateData(const std::any& data) override;

 protected:
  virtual void Bind();
  virtual void Fill(const pb::DArenaRank& entry);

  bool m_bound = false;
};

// A ranking row: the challenger's, with the arena passed and when (or a no-arena mark).
class ArenaRankItem final : public engine::Cloneable<ArenaRankItem, ChallengerItem> {
 public:
  ArenaRankItem() = default;
  ArenaRankItem(const ArenaRankItem& other) : Cloneable(other) {}

  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Text* m_timeLb = nullptr;
  engine::GameObject* m_arenaInfoGo = nullptr;
  engine::GameObject* m_noArenaInfoGo = nullptr;

 protected:
  void Bind() override;
  void Fill(const pb::DArenaRank& entry) override;
};

class FirstPassItem final : public engine::Cloneable<FirstPassItem, UIListItem> {
 public:
  FirstPassItem() = default;
  FirstPassItem(const FirstPassItem& other) : Cloneable(other) {}

  engine::GameObject* m_selfGo = nullptr;
  engine::ui::Text* m_arenaNameLb = nullptr;
  RoleHeadInfo* m_roleInfo = nullptr;
  engine::ui::Text* m_time1Lb = nullptr;
  engine::ui::Text* m_time2Lb = nullptr;

  // Takes a std::shared_ptr<pb::DArenaRank>.
  void UpdateData(const std::any& data) override;
};

class IntroduceItem final : public engine::Cloneable<IntroduceItem, UIListItem> {
 public:
  IntroduceItem() = default;
  IntroduceItem(const IntroduceItem& other) : Cloneable(other) {}

  engine::ui::Text* m_rankLb = nullptr;
  UIList* m_rewardList = nullptr;

  // Takes a std::shared_ptr<const ConfArenaRankReward>.
  void UpdateData(const std::any& data) override;
};

}  // namespace game
