// The names of the parameters that the game stores on an act (ActObject::AddParam).
//
//   AttackerPos        the attacker's battle slot                 set by the fighter as its skill act starts
//   Hurt               the damage records of this skill use       the fighter; the act preview stage
//   Skill              the skill's config row                     the fighter; the act preview stage
//   SkillIndex         int: the fighter's number of this skill use, which keys its pending damage
//   AttackTargetIndex  int: the next target of single-target bullets (the bullet event's own)
#pragma once

namespace game {

struct ActParamKey {
  static constexpr const char* AttackerPos = "AttackerPos";
  static constexpr const char* Hurt = "Hurt";
  static constexpr const char* Skill = "Skill";
  static constexpr const char* SkillIndex = "SkillIndex";
  static constexpr const char* AttackTargetIndex = "AttackTargetIndex";
};

}  // namespace game
