// The icons of the fight screen's skill timeline: each stands for one coming entry of the battle's skill
// schedule and clears itself (entry dropped, icon switched off) once the fight's elapsed time reaches it.
//
//   CardSkillInfo     the card cell "m_cardItem" shows the record as a head icon, the player's own when the
//                     entry is the main player's; the record is the player's own card, or another player's:
//                     the arena opponent's in arena stages, the home challenge partner's in home challenges,
//                     the partner's otherwise. A press on the cell opens CardDetailPanel with the record
//   MonsterSkillInfo  the monster model's head icon ("icon"); a press on "btn" opens SkillTipsPanel with the
//                     monster's special skill
//
// A press whose record or monster row is missing does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/callback.h"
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

class CardItemSelect;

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
  CardSkillInfo() = default;
  // A clone finds its own cell and hears no one yet.
  CardSkillInfo(const CardSkillInfo& other) : Cloneable(other) {}

  void Init(const BattleModule::SkillInfo& skillInfo) override;
  // The record shown, as the card screens take it.
  const std::shared_ptr<pb::DCardInfo>& Card() const { return m_card; }
  CardItemSelect* cardItem() const { return m_cardItem; }

 protected:
  void Awake() override;
  void OnClick() override;

 private:
  void BindCell();

  CardItemSelect* m_cardItem = nullptr;
  engine::ScopedConnection m_cellClick;
  std::shared_ptr<pb::DCardInfo> m_card;
};

class MonsterSkillInfo final : public engine::Cloneable<MonsterSkillInfo, SkillInfoItem> {
 public:
  void Init(const BattleModule::SkillInfo& skillInfo) override;

 protected:
  void OnClick() override;
};

}  // namespace game
