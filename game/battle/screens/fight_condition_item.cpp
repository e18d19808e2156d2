/*
 * Judges one star condition of a stage and colours its star. UpdateData fills the row, resets the
 * star and either settles the verdict at once, for the card counts, or leaves it to a later
 * signal: the fight end event for the outcome, the frame update for the time limit. Whether the
 * deploy screen was open at filling decides where the cards come from, and that choice stays until
 * the next filling.
 */
#include "game/battle/screens/fight_condition_item.h"

#include <memory>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/fight_deploy_utils.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/player/player_module.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game {

namespace {

// The values are matched against conditionType() of the stage's rows, so they must not be
// renumbered. The four count names tell which count breaks the star, not which one keeps it.
enum ConditionType : std::int32_t {
  kWin = 1,
  kTimeLimit = 2,
  kQualityAtLeast = 3,
  kRaceAtLeast = 4,
  kQualityAtMost = 5,
  kRaceAtMost = 6,
};

struct CountedCard {
  std::int32_t sn = 0;
  std::int32_t starLv = 0;
};

bool DeployScreenOpen() {
  const PanelType setup = PanelRegistry::Find("FightSetupPanel");
  return setup && PanelManager::Instance().IsPanelOpen(setup);
}

// Every card of the fight's entry, both players'.
std::vector<CountedCard> FightCards() {
  std::vector<CountedCard> cards;
  const auto& enter = BattleModule::Instance().MsgFightEnter();
  if (!enter) return cards;
  for (const auto& human : enter->dHumanPos()) {
    if (!human || !human->dCardFightInfo()) continue;
    for (const auto& card : human->dCardFightInfo()->cardInfo()) {
      if (card) cards.push_back({card->cardSn(), card->cardStarLv()});
    }
  }
  return cards;
}

// The slots of a deploy group with their star levels from the owner's card records; empty slots and cards
// the records lack are left out.
void AddGroupCards(const pb::DCardDeploy* group, const BattleHooks::CardRecord& records,
                   std::vector<CountedCard>& cards) {
  // An unfilled hook is an empty std::function, and calling it would throw.
  if (!group || !records) return;
  for (const std::int32_t sn : group->cardSns()) {
    if (sn == 0) continue;
    const auto record = records(sn);
    if (record && record->dBaseInfo()) cards.push_back({sn, record->dBaseInfo()->cardStarLv()});
  }
}

std::vector<CountedCard> SetupCards() {
  std::vector<CountedCard> cards;
  const pb::ECardDeploy kind = BattleDeployModule::Instance().DeployType();
  const BattleHooks::CardRecord& mine = BattleHooks::Get().cards.myCardInfo;
  AddGroupCards(PlayerModule::Instance().GetCardDeploy(kind).get(), mine, cards);
  if (kind == pb::ECardDeploy::activChallenge) {
    AddGroupCards(FightDeployUtils::GetBroDeploy(kind, 0).get(), BattleHooks::Get().cards.activityBroCardInfo,
                  cards);
  }
  return cards;
}

}  // namespace

std::vector<std::any> FightConditionItem::Rows(const ConfStage* stage) {
  std::vector<std::any> rows;
  if (stage) {
    for (const Condition& condition : stage->confStagesub2()) rows.emplace_back(condition);
  }
  return rows;
}

void FightConditionItem::UpdateData(const std::any& data) {
  // The pointer form of any_cast gives null instead of throwing, and it matches only the exact
  // type that Rows stores.
  const auto* condition = std::any_cast<Condition>(&data);
  if (!condition) {
    m_data.reset();
    return;
  }
  m_data = *condition;
  imgStar = FindNamedWidget<engine::ui::Image>(transform(), "imgStar");
  txtDesc = FindNamedWidget<engine::ui::Text>(transform(), "txtDesc");
  // Must follow the widget lookup, as SetBroken paints through imgStar. It clears the colour left
  // on a reused row, which the outcome, time and unknown types would otherwise keep.
  SetBroken(false);
  SetText(txtDesc, m_data->conditionDesc());
  // Set before the switch because CountCards picks its cards by it.
  m_isSetup = DeployScreenOpen();
  const std::int32_t limit = m_data->conditionPar2();
  switch (m_data->conditionType()) {
    case kWin:
      m_fightEndListening = Messenger::AddListener(GameEvent::Battle_FightEnd,
                                                   MessengerCallback<>::Bind(this, [this] { OnFightEnd(); }));
      break;
    case kQualityAtLeast:
      // With a limit of 3, a third matching card breaks the star and two keep it.
      SetBroken(CountCards(true) >= limit);
      break;
    case kRaceAtLeast:
      SetBroken(CountCards(false) >= limit);
      break;
    case kQualityAtMost:
      // With a limit of 2, two matching cards break the star and three keep it.
      SetBroken(CountCards(true) <= limit);
      break;
    case kRaceAtMost:
      SetBroken(CountCards(false) <= limit);
      break;
    default:
      break;
  }
}

void FightConditionItem::UnRegisterEvent() {
  m_fightEndListening.Disconnect();
  UIListItem::UnRegisterEvent();
}

void FightConditionItem::Update() {
  if (!m_data || m_data->conditionType() != kTimeLimit || m_isSetup) return;
  // The limit itself still holds: with 60, an elapsed 60.0 keeps the star and 60.5 breaks it.
  SetBroken(BattleModule::Instance().ElapseTime() > static_cast<float>(m_data->conditionPar2()));
}

void FightConditionItem::OnFightEnd() {
  // Refilling the row with another type does not drop the listener, so the type is checked again
  // when the event arrives.
  if (!m_data || m_data->conditionType() != kWin || !imgStar) return;
  const auto& end = BattleModule::Instance().MsgFightEnd();
  if (end && end->eFightEnd() != pb::EFightEnd::EndWin) SetBroken(true);
}

void FightConditionItem::SetBroken(bool broken) {
  if (imgStar) imgStar->setColor(broken ? kBroken : kHeld);
}

int FightConditionItem::CountCards(bool byQuality) const {
  // Needs a filled m_data, which UpdateData ensures before it calls.
  const std::int32_t wanted = m_data->conditionPar1();
  int count = 0;
  for (const CountedCard& card : m_isSetup ? SetupCards() : FightCards()) {
    // AddGroupCards has already dropped empty slots, but FightCards passes them through.
    if (card.sn == 0) continue;
    if (byQuality) {
      // Quality is looked up by card and star level, so the same card may match at one level and
      // not at another; race depends on the card alone.
      const auto star = ConfCardAddStar::Get(card.sn, card.starLv);
      if (star && star->quality() == wanted) ++count;
    } else {
      const auto row = ConfCard::Get(card.sn);
      if (row && row->race() == wanted) ++count;
    }
  }
  return count;
}

}  // namespace game
