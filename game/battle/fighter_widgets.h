// The overlay widgets a fighter borrows while its model is loaded, from the overlay's pools:
//
//   AddHpBar(fighter, isFriend)      "hpBarSelf" for the main player, "hpBarFriend" for other friendly
//                                    fighters, "hpBarEnemy" otherwise; named "<slot>-<template>"
//                                    (Pos11-HpBarSelf), bound to the fighter's "t_head"
//   AddHurtNumTips(fighter, isRecovery, isCrit)
//                                    "hurtCrit" or "hurt"; named "<slot>-HurtNumTips", following "t_head"
//                                    (the fighter's root when isRecovery)
//   DestroyHpBar, DestroyHurtNumTips switched off, back in the pool; none does nothing
//
// None comes back without the overlay's layer or when the widget lacks its component.
#pragma once

#include <string>

#include "protocol/core/card_records.msg.h"

namespace game {

class FighterEntity;
class HpBar;
class HurtNumTips;

struct FighterWidgets {
  static HpBar* AddHpBar(FighterEntity* fighter, bool isFriend);
  static void DestroyHpBar(HpBar* bar);
  static HurtNumTips* AddHurtNumTips(FighterEntity* fighter, bool isRecovery, bool isCrit);
  static void DestroyHurtNumTips(HurtNumTips* tips);

  // "Pos11" for a slot of the enumeration, its number otherwise.
  static std::string SlotName(pb::EPosType pos);
};

}  // namespace game
