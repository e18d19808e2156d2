/*
 * Sells a fixed amount of order currency, with the price taken from a cost ladder by the number of
 * purchases already made today. The panel finds its widgets and forwards clicks, and the
 * controller fills them in and talks to the server. Buy only queues a request; the reply handler
 * shows the reward or the refusal. The figures are redrawn separately, when the panel is shown and
 * when the daily counters change while it is visible.
 */
#include "game/home/screens/assistant_order_currency_panel.h"

#include <memory>
#include <vector>

#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/home/screens/assistant_order_rules.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/cost_ladder.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// A missing parameter becomes empty text, so a label goes blank.
std::string ParamText(std::string_view key) { return ParamConfig::GetValue<std::string>(key).value_or(""); }

}  // namespace

void AddAssistantOrderCurrencyPanel::OnInit() {
  BasePanel::OnInit();
  txtAmount = FindWidget<engine::ui::Text>("txtAmount");
  goFree = FindObject("goFree");
  txtFreeCount = FindWidget<engine::ui::Text>("txtFreeCount");
  btnFree = FindWidget<engine::ui::Button>("btnFree");
  goPaid = FindObject("goPaid");
  txtLeftCount = FindWidget<engine::ui::Text>("txtLeftCount");
  txtPrice = FindWidget<engine::ui::Text>("txtPrice");
  btnBuy = FindWidget<engine::ui::Button>("btnBuy");
  txtTotal = FindWidget<engine::ui::Text>("txtTotal");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  // Both buttons send the same request, which carries no price or free flag.
  m_clicks.Add(BindClick(btnFree, this, [] { AddAssistantOrderCurrencyCtrl::Buy(); }));
  m_clicks.Add(BindClick(btnBuy, this, [] { AddAssistantOrderCurrencyCtrl::Buy(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void AddAssistantOrderCurrencyPanel::OnDeInit() {
  // The click bindings are dropped before the base class tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AddAssistantOrderCurrencyCtrl::Init() {
  // The typed pointer is set before the base Init, so code reached from there already finds it.
  m_panel = static_cast<AddAssistantOrderCurrencyPanel*>(Panel);
  BaseCtrl::Init();
}

void AddAssistantOrderCurrencyCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(
      pb::MsgDef::SCHomeOrderAppointBuyNum, On<pb::SCHomeOrderAppointBuyNum>(this, [](const auto& msg) {
        // A non-zero sysMsg is a refusal: its tip is shown and no reward screen opens.
        if (msg->sysMsg() != 0) {
          PopupManager::ShowTips(msg->sysMsg());
          return;
        }
        auto granted = std::make_shared<pb::DProduce>();
        granted->setSn(kCurrencyItemSn);
        // The amount shown comes from the local parameter table and not from the reply, so it
        // matches the figure in txtAmount.
        granted->setNum(ParamConfig::GetValue<std::int32_t>(ParamKey::homeOrderAppointBuyAddValue));
        widgets::OpenScreen("GetBootyPanel", std::vector<std::shared_ptr<pb::DProduce>>{granted});
      }));
  EHandler.RegEvent(GameEvent::Player_DailyResetChange, MessengerCallback<>::Bind(this, [this] {
                      // A hidden panel is skipped because OnPanelShow refreshes it anyway.
                      if (m_panel && m_panel->Visible()) RefreshInfo();
                    }));
}

void AddAssistantOrderCurrencyCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshInfo();
}

// Parses the ladder on each call and lets Home::GetCost choose the entry. The qualification
// matters: a plain GetCost here would name this method itself. A missing parameter is parsed as
// empty text.
std::int32_t AddAssistantOrderCurrencyCtrl::GetCost(std::int32_t useTime) {
  const auto ladder = ParamConfig::GetValue<std::string>(ParamKey::homeOrderBuyMoneyCost);
  return Home::GetCost(ParseCostEntries(ladder.value_or(""), ParamKey::homeOrderBuyMoneyCost), useTime);
}

void AddAssistantOrderCurrencyCtrl::RefreshInfo() {
  if (!m_panel) return;
  PlayerModule& player = PlayerModule::Instance();
  SetText(m_panel->txtAmount, ParamText(ParamKey::homeOrderAppointBuyAddValue));
  std::int32_t used = 0;
  // Also fills used, so it has to run before the cost and the free count are worked out.
  const std::int32_t left = player.GetLeftDailyValue(pb::EDailyResetType::HomeOrderAppointBuyNum, used);
  // The price is that of the next purchase: with 2 used, the ladder is asked for number 3.
  const std::int32_t cost = GetCost(used + 1);
  SetShown(m_panel->goFree, cost == 0);
  SetText(m_panel->txtFreeCount, std::to_string(player.MaxFreeGetAppointMoneyTimes() - used));
  // The free and paid parts exclude each other, and a negative cost would show neither.
  SetShown(m_panel->goPaid, cost > 0);
  SetText(m_panel->txtLeftCount, std::to_string(left));
  SetText(m_panel->txtPrice, std::to_string(cost));
  SceneObjectUtils::SetButtonEnable(m_panel->btnBuy, left > 0);
  SetText(m_panel->txtTotal,
          LocText::GetLocString("Code_Home_35", ParamText(ParamKey::homeOrderAppointAddMoney)));
}

// Static and without state, so the click handlers need no controller to call it.
void AddAssistantOrderCurrencyCtrl::Buy() {
  ConnectAPI::QueuePacket(std::make_shared<pb::CSHomeOrderAppointBuyNum>());
}

}  // namespace game
