// The result of a won home challenge fight (DesktopSec), opened by the battle without data. It asks for
// fresh progress and ranking and shows once both answers came (at once when no activity is inside its
// window, with what the module holds), against the snapshot taken before the fight:
//
//   rows           one per star condition of the stage: met or not, new when met beyond the stars held
//   txtTimes       the fight's time in whole seconds and "s"; goCurTimeNew for more stars, or as many
//                  in less time than the stage's recorded one
//   rank           picture and "1st" ... ("-" unranked); goRankNew when the rank changed
//   own entry      total time, "stars/top chest's stars"; goStarNew, goTtlTimeNew against the snapshot's
//   OK, back key   closes and shows the home with the home challenge screen
//   retry          closes and starts the same stage's deploy again (kind activChallenge)
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class SCActivityProgress;
class SCActivityRank;
class SCFightEnd;
}  // namespace pb

namespace game {

class ConfStage;

// What the result screen shows, worked out from the fight's end, the stage and the progress and rankings
// before and after the fight.
struct ActivityFightOutcome {
  struct Inputs {
    const pb::SCFightEnd* fightEnd = nullptr;
    const ConfStage* stage = nullptr;
    std::size_t starImages = 0;
    std::shared_ptr<pb::SCActivityProgress> cur, bak;
    std::int32_t fightIdx = 0;
    std::shared_ptr<pb::SCActivityRank> curRank, bakRank;
    std::int64_t humanId = 0;
  };
  struct Row {
    bool isStar = false;
    std::string desc;
    bool isNew = false;
  };

  std::vector<Row> rows;  // also the star images shown, one per row
  std::string times;
  bool curTimeNew = false, rankNew = false, starNew = false, ttlTimeNew = false;
  std::optional<std::string> ttlTime, star;         // none without the player's own entry
  std::optional<std::string> rankSprite, rankText;  // none without current progress

  static ActivityFightOutcome Of(const Inputs& in);
};

class ActivityFightResultPanel final : public engine::Cloneable<ActivityFightResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ActivityFightResultPanel";

  UIList* lstStars = nullptr;
  engine::ui::Button* btnOK = nullptr;
  engine::ui::Button* btnRetry = nullptr;
  engine::ui::Text* txtTimes = nullptr;
  engine::GameObject* goCurTimeNew = nullptr;
  std::vector<engine::ui::Image*> imgStars;
  engine::GameObject* goRankNew = nullptr;
  engine::GameObject* goStarNew = nullptr;
  engine::GameObject* goTtlTimeNew = nullptr;
  engine::ui::Image* imgRank = nullptr;
  engine::ui::Text* txtRank = nullptr;
  engine::ui::Text* txtTTLTime = nullptr;
  engine::ui::Text* txtStar = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class ActivityFightResultCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_hasRecvRank && m_hasRecvProgress; }
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override { OK(); }

  void OK();
  void Retry();

 private:
  ActivityFightResultPanel* m_panel = nullptr;
  bool m_hasRecvRank = false;
  bool m_hasRecvProgress = false;
};

class ActivityFightResultItem final : public engine::Cloneable<ActivityFightResultItem, UIListItem> {
 public:
  using ItemData = ActivityFightOutcome::Row;

  ActivityFightResultItem() = default;
  ActivityFightResultItem(const ActivityFightResultItem& other) : Cloneable(other) {}

  engine::ui::Image* imgStar = nullptr;
  engine::ui::Text* desc = nullptr;
  engine::GameObject* goNew = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  const ItemData& Data() const { return m_data; }

 private:
  ItemData m_data;
};

}  // namespace game
