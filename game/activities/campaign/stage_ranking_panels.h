// How far the others have come: the map ranking and a stage's player list, each the server's paged list or
// the boot camp's mates.
//
//   MapRankingPanel ()             3511 page 1 before showing; shows once a page came; each page replaces the
//                                  rows, its selfRank pinned below; a pull past the end asks for
//                                  min(rankPage + 1, maxPage), at most one request on its way and none for 1
//                                  s of real time after an answer (pb::RankPager); the resultCode is not read
//   MapRankingPanel (retFriends)   the mates and the player (a mate's partner record naming the player, or
//   one
//                                  built from the player's own data) by pair stage, then combat
//   PointListPanel (stage sn)      3513 for that stage, paged the same way
//   PointListPanel (retFriends)    the list as given
//   MapRankingItem                 one or two avatars, the rank (medals 1 to 3, "4." on), the pair's stage
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/rank_paging.h"

namespace pb {
class DStageRank;
class SCRankStage;
class SCRankStageProgress;
}  // namespace pb

namespace game {

class RoleHeadInfo;

class MapRankingItem final : public engine::Cloneable<MapRankingItem, UIListItem> {
 public:
  MapRankingItem() = default;
  MapRankingItem(const MapRankingItem& other) : Cloneable(other) {}

  engine::ui::Text* txtRank = nullptr;
  engine::ui::Image* imgRank = nullptr;
  RoleHeadInfo* roleHead = nullptr;
  RoleHeadInfo* roleCPHead = nullptr;
  engine::ui::Text* txtStageName = nullptr;
  engine::GameObject* goIsSelf = nullptr;

  // Takes a retFriend (ranked by its row's idx) or a std::shared_ptr<pb::DStageRank>.
  void UpdateData(const std::any& data) override;
  void ShowRank(std::int32_t rank);

 private:
  void Bind();
  bool m_bound = false;
};

class MapRankingPanel final : public engine::Cloneable<MapRankingPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MapRankingPanel";

  UIList* lstRanks = nullptr;
  MapRankingItem* selfItem = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class MapRankingCtrl final : public BaseCtrl {
 public:
  // The local ranking: every mate once, the player always, by pair stage then combat; and the player's
  // position in it.
  struct LocalRanking {
    std::vector<retFriend> list;
    std::size_t selfIndex = 0;
  };
  static LocalRanking RankLocally(const std::vector<retFriend>& mates);

  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnScrollRectValueChange(float y);

 private:
  void ShowPage();
  void Ask(std::int32_t page);

  MapRankingPanel* m_panel = nullptr;
  std::optional<std::vector<retFriend>> m_local;
  std::shared_ptr<pb::SCRankStage> m_rankStageMsg;
  pb::RankPager m_pager;
};

class PointListPanel final : public engine::Cloneable<PointListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "PointListPanel";

  UIList* lstFriends = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class PointListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnScrollRectValueChange(float y);

 private:
  void ShowPage();
  void Ask(std::int32_t page);

  PointListPanel* m_panel = nullptr;
  std::optional<std::vector<retFriend>> m_lstFriends;
  std::int32_t m_stageSn = 0;
  std::shared_ptr<pb::SCRankStageProgress> m_rankStageProgressMsg;
  pb::RankPager m_pager;
};

// The real-time clock of the paging, in milliseconds.
std::int64_t RankNowMs();

}  // namespace game
