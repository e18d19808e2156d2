// The home challenge screen: the row of stages with their stars and times, the player's rank and stars, the
// progress towards the next chest, the activity's stage buff and the entries to the chests and the ranking.
//
//   opened         asks for progress (7011) and ranking (7013), forgets both held, shows once both came
//   7012           held; ActivityModule's curActivity becomes its kind; shown again while visible
//   7014           held (shown with the next show)
//   shown          nothing without the player's own ranking entry. "UI_HomeChallenge_4" with the own rank
//                  ("-" for 0), the star total, the segment to the first chest that waits or is not reached
//                  yet ("have/need", "MAX" once no chest is in state 0), the stage rows (a stage can be
//                  fought when it or the one before has stars), the buff, dot 17 on the rank button
//   stage click    refused with "UI_HomeChallenge_3" from "activEndForwardSec" + 10 s before tmEnd on; a
//                  fightable stage takes the snapshot and starts its deploy with kind activChallenge (5)
//   buttons        chests and ranking with the held messages; buff description open and closed
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/battle/screens/stage_buff_block.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class SCActivityProgress;
class SCActivityRank;
}  // namespace pb

namespace game {

class RedPoint;

class HomeChallengePanel final : public engine::Cloneable<HomeChallengePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "HomeChallengePanel";

  engine::ui::Text* txtStars = nullptr;
  engine::ui::Text* txtRank = nullptr;
  engine::ui::Text* txtProgress = nullptr;
  engine::ui::Button* btnRewards = nullptr;
  engine::ui::Button* btnRank = nullptr;
  engine::ui::Button* btnInfo = nullptr;
  UIList* lstAllItems = nullptr;
  RedPoint* rpRewards = nullptr;
  RedPoint* rpRank = nullptr;
  StageBuffBlock buff;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class HomeChallengeCtrl final : public BaseCtrl {
 public:
  // What the progress text and the rows are made of, apart from the screen.
  struct Segment {
    std::int32_t have = 0, need = 0;
  };
  static Segment ProgressSegment(const pb::SCActivityProgress& progress, std::int32_t starTotal);
  static std::string ProgressText(const pb::SCActivityProgress& progress, std::int32_t starTotal);

  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_progress && m_rank; }
  void OnPanelShow(const std::any& data) override;

  void OnStageClick(UIListItem* row) const;
  void OpenRewards() const;
  void OpenRank() const;

 private:
  HomeChallengePanel* m_panel = nullptr;
  std::shared_ptr<pb::SCActivityProgress> m_progress;
  std::shared_ptr<pb::SCActivityRank> m_rank;
};

class HomeChallengeItem final : public engine::Cloneable<HomeChallengeItem, UIListItem> {
 public:
  struct ItemData {
    std::int32_t stageSn = 0;
    std::int32_t star = 0;
    bool canFight = false;
    std::int32_t time = 0;
  };

  HomeChallengeItem() = default;
  HomeChallengeItem(const HomeChallengeItem& other) : Cloneable(other) {}

  engine::GameObject* lstStars = nullptr;  // its children are the star images
  engine::ui::Button* btnFight = nullptr;
  engine::ui::Image* imgIcon = nullptr;  // the row's own image: it stays when the row cannot be fought
  engine::GameObject* goPassed = nullptr;
  engine::ui::Text* txtTime = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  const ItemData& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  ItemData m_data;
};

}  // namespace game
