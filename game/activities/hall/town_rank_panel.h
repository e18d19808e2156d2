// The town rankings: the server's combat ranking, a page at a time with the own entry pinned, and the unions
// with the player's own union and its place among them.
//
//   before showing   3501 page 1 and 1703 with the empty name; shows once both answers came
//   shown            the personal tab; the page's rows and its selfRank; the unions in the order received;
//   the
//                    own union (when in one) with its 1-based place and "." or "-" when not listed
//   pulled past the end   min(rankPage + 1, maxPage), one request on its way and none for 1 s of real time
//                    after an answer (pb::RankPager); each page replaces the rows, its resultCode unread
//   CombatRankItem   the role, the rank: medals 1 to 3, "r." from 4, "-" unranked; the own mark
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/rank_paging.h"

namespace pb {
class DUnion;
class SCRankCombat;
}  // namespace pb

namespace game {

class RoleHeadInfo;

class CombatRankItem final : public engine::Cloneable<CombatRankItem, UIListItem> {
 public:
  CombatRankItem() = default;
  CombatRankItem(const CombatRankItem& other) : Cloneable(other) {}

  RoleHeadInfo* m_roleInfo = nullptr;
  engine::ui::Text* txtRank = nullptr;
  engine::ui::Image* imgRank = nullptr;
  engine::GameObject* goIsSelf = nullptr;

  // Takes a std::shared_ptr<pb::DCombatRank>; anything else draws nothing.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  bool m_bound = false;
};

// A union row: the union screens' row draws it.
class TownUnionRow final : public engine::Cloneable<TownUnionRow, UIListItem> {
 public:
  TownUnionRow() = default;
  TownUnionRow(const TownUnionRow& other) : Cloneable(other) {}
  // Takes a std::shared_ptr<pb::DUnion>.
  void UpdateData(const std::any& data) override;
};

class TownRankPanel final : public engine::Cloneable<TownRankPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TownRankPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  engine::GameObject* goPersonal = nullptr;
  engine::GameObject* goFaction = nullptr;
  engine::ui::Toggle* tglPersonal = nullptr;
  engine::ui::Toggle* tglFaction = nullptr;
  UIList* lstRank = nullptr;
  UIList* lstFactionRank = nullptr;
  CombatRankItem* MySelf = nullptr;
  engine::GameObject* myFactionItem = nullptr;
  engine::ui::Text* txtIdx = nullptr;
  engine::ui::ScrollRect* m_combatRankSr = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TownRankCtrl final : public BaseCtrl {
 public:
  // The own union's place text: its 1-based position followed by ".", or "-" when it is not listed.
  static std::string UnionPlace(const std::vector<std::shared_ptr<pb::DUnion>>& unions, std::int32_t unionId);

  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnTabChange(bool val);
  void OnCombatRankSrValueChange(float y);

 private:
  void RequestCombatRank(std::int32_t page);
  void RefreshCombatRankList();
  void RefreshUnionList();

  TownRankPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCRankCombat> m_rankCombatMsg;
  std::optional<std::vector<std::shared_ptr<pb::DUnion>>> m_AllUnions;
  pb::RankPager m_pager;
};

}  // namespace game
