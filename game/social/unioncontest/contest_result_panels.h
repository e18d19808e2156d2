// The contest's fight result and its reward introduction.
//
//   FightResultPanel  opened by the battle once the fight's end came (UnionContestModule.FightEndMsg).
//                     Refused (sysMsg): the refusal's text instead of the damage. Counted: the title
//                     ("Code_UnionContest_4" regular, "Code_UnionContest_5" final, with contestIdx), then
//                     after 0.5 s the damage counts up over min((bars + 1) × 0.2, 2.0) s as filled bars of
//                     "unionContestHurtValuePerBar" each (a count once a bar is full, "x/perBar" and the
//                     slider of the current bar). A bar size below 1 shows the damage without bars. Either
//                     way the best damage, and the new-best mark for a counted fight that reached it. Close
//                     or back: the union hall with the contest screen
//   IntroducePanel    a row per final reward row F[i], with the regular row R[i] beside it; a row's buttons
//                     preview F[i]'s captain, elite and member rewards and R[i]'s member reward (nothing
//                     without an R[i])
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfUnionContestRankAward;

namespace UnionContest {

// What the count-up shows at a value: the bars filled, the damage into the current bar and its share.
struct HurtBars {
  std::int64_t bars = 0;
  std::int64_t rest = 0;
  float share = 0;
};
HurtBars BarsAt(std::int64_t value, std::int64_t perBar);
// The count-up's length for a fight of that damage: min((bars + 1) × 0.2, 2.0) s.
float CountUpSeconds(std::int64_t hurt, std::int64_t perBar);

class FightResultPanel final : public engine::Cloneable<FightResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "UnionContest.FightResultPanel";
  engine::GameObject* goHurt = nullptr;
  engine::ui::Text* txtTitle = nullptr;
  engine::GameObject* goBars = nullptr;
  engine::ui::Text* txtBars = nullptr;
  engine::ui::Text* txtProgress = nullptr;
  engine::ui::Slider* sldProgress = nullptr;
  engine::ui::Text* txtRefused = nullptr;
  engine::ui::Text* txtBest = nullptr;
  engine::GameObject* goNewBest = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FightResultCtrl final : public BaseCtrl {
 public:
  static constexpr float kCountUpDelay = 0.5f;

  void Init() override;
  void DeInit() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void CancelPanel() override { OnCloseClick(); }
  void OnCloseClick();

  std::int64_t shownHurt() const { return m_shownHurt; }

 private:
  void ShowValue(std::int64_t value);
  void StopCountUp();

  FightResultPanel* m_panel = nullptr;
  std::int64_t m_shownHurt = 0;
  std::int64_t m_bars = 0;
  std::int64_t m_perBar = 0;
  int m_tween = 0;
};

class IntroduceItem final : public engine::Cloneable<IntroduceItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<const ConfUnionContestRankAward> cfgFinalAward;
    std::shared_ptr<const ConfUnionContestRankAward> cfgRegularAward;  // none without a partner row
  };

  IntroduceItem() = default;
  IntroduceItem(const IntroduceItem& other) : Cloneable(other) {}
  // Takes an ItemData.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();
  void OnChiefClick() const;
  void OnEliteClick() const;
  void OnMemberClick() const;
  void OnRegularClick() const;

  bool m_bound = false;
  ItemData m_data;
  PanelConnections m_clicks;
};

class IntroducePanel final : public engine::Cloneable<IntroducePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "UnionContest.IntroducePanel";
  UIList* lstIntroduce = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class IntroduceCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  IntroducePanel* m_panel = nullptr;
};

}  // namespace UnionContest
}  // namespace game
