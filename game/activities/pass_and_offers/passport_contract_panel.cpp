/*
 * Fills the contract screen each time it is shown. OnInit finds the widgets by name and binds both
 * reward lists to ProduceItem rows, Init keeps the typed panel pointer, and OnPanelShow writes the
 * season's row into those widgets, so Init has to run first. Reward strings go through
 * ParseReward, which hands the three numbers to PassportModule::Produce, the mapping the module
 * also uses for level rewards.
 */
#include "game/activities/pass_and_offers/passport_contract_panel.h"

#include <string>
#include <vector>

#include "framework/core/general_utils.h"
#include "framework/core/text_utils.h"
#include "game/activities/pass_and_offers/passport_module.h"
#include "game/activities/pass_and_offers/view_parts.h"
#include "game/config/conf_card.h"
#include "game/config/conf_permit.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/core/reward.msg.h"

namespace game {

namespace {

// Rows keep the order of the entries and hold a shared_ptr<pb::DProduce>, the type
// PassportRewardItem also hands to ProduceItem::UpdateData.
void ShowRewards(UIList* list, const std::vector<std::string>& entries) {
  std::vector<std::any> rows;
  for (const std::string& entry : entries) {
    if (auto reward = PassportContractCtrl::ParseReward(entry)) rows.emplace_back(std::move(reward));
  }
  ShowRows(list, rows);
}

}  // namespace

void PassportContractPanel::OnInit() {
  BasePanel::OnInit();
  m_cardImg = FindWidget<engine::ui::Image>("m_cardImg");
  m_cardNameLb = FindWidget<engine::ui::Text>("m_cardNameLb");
  m_cardRaceImg = FindWidget<engine::ui::Image>("m_cardRaceImg");
  m_cardDescLb = FindWidget<engine::ui::Text>("m_cardDescLb");
  m_normalProduceList = BindList<ProduceItem>(*this, "m_normalProduceList");
  m_specialProduceList = BindList<ProduceItem>(*this, "m_specialProduceList");
}

void PassportContractCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<PassportContractPanel*>(Panel);
}

std::shared_ptr<pb::DProduce> PassportContractCtrl::ParseReward(std::string_view entry) {
  const std::vector<std::string_view> parts = Quillon::TextUtils::Split(entry, ';');
  // "1;2;100" gives type 1, sn 2, num 100; "1;2" stops here with two parts, and "1;x;3" stops at
  // its second number.
  if (parts.size() != 3) return nullptr;
  std::int32_t values[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (!Quillon::GeneralUtils::TryParseInt(parts[static_cast<std::size_t>(i)], values[i])) return nullptr;
  }
  return PassportModule::Produce(values[0], values[1], values[2]);
}

void PassportContractCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (const auto season = PassportModule::Instance().Season()) {
    widgets::LoadSprite(m_panel->m_cardImg, season->picture());
    SetText(m_panel->m_cardDescLb, season->cardDescribe());
    // Picture and description come from the season's row, so a missing card row leaves just the
    // name and race as they were.
    if (const auto card = ConfCard::Get(season->cardSn())) {
      SetText(m_panel->m_cardNameLb, card->name());
      widgets::LoadSprite(m_panel->m_cardRaceImg, CardModule::GetTypeImg(card->race()));
    }
    ShowRewards(m_panel->m_normalProduceList, season->contractAward());
    ShowRewards(m_panel->m_specialProduceList, season->specialContractAward());
  }
  // Outside the season check: the mark is cleared even when there is no season to show.
  PlayerModule::Instance().ChangeNewStatus(pb::ENewStatus::NewPermit);
}

}  // namespace game
