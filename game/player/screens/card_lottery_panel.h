// The card lottery screen over its 3D room ("Divination room"), its draw confirmation and its drop-rate page.
// Opened without data; hiding destroys it and the result screen, so every visit builds both anew.
//
//   show                        the wish slots; the wish area only once ModCardUP is unlocked; the cost of
//                               the first open lottery, or with none the tip "UI_CardLottery_5" and close
//   Card_OnLotteryUpdate        the cost line: cost item icon, "X" + cost, cards per draw, draws "n/max"
//                               (an open lottery without its lottery row shows none, logged)
//   Card_OnLotteryWishSetUpdate, Card_OnCardsUpdate
//                               the slots by their entry's index (1, 2, any other the third), marks off
//   btnBuy                      with a lottery shown: draws (CardModule::LotteryBuy) when the wish list is
//                               locked or every slot holds a card, else tip 31525
//   SCCardLottery (3722)        result: CardLotteryResultPanel with the reply, the background hidden until
//                               Card_OnCardLotteryResultClosed. Heard only while this screen exists.
//   slots, btnCards, btnPropTips  CardWishListSelectPanel (slot 1-3), CardMainPanel (ModCard),
//                               RecruitmentProbabilityPanel
//
// RecruitConfirmPanel (nothing opens it): tglToday off at show; continue draws and closes; the toggle
// stores PlayerSavedData_LastCardLotteryTips as the server time in ms (on) or 0 (off).
#pragma once

#include <any>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"

namespace pb {
class DCardLotteryOpenSn;
class SCCardLottery;
}  // namespace pb

namespace game {

class CardWishListItem;
class ConfCardLottery;
class RedPoint;

class CardLotteryPanel final : public engine::Cloneable<CardLotteryPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardLotteryPanel";
  static constexpr const char* kSceneName = "Divination room";

  engine::GameObject* goBG = nullptr;
  engine::GameObject* goChoose = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* btnBuy = nullptr;
  engine::ui::Button* btnPropTips = nullptr;
  engine::ui::Button* btnCards = nullptr;
  engine::ui::Image* imgCost = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::ui::Text* txtCardLotteryNum = nullptr;
  engine::ui::Text* txtNums = nullptr;
  RedPoint* rpCards = nullptr;
  CardWishListItem* wishItem1 = nullptr;
  CardWishListItem* wishItem2 = nullptr;
  CardWishListItem* wishItem3 = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardLotteryCtrl final : public BaseCtrl {
 public:
  static constexpr int kWishEmptyMsg = 31525;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void OnBuyClick();
  void OnPropTipsClick();
  void OnCardsClick();
  void OnItemClick(int slot);

  const std::shared_ptr<const ConfCardLottery>& CfgLottery() const { return m_CfgLottery; }

 private:
  void OnLotteryUpdate();
  void OnLotteryWishSetUpdate();
  void OnSCCardLottery(const std::shared_ptr<pb::SCCardLottery>& msg);
  void OnCardLotteryResultClosed();

  CardLotteryPanel* m_panel = nullptr;
  std::shared_ptr<const ConfCardLottery> m_CfgLottery;
  std::shared_ptr<pb::DCardLotteryOpenSn> m_curLottery;
};

class RecruitConfirmPanel final : public engine::Cloneable<RecruitConfirmPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RecruitConfirmPanel";

  engine::ui::Button* btnGoChoose = nullptr;
  engine::ui::Button* btnContinue = nullptr;
  engine::ui::Toggle* tglToday = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class RecruitConfirmCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void GoChoose();
  void Continue();
  void OnTipsChange(bool val);

 private:
  RecruitConfirmPanel* m_panel = nullptr;
};

// The drop rates: its template's content alone.
class RecruitmentProbabilityPanel final : public engine::Cloneable<RecruitmentProbabilityPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RecruitmentProbabilityPanel";
};

class RecruitmentProbabilityCtrl final : public BaseCtrl {};

}  // namespace game
