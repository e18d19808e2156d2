// The bank (template "Bank") and the limited-time gift (template "Limitedtimegift"): the month card and
// the pay activities as the player module keeps them (PlayerModule::Pay()); nothing of their own is kept.
//
//   BankCtrl          the month card area (shown for a card; today's gold claimed or the receive button,
//                     the day's gold of ConfMonthCard (kind, 1), time left, never below 0) on show and on
//                     Player_MonthCardInfoChange; the first-pay block for a PayFirst offer not yet claimed;
//                     the rows of the bank's offers (showType 1, not PayFirst) by award state (Awarding,
//                     AwardNot, Awarded, AwardEnd), then sort, on show and on PayActivity_Update.
//                     Offers shown for the first time are marked new and, once the rows are filled, saved
//                     to the seen list (key 5) in one write with one PayActivity_Update, so the rows are
//                     never rebuilt while they fill. btnReceive sends CSMonthCardDailyGold (3901); its
//                     reply 3902 shows the refusal's tip or the popup of the day's gold (item 2)
//   BankActivityItem  one offer: title, description lines, rewards, new mark, time left (types above
//                     PayFirst while open), first-pay or activity look with its icon, percent, the
//                     cumulative progress "gathered/target" while not earned, the claimed mark, and the
//                     claim button while Awarding (CSReceivePayAward 3907; its reply is the player module's)
//   PayActivityCtrl   opened with a DConfPayActivityInfo: picture, percent, first-pay mark, rewards and,
//                     for showType 2, the time left counted each frame down to 0
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/cards/pay.msg.h"

namespace game {

// A bank row's data: the offer and whether it is shown for the first time.
struct BankRow {
  std::shared_ptr<pb::DConfPayActivityInfo> info;
  bool isNew = false;
};

class BankActivityItem final : public engine::Cloneable<BankActivityItem, UIListItem> {
 public:
  BankActivityItem() = default;
  BankActivityItem(const BankActivityItem& other) : Cloneable(other) {}

  engine::ui::Text* txtTitle = nullptr;
  UIList* allDesc = nullptr;
  UIList* allItems = nullptr;
  engine::GameObject* goIsNew = nullptr;
  engine::GameObject* goTimeInfo = nullptr;
  engine::ui::Text* txtRemainTime = nullptr;
  engine::GameObject* goCumulativeRecharge = nullptr;
  engine::ui::Text* txtCumulativeRecharge = nullptr;
  engine::GameObject* goReceived = nullptr;
  engine::GameObject* goFirst = nullptr;
  engine::GameObject* goActivity = nullptr;
  engine::GameObject* goPerc = nullptr;
  engine::ui::Text* txtPerc = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgFirstIcon = nullptr;
  engine::ui::Button* btnGetAward = nullptr;

  // A BankRow.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DConfPayActivityInfo> m_info;
};

// One description line of an offer.
class BankDescItem final : public engine::Cloneable<BankDescItem, UIListItem> {
 public:
  void UpdateData(const std::any& data) override;
};

class BankPanel final : public engine::Cloneable<BankPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "BankPanel";

  BankActivityItem* firstRecharge = nullptr;
  engine::GameObject* goActivated = nullptr;
  engine::GameObject* goMonthCardTimes = nullptr;
  engine::ui::Text* txtRemainTime = nullptr;
  engine::ui::Text* txtGold = nullptr;
  engine::ui::Button* btnReceive = nullptr;
  engine::GameObject* goReceived = nullptr;
  UIList* allActivitys = nullptr;
  engine::ui::ScrollRect* slvAll = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class BankCtrl final : public BaseCtrl {
 public:
  using Activities = std::vector<std::shared_ptr<pb::DConfPayActivityInfo>>;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void RefreshMonthCard();
  void RefreshActivities();

  // The bank's rows: showType 1 and not PayFirst, by award state, then sort.
  static Activities BankActivities(const Activities& all);
  // The first-pay block's offer: the first PayFirst offer not yet claimed; none when there is none.
  static std::shared_ptr<pb::DConfPayActivityInfo> FirstPayOffer(const Activities& all);
  // The day's gold of a card kind.
  static std::int32_t MonthCardGold(std::int32_t cardKind);

 private:
  BankPanel* m_panel = nullptr;
  // Offers first seen in this showing: they keep their new mark while the bank stays open.
  std::set<std::int32_t> m_newThisShow;
};

class PayActivityPanel final : public engine::Cloneable<PayActivityPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "PayActivityPanel";

  engine::ui::Image* m_cardImg = nullptr;
  engine::ui::Text* m_percentLb = nullptr;
  engine::GameObject* m_firstPayGo = nullptr;
  engine::GameObject* m_timeGo = nullptr;
  engine::ui::Text* m_timeLb = nullptr;
  UIList* m_produceList = nullptr;

 protected:
  void OnInit() override;
};

class PayActivityCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void Update() override;

 private:
  void ShowTimeLeft();

  PayActivityPanel* m_panel = nullptr;
  std::shared_ptr<pb::DConfPayActivityInfo> m_info;
};

}  // namespace game
