/*
 * Drives two popups, each a panel that finds its widgets in OnInit and a controller that keeps the
 * typed panel in Init, fills it on show and does the follow-up on hide. The reward list is copied
 * into the controller on show because hiding passes it on and searches it for a card. The level-up
 * show turns the desktop off on show and on again on hide, so the two calls must stay paired.
 */
#include "game/screens/widgets/reward_popups.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/player/player_module.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {

void GetProducePanel::OnInit() {
  BasePanel::OnInit();
  m_list = BindList<ProduceItem>(*this, "m_list");
}

void GetProduceCtrl::Init() {
  m_panel = static_cast<GetProducePanel*>(Panel);
  BaseCtrl::Init();
}

void GetProduceCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for another payload type, so a wrong or empty datum
  // shows no rows and clears the previous list.
  const auto* produces = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&data);
  m_produceList = produces ? *produces : std::vector<std::shared_ptr<pb::DProduce>>{};
  ShowRows(m_panel->m_list, std::vector<std::any>(m_produceList.begin(), m_produceList.end()));
}

void GetProduceCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  widgets::OpenScreen("GetBootyPanel", m_produceList);
  // The null test lets the list hold empty entries and means the entry found can be dereferenced
  // below.
  const auto card = std::find_if(m_produceList.begin(), m_produceList.end(), [](const auto& produce) {
    return produce && produce->type() == pb::EDropConfType::ConfTypeCard;
  });
  if (card == m_produceList.end()) return;
  auto merge = std::make_shared<pb::SCCardMerge>();
  merge->setCardSn((*card)->sn());
  widgets::OpenScreen("CardMergeResultPanel", merge);
}

void LvUpShowPanel::OnInit() {
  BasePanel::OnInit();
  txtOldLv = FindWidget<engine::ui::Text>("txtOldLv");
  txtCurLv = FindWidget<engine::ui::Text>("txtCurLv");
  txtLv = FindWidget<engine::ui::Text>("txtLv");
}

void LvUpShowCtrl::Init() {
  m_panel = static_cast<LvUpShowPanel*>(Panel);
  BaseCtrl::Init();
}

void LvUpShowCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // A datum that is not exactly an int32 leaves the old level blank; a missing player record shows
  // level 0.
  const auto* oldLevel = std::any_cast<std::int32_t>(&data);
  SetText(m_panel->txtOldLv, oldLevel ? std::to_string(*oldLevel) : std::string());
  const auto& human = PlayerModule::Instance().humanInfo();
  const std::int32_t level = human && human->dHumanBase() ? human->dHumanBase()->level() : 0;
  SetText(m_panel->txtCurLv, std::to_string(level));
  SetText(m_panel->txtLv, std::to_string(level));
  PanelManager::Instance().ShowDesktop(false);
}

void LvUpShowCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  PanelManager::Instance().ShowDesktop(true);
  // The combat-value popups wait while the level-up shows.
  PlayerModule::Instance().StartShowFightVal();
}

}  // namespace game
