/*
 * Plays hurt numbers from a fixed set of entries that are switched on and off but not created per
 * hit. HurtNumTips gathers the children of its show list once and hands each a callback;
 * AddHurtInfo switches an entry on and lets it play its animation. Each entry watches that
 * animation and reports back when it has run through, which switches it off again. m_activeCount
 * has to match the number of entries showing, so each path that changes an entry's active flag
 * also keeps the count.
 */
#include "game/battle/hurt_num_tips.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/text/common_utils.h"

namespace game {

int HurtNumInfo::NormalAnimId() { return engine::Animator::StringToHash(kNormalAnim); }
int HurtNumInfo::CritAnimId() { return engine::Animator::StringToHash(kCritAnim); }
int HurtNumInfo::TopAnimId() { return engine::Animator::StringToHash(kTopAnim); }

// Inactive children are searched too, so the label is found while the entry is switched off.
engine::ui::Text* HurtNumInfo::contentLb() const {
  return gameObject()->GetComponentInChildren<engine::ui::Text>(true);
}

// Through the component, so that the object is reached only when the kept animator must be found again.
engine::Animator* HurtNumInfo::animator() const { return m_animator.Of(*this); }

// Label and animator are each optional. A type without a state still changes the text but plays
// nothing.
void HurtNumInfo::Show(HurtNumType type, engine::Color color, int fontSize, const std::string& content,
                       pb::EPosType attackerPos, std::int32_t attackSkillSn) {
  if (engine::ui::Text* label = contentLb()) {
    label->setText(content);
    label->setColor(color);
    label->setFontSize(fontSize);
  }
  const char* state = type == HurtNumType::Normal ? kNormalAnim
                      : type == HurtNumType::Crit ? kCritAnim
                      : type == HurtNumType::Top  ? kTopAnim
                                                  : nullptr;
  if (engine::Animator* entryAnimator = animator(); entryAnimator && state) {
    // Layer 0 from time 0, so an entry that is still playing starts over with its new number.
    entryAnimator->Play(state, 0, 0);
    // At once, so that this frame's check sees the new pass and not the one that ran out.
    entryAnimator->Update(0);
  }
  m_attackerPos = attackerPos;
  m_attackSkillSn = attackSkillSn;
}

// An entry recorded with skill 0 belongs to no particular skill and matches any attacker. One
// recorded for Pos1 and skill 7 matches only that very pair.
bool HurtNumInfo::IsSpecialAttackerAndSkill(pb::EPosType attackerPos, std::int32_t attackSkillSn) const {
  return m_attackSkillSn == 0 || (m_attackerPos == attackerPos && m_attackSkillSn == attackSkillSn);
}

void HurtNumInfo::Update() {
  engine::Animator* entryAnimator = animator();
  if (!entryAnimator || entryAnimator->layerCount() == 0) return;
  const engine::AnimatorStateInfo info = entryAnimator->GetCurrentAnimatorStateInfo(0);
  // A looping state (the idle one) never runs through.
  if (info.fullPathHash != 0 && !info.loop && info.normalizedTime >= 1 && m_onFinished)
    m_onFinished(transform());
}

// Runs each time the widget is bound to a follow point. The entries are collected only the first
// time; later calls just clear what is still showing.
void HurtNumTips::Init(engine::Transform* followTrans) {
  m_followTrans = followTrans;
  m_followPosition.Forget();
  m_canvas = engine::ui::CanvasOf(gameObject());
  if (!m_init) {
    engine::Transform* showList = transform()->Find(kShowList);
    // Returning here leaves m_init false, so the next Init looks for the list again.
    if (!showList || showList->childCount() == 0) return;
    for (engine::Transform* child : showList->children()) {
      child->gameObject()->SetActive(false);
      HurtNumInfo* info = child->gameObject()->GetComponent<HurtNumInfo>();
      if (!info) info = child->gameObject()->AddComponent<HurtNumInfo>();
      // The callback points at this widget, whose children the entries are.
      info->Init(HurtNumInfo::OnFinished(this, &HurtNumTips::RemoveHurtInfo));
      // The order of the children is the index that AddHurtInfo takes.
      m_infoList.emplace_back(info);
    }
    m_init = true;
  } else {
    // Skill 0 keeps nothing, so a reused widget starts with no number from its last fighter.
    HideAllHurtInfo(pb::EPosType::Pos0, 0);
  }
}

HurtNumInfo* HurtNumTips::Entry(int index) const {
  if (index < 0 || index >= HurtNumCount()) return nullptr;
  return m_infoList[static_cast<std::size_t>(index)].Get();
}

void HurtNumTips::AddHurtInfo(HurtNumInfo::HurtNumType type, engine::Color color, int fontSize,
                              const std::string& content, int index, pb::EPosType attackerPos,
                              std::int32_t attackSkillSn) {
  // An index outside the list, or an entry already destroyed, drops the number without touching
  // the count.
  HurtNumInfo* info = Entry(index);
  if (!info) return;
  engine::GameObject* entry = info->gameObject();
  // A restarted entry is still one number showing: counting it again would keep the widget busy for ever.
  if (!entry->activeSelf()) ++m_activeCount;
  entry->SetActive(true);
  // The last sibling is drawn over the others, so the newest number lies on top.
  entry->transform()->SetAsLastSibling();
  info->Show(type, color, fontSize, content, attackerPos, attackSkillSn);
}

void HurtNumTips::RemoveHurtInfo(engine::Transform* entry) {
  // An entry already off was counted out before; lowering the count for it again would make it too
  // small.
  if (!entry || !entry->gameObject()->activeSelf()) return;
  entry->gameObject()->SetActive(false);
  --m_activeCount;
}

// Counts afresh from 0 while it goes through the list. With three entries showing for skills 7, 7
// and 8 of one attacker, keeping skill 7 leaves a count of 2.
void HurtNumTips::HideAllHurtInfo(pb::EPosType attackerPos, std::int32_t attackSkillSn) {
  m_activeCount = 0;
  for (const auto& ref : m_infoList) {
    HurtNumInfo* info = ref.Get();
    if (!info) continue;
    engine::GameObject* entry = info->gameObject();
    // An entry that is already off is not kept even if its last skill matches, otherwise it would
    // be counted without showing.
    const bool keep = attackSkillSn != 0 && entry->activeSelf() &&
                      info->IsSpecialAttackerAndSkill(attackerPos, attackSkillSn);
    if (keep) {
      ++m_activeCount;
    } else {
      entry->SetActive(false);
    }
  }
}

void HurtNumTips::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  // With no follow point or no stage canvas the widget simply stays where it was.
  if (!follow) return;
  if (!UIStageModule::Instance().StageCanvas()) return;
  CommonUtils::TransformPositionToCanvas(m_rect.Of(*gameObject()), m_canvas.Get(),
                                         m_followPosition.Of(*follow));
}

}  // namespace game
