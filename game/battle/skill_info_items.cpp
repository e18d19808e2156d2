/*
 * Shows a skill for a limited time and opens details on a click. Init stores the skill, Update
 * checks its time against the battle clock, and Clear empties and hides the item. The card form
 * looks up a card record and draws it in a cell; the monster form loads a model icon and opens the
 * tips of the monster's special skill.
 */
#include "game/battle/skill_info_items.h"

#include <any>
#include <string_view>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_hooks.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_stage.h"
#include "game/player/card_item_data.h"
#include "game/player/screens/card_cells.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game {

engine::ui::Button* SkillInfoItem::btn() const {
  return FindDescendantComponent<engine::ui::Button>(transform(), "btn");
}

void SkillInfoItem::Awake() {
  if (engine::ui::Button* button = btn())
    button->onClick.Add(engine::Callback<void()>(this, &SkillInfoItem::OnClick));
}

void SkillInfoItem::Init(const BattleModule::SkillInfo& skillInfo) { m_skillInfo = skillInfo; }

void SkillInfoItem::Clear() {
  m_skillInfo.reset();
  gameObject()->SetActive(false);
}

void SkillInfoItem::Update() {
  // The stored time is a moment on the battle clock, not a duration: with 12, the first Update at
  // 12 or later clears the item. Clear empties m_skillInfo, so it is not repeated on later frames.
  if (m_skillInfo && BattleModule::Instance().ElapseTime() >= m_skillInfo->time) Clear();
}

void CardSkillInfo::Init(const BattleModule::SkillInfo& skillInfo) {
  SkillInfoItem::Init(skillInfo);
  const auto& cards = BattleHooks::Get().cards;
  const BattleHooks::CardRecord* source = &cards.myCardInfo;
  if (skillInfo.isCp) {
    const auto stage = ConfStage::Get(BattleModule::Instance().StageSn());
    // A stage without a record counts as STSmall, which ends in broCardInfo below.
    const auto type = stage ? static_cast<pb::EStageType>(stage->type()) : pb::EStageType::STSmall;
    source = type == pb::EStageType::STArena           ? &cards.arenaNpcCardInfo
             : type == pb::EStageType::STHomeChallenge ? &cards.activityBroCardInfo
                                                       : &cards.broCardInfo;
  }
  m_card = *source ? (*source)(skillInfo.cardSn) : nullptr;
  BindCell();
  if (!m_cardItem) return;
  auto shown = std::make_shared<CardItemData>();
  shown->info = m_card;
  shown->isSelf = !skillInfo.isCp;
  shown->isHeadIcon = true;
  m_cardItem->UpdateData(shown);
}

// Does not call the base Awake, so btn is not wired here and clicks arrive through the cell.
void CardSkillInfo::Awake() { BindCell(); }

void CardSkillInfo::BindCell() {
  // Awake and Init both come here, in either order; this return keeps the click from being added
  // twice, which would run OnClick twice for one press.
  if (m_cardItem) return;
  engine::Transform* cell = FindDescendant(transform(), "m_cardItem");
  if (!cell) return;
  m_cardItem = cell->gameObject()->GetComponent<CardItemSelect>();
  if (!m_cardItem) m_cardItem = cell->gameObject()->AddComponent<CardItemSelect>();
  m_cellClick = m_cardItem->onClick.Add(
      engine::Callback<void(UIListItem*)>::Bind(this, [this](UIListItem*) { OnClick(); }));
}

void CardSkillInfo::OnClick() {
  if (m_card) BattleHooks::Get().OpenPanel("CardDetailPanel", m_card);
}

void MonsterSkillInfo::Init(const BattleModule::SkillInfo& skillInfo) {
  SkillInfoItem::Init(skillInfo);
  if (const auto monster = ConfMonster::Get(skillInfo.monsterSn))
    CommonUtils::LoadModelIcon(FindDescendantComponent<engine::ui::Image>(transform(), "icon"),
                               monster->modelSn());
}

void MonsterSkillInfo::OnClick() {
  // After Clear there is no skill left, so a late click opens nothing.
  if (!m_skillInfo) return;
  if (const auto monster = ConfMonster::Get(m_skillInfo->monsterSn))
    BattleHooks::Get().OpenPanel("SkillTipsPanel", monster->specialSkillSn());
}

}  // namespace game
