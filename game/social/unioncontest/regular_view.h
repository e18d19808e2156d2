// The regular tab of the contest screen: the contests as points, the selected contest's union ranking (paged,
// pages accumulating at "arenaRankPageNum" × (page − 1)), the own union, the player's best damage, the
// progress box and the buttons to fight, claim the box and claim the rank reward.
//
//   shown              the latest started contest selected; points, own union, ranking
//   4502               the own union's rank per contest
//   4504               kept; the lock released 1 s (real time) later; drawn when visible and of the selection
//   pulled past the end  min(rankPage + 1, maxPage) once the lock allows (pb::RankPager)
//   a point            selected: nothing; not started: tip 42005; else the selection, page 1 afresh
//   box                claimable: 4411; unfought (best < 1): tip 42010; else the level's rewards previewed
//   challenge          open and fightable: the deploy of the contest; else tip 42011
//   rank reward        4413; member info: RegularMemerInfoPanel with (contestSn, index)
//   165 / 166          the box / the buttons redrawn; the buttons also each frame while shown with a ranking
//   hidden, cleared    the lock, the own ranks and the ranking dropped
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "framework/core/text_format.h"
#include "game/config/loc_text.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/base_view.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/rank_paging.h"

namespace game {

class UnionContestPoint;

namespace UnionContest {

// A text with its placeholders filled, in the player's culture.
template <class... Args>
std::string Fmt(std::string_view format, const Args&... args) {
  return LocText::FormatText(format, std::array{Quillon::FormatArg(args)...});
}

// The rows of a ranking page placed from its page's offset on; the page size is "arenaRankPageNum".
void PlaceRankingPage(UIList* list, std::int32_t rankPage, const std::vector<std::any>& rows);
// "{0}." of a rank, "-" for none.
std::string RankText(std::optional<std::int32_t> rank);
// "{0}/{1}" of the joined and the most members.
std::string JoinText(std::int32_t joinCount, std::int32_t maxCount);

class RegularUnionRankItem final : public engine::Cloneable<RegularUnionRankItem, UIListItem> {
 public:
  RegularUnionRankItem() = default;
  RegularUnionRankItem(const RegularUnionRankItem& other) : Cloneable(other) {}
  // Takes a std::shared_ptr<pb::DContestNormal>.
  void UpdateData(const std::any& data) override;
};

class RegularView final : public engine::Cloneable<RegularView, BaseView> {
 public:
  RegularView() = default;
  RegularView(const RegularView& other) : Cloneable(other) {}

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnShow() override;
  void OnPanelHide() override;

  // The own ranks and the ranking page are both here.
  bool IsMsgDataReceived() const { return m_rankingList && m_rankContestNormalMsg; }
  void ClearMsgData();
  // The first request of the tab: the own ranks, then page 1 of the latest started contest.
  void RequestFirstPage();

  int currContestIndex() const { return m_currContestIndex; }
  int rightTreasureBoxLevel() const { return m_rightTreasureBoxLevel; }

 protected:
  void Update() override;

 private:
  void RefreshInfo();
  void RefreshPoints();
  void RefreshSelfUnionInfo();
  void RefreshProgressAward();
  void RefreshPhaseStatus();
  void RefreshRankingList();
  void RequestRankContestNormal(std::int32_t page);
  void OnPointClick(int index);
  void OnScrollRectValueChange(float y);
  void OnRightTreasureBoxClick();
  void OnChallengeClick();
  void OnAcceptRankAwardClick();
  void OnMemberInfoClick();
  std::int32_t RankingContestSn() const;
  std::int64_t OwnHurtTotal() const;

  std::vector<UnionContestPoint*> m_points;
  engine::ui::Slider* sldPoint = nullptr;
  engine::ui::Text* txtRank = nullptr;
  engine::ui::Text* txtJoin = nullptr;
  engine::ui::Text* txtHurt = nullptr;
  engine::ui::Image* imgBox = nullptr;
  engine::ui::Text* txtBoxLevel = nullptr;
  engine::GameObject* goBoxMax = nullptr;
  engine::GameObject* goBoxCanClaim = nullptr;
  engine::ui::Slider* sldBox = nullptr;
  engine::ui::Text* txtBox = nullptr;
  engine::ui::Button* btnChallenge = nullptr;
  engine::GameObject* goChallengeRed = nullptr;
  engine::ui::Button* btnRankAward = nullptr;
  engine::GameObject* goOver = nullptr;
  UIList* lstRank = nullptr;
  PanelConnections m_clicks;
  bool m_inited = false;

  std::optional<std::vector<std::shared_ptr<pb::DContestNormalRank>>> m_rankingList;
  std::shared_ptr<pb::SCRankContestNormal> m_rankContestNormalMsg;
  pb::RankPager m_requestMsg;
  int m_currContestIndex = 0;
  int m_rightTreasureBoxLevel = 0;
};

}  // namespace UnionContest
}  // namespace game
