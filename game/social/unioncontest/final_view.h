// The final tab of the contest screen: the legs as points with their state or the own union's score, the
// unions ranked by final score (paged like the regular ranking), the own union, the player's score and the
// final's rank-reward button.
//
//   shown              phase forgotten (the first frame only records it); points, own union, ranking
//   4506               kept; the lock released 1 s (real time) later; drawn when visible
//   each frame         while shown with a ranking: the reward button, then the phase (1 before a leg's
//                      entry, 2 entry, 3 settling, 0 after the last): a settlement ended asks page 1 again,
//                      any other change redraws the points
//   a point            not started: tip 42005; else FinalHurtRankPanel with the leg number
//   rank reward        4415; 167 redraws the button
//   hidden, cleared    the ranking and the lock dropped
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/base_view.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/rank_paging.h"

namespace game {

class UnionContestPoint;

namespace UnionContest {

// A leg's point text: "" not started, "Code_UnionContest_11" preparing, "Code_UnionContest_1" entry open,
// "Code_UnionContest_7" settling, then the union's score "+{0}" or "Code_UnionContest_10" without one.
std::string LegPointText(int leg, const pb::DContestFinal* unionRow);
// Draws a row of leg points for that union and sets the slider to the last started leg.
void RefreshLegPoints(const std::vector<UnionContestPoint*>& points, engine::ui::Slider* slider,
                      const pb::DContestFinal* unionRow);
// Tip 42005 for a leg not started, else the leg's player ranking.
void OpenLegRanking(int leg);

class FinalUnionRankItem final : public engine::Cloneable<FinalUnionRankItem, UIListItem> {
 public:
  FinalUnionRankItem() = default;
  FinalUnionRankItem(const FinalUnionRankItem& other) : Cloneable(other) {}
  // Takes a std::shared_ptr<pb::DContestFinal>.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  bool m_bound = false;
  std::vector<UnionContestPoint*> m_points;
};

class FinalView final : public engine::Cloneable<FinalView, BaseView> {
 public:
  FinalView() = default;
  FinalView(const FinalView& other) : Cloneable(other) {}

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnShow() override;
  void OnPanelHide() override;

  bool IsMsgDataReceived() const { return m_rankContestFinalMsg != nullptr; }
  void ClearMsgData();
  // The tab's first request: page 1 of the final's ranking.
  void RequestFirstPage();
  int phase() const { return m_phase; }

 protected:
  void Update() override;

 private:
  void RefreshInfo();
  void RefreshSelfUnionInfo();
  void RefreshPhaseStatus();
  void RefreshPhase();
  void RefreshRankingList();
  void RequestRankContestFinal(std::int32_t page);
  void OnScrollRectValueChange(float y);
  void OnAcceptRankAwardClick();

  std::vector<UnionContestPoint*> m_points;
  engine::ui::Slider* sldPoint = nullptr;
  engine::ui::Text* txtRank = nullptr;
  engine::ui::Text* txtJoin = nullptr;
  engine::ui::Text* txtScore = nullptr;
  engine::ui::Text* txtMyScore = nullptr;
  engine::ui::Button* btnRankAward = nullptr;
  UIList* lstRank = nullptr;
  PanelConnections m_clicks;
  bool m_inited = false;

  std::shared_ptr<pb::SCRankContestFinal> m_rankContestFinalMsg;
  pb::RankPager m_requestMsg;
  int m_phase = 0;
};

}  // namespace UnionContest
}  // namespace game
