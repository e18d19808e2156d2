// The icons of the fight screen's skill timeline: each stands for one coming entry of the battle's skill
// schedule and clears itself (entry dropped, icon switched off) once the fight's elapsed time reaches it.
//
//   CardSkillInfo     a card's head ("imgHead") with the own-card mark ("mine") for the main player's; the
//                     record is the player's own card, or another player's: the arena opponent's in arena
//                     stages, the home challenge partner's in home challenges, the partner's otherwise. A
//                     press on its button ("btn") opens CardDetailPanel with the record
//   MonsterSkillInfo  the monster model's head icon ("icon"); a press on "btn" opens SkillTipsPanel with the
//                     monster's special skill
//
// A press whose record or monster row is missing does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "game/battle/battle_module.h"

namespace pb {
class DCardInfo;
}

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

// What both icons share: the entry, its expiry and the button.
class SkillInfoItem : public engine::Component {
 public:
  virtual void Init(const BattleModule::SkillInfo& skillInfo);
  void Clear();
  const std::optional<BattleModule::SkillInfo>& Entry() const { return m_skillInfo; }
  pb::EPosType PosType() const { return m_skillInfo ? m_skillInfo->posType : pb::EPosType::Pos0; }
  engine::ui::Button* btn() const;

 protected:
  void Awake() override;
  void Update() override;
  virtual void OnClick() = 0;

  std::optional<BattleModule::SkillInfo> m_skillInfo;
};

class CardSkillInfo final : public engine::Cloneable<CardSkillInfo, SkillInfoItem> {
 public:
  void Init(const BattleModule::SkillInfo& skillInfo) override;
  // The record shown, as the card screens take it.
  const std::shared_ptr<pb::DCardInfo>& Card() const { return m_card; }

 protected:
  void OnClick() override;

 private:
  std::shared_ptr<pb::DCardInfo> m_card;
};

class MonsterSkillInfo final : public engine::Cloneable<MonsterSkillInfo, SkillInfoItem> {
 public:
  void Init(const BattleModule::SkillInfo& skillInfo) override;

 protected:
  void OnClick() override;
};

}  // namespace game
