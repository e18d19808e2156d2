#include "game/battle/skill_info_items.h"

#include <any>
#include <string_view>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/battle/battle_hooks.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_monster.h"
#include "game/config/conf_stage.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/core/shell_seams.h"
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
  if (m_skillInfo && BattleModule::Instance().ElapseTime() >= m_skillInfo->time) Clear();
}

void CardSkillInfo::Init(const BattleModule::SkillInfo& skillInfo) {
  SkillInfoItem::Init(skillInfo);
  const auto& cards = BattleHooks::Get().cards;
  const BattleHooks::CardRecord* source = &cards.myCardInfo;
  if (skillInfo.isCp) {
    const auto stage = ConfStage::Get(BattleModule::Instance().StageSn());
    const auto type = stage ? static_cast<pb::EStageType>(stage->type()) : pb::EStageType::STSmall;
    source = type == pb::EStageType::STArena           ? &cards.arenaNpcCardInfo
             : type == pb::EStageType::STHomeChallenge ? &cards.activityBroCardInfo
                                                       : &cards.broCardInfo;
  }
  m_card = *source ? (*source)(skillInfo.cardSn) : nullptr;
  if (engine::Transform* mine = FindDescendant(transform(), "mine"))
    mine->gameObject()->SetActive(!skillInfo.isCp);
  engine::ui::Image* head = FindDescendantComponent<engine::ui::Image>(transform(), "imgHead");
  const auto& base = m_card ? m_card->dBaseInfo() : nullptr;
  const auto row = base ? ConfCardAddStar::Get(base->cardSn(), base->cardStarLv()) : nullptr;
  const auto& load = ShellSeams::Get().imageLoader.loadSpriteAsync;
  if (head && row && load) load(row->headIcon(), head);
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
  if (!m_skillInfo) return;
  if (const auto monster = ConfMonster::Get(m_skillInfo->monsterSn))
    BattleHooks::Get().OpenPanel("SkillTipsPanel", monster->specialSkillSn());
}

}  // namespace game
