// The fight result screen ("FightResult", DesktopSec) of a won chapter challenge, opened with the server's
// stage result (std::shared_ptr<pb::SCInstEnterEnd>).
//
//   show         the drops, cards first, then weapons, furniture and items (items by ConfItem.order);
//                without drops the repeated-challenge notice: the player's challenge stage, the stage
//                fought and "Code_FightResult_StageDiff" with their distance. The reminder button only
//                for a chapter stage (104) whose rewards the offline partner shares, as its own send
//                record allows. The stage rank, else the boot camp's, as "{0:0.##}%". Up to three advanced
//                entries, finished first, then by kind. The lottery shortcut for at least
//                "gotoCardLotteryValue" of drop 10020 (none while an unlock waits to be announced), else
//                the assistant-order one for "gotoAssistantOrderValue" of drop 14; next stage for 101 only
//   close        (the button, the back key, after a shortcut): the screen closes; with drops the reward
//                popup, and for a card the card screen too, whose hiding is waited for (else the popup's
//                GetBooty_OnShowEnd); then a held level-up show, whose hiding is waited for; then the
//                shortcut chosen (cleared): lottery or assistant order StopFight and their resource link,
//                next stage the deploy staging of the player's stage; none the place fight
//
// The screen sends nothing itself. Its listeners exist only while the closing waits for them.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DProduce;
class SCInstEnterEnd;
}  // namespace pb

namespace game {

class FCMButton;
class FightResultCtrl;

class FightResultPanel final : public engine::Cloneable<FightResultPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "FightResultPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* lstAllItems = nullptr;
  engine::GameObject* m_repeatChallengeTipsGo = nullptr;
  engine::ui::Text* txtMyChallenge = nullptr;
  engine::ui::Text* txtBroChallenge = nullptr;
  engine::ui::Text* txtDiffChallenge = nullptr;
  FCMButton* btnFCM = nullptr;
  engine::GameObject* m_updateModGo = nullptr;
  UIList* m_updateModList = nullptr;
  engine::ui::Button* m_gotoLotteryBtn = nullptr;
  engine::ui::Button* m_gotoAssistantOrderBtn = nullptr;
  engine::ui::Button* m_gotoNextStageBtn = nullptr;
  engine::GameObject* m_newbieRankPassGo = nullptr;
  engine::ui::Text* m_newbieRankPassLb = nullptr;
  engine::GameObject* m_stageRankPassGo = nullptr;
  engine::ui::Text* m_stageRankPassLb = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  FightResultCtrl* Ctrl() const;

  PanelConnections m_clicks;
};

class FightResultCtrl final : public BaseCtrl {
 public:
  using Drops = std::vector<std::shared_ptr<pb::DProduce>>;

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void CancelPanel() override { OnCloseClick(); }

  void OnCloseClick();
  void OnGotoLotteryClick();
  void OnGotoAssistantOrderClick();
  void OnGotoNextStageClick();

  // Higher types first; items by ConfItem.order; other equal types in no set order.
  static void SortDrops(Drops& drops);

 private:
  void ShowRepeatChallenge();
  void ShowReminder();
  void ShowRank();
  void ShowUpdateMods();
  void ShowShortcuts();
  // The closing steps.
  void WaitForHide(const char* className, void (FightResultCtrl::*next)());
  void NextStep();
  void OnFinal();

  FightResultPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCInstEnterEnd> m_msg;
  Drops m_drops;  // the message's, sorted
  // Where the player goes once the screen and what it opened have closed.
  enum class Shortcut { None, Lottery, AssistantOrder, NextStage };
  Shortcut m_shortcut = Shortcut::None;
  engine::ScopedConnection m_waiting;
};

}  // namespace game
