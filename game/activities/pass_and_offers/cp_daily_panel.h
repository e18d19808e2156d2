// The partner daily score (template "CP_DayReport"): the player and the partner side by side for today
// (asked each time the screen opens: CSDailyScore 2011, shown once SCDailyScore 2012 arrives) or for
// yesterday (the player module's kept SCDailyScoreCopy), the joint score's tier with the next one, the tiers'
// reward previews and yesterday's claim (CSDailyScoreCopyAward 2015; its reply is the player module's).
//
//   toggles        a toggle turned on shows its day; yesterday without its data shows tip 45001 and turns
//                  today back on without refreshing again
//   sides          online time, challenges, the four scores and their total; without a partner its labels
//                  read "Code_CpDaily_1" and it counts 0. Yesterday's larger figure of each differing pair
//                  is green
//   tier           the last table row whose scoreMin the joint score reaches, and the row after it; a score
//                  below the first row shows no tier and the first row as the next
//   2012           a refusal (resultCode not 0) shows its tip; the screen still opens with what came
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_daily_score_reward.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "protocol/cards/daily.msg.h"

namespace engine::ui {
class TweenAnimation;
}

namespace game {

class RoleHeadInfo;

// The tier a joint score reaches and the one after it; either may be none.
struct CpDailyTier {
  std::shared_ptr<const ConfDailyScoreReward> current;
  std::shared_ptr<const ConfDailyScoreReward> next;

  static CpDailyTier Of(std::int32_t score);
  std::int32_t sn() const { return current ? current->sn() : 0; }
};

// One player's total: the four category scores; 0 for none.
std::int32_t CpDailyTotal(const pb::DDailyScore* score);

class CpDailyPanel final : public engine::Cloneable<CpDailyPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CpDailyPanel";

  // The labels of one side, in the order the figures are compared.
  struct Side {
    engine::ui::Text* onlineTime = nullptr;
    engine::ui::Text* challengeCount = nullptr;
    engine::ui::Text* activeScore = nullptr;
    engine::ui::Text* combatScore = nullptr;
    engine::ui::Text* ssrStarScore = nullptr;
    engine::ui::Text* cardPassive = nullptr;
    engine::ui::Text* totalScore = nullptr;
  };

  engine::ui::Toggle* m_realtimeTgl = nullptr;
  engine::ui::Toggle* m_yesterdayTgl = nullptr;
  RoleHeadInfo* m_selfRoleInfo = nullptr;
  RoleHeadInfo* m_cpRoleInfo = nullptr;
  engine::GameObject* m_noCpGo = nullptr;
  Side self, cp;
  engine::ui::Slider* m_progressSld = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::ui::Text* m_currLvLb = nullptr;
  engine::ui::Image* m_currLvImg = nullptr;
  engine::ui::Button* m_currLvBtn = nullptr;
  engine::GameObject* m_nextLvGo = nullptr;
  engine::ui::Text* m_nextLvLb = nullptr;
  engine::ui::Image* m_nextLvImg = nullptr;
  engine::ui::Button* m_nextLvBtn = nullptr;
  engine::GameObject* m_maxLvGo = nullptr;
  engine::GameObject* m_acceptRewardGo = nullptr;
  engine::ui::Button* m_acceptRewardBtn = nullptr;
  engine::GameObject* m_hadAcceptedGo = nullptr;
  engine::GameObject* m_gradeGo = nullptr;
  engine::ui::TweenAnimation* m_switchAnim = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CpDailyCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_dailyScoreMsg != nullptr; }
  void OnPanelShow(const std::any& data) override;

  void OnToggleChange(bool isOn);
  void Refresh();
  // The tier shown (current) or the one after it (next) opens the chest preview.
  void PreviewTier(bool next);

  std::int32_t realtimeLv() const { return m_realtimeLv; }
  std::int32_t yesterdayLv() const { return m_yesterdayLv; }

 private:
  std::int32_t ShowView(const pb::DDailyScore* self, const pb::DDailyScore* partner, bool highlight);
  void ShowTier(std::int32_t score);

  CpDailyPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCDailyScore> m_dailyScoreMsg;
  std::int32_t m_realtimeLv = 0;
  std::int32_t m_yesterdayLv = 0;
  bool m_ignoreToggleChange = false;
};

}  // namespace game
