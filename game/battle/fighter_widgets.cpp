/*
 * Takes hp bars and hurt numbers from the stage UI, names them after the fighter's slot and ties
 * them to a point on the fighter. What is taken here goes back through the matching Destroy
 * method.
 */
#include "game/battle/fighter_widgets.h"

#include "game/battle/fighter_entity.h"
#include "game/battle/hp_bar.h"
#include "game/battle/hurt_num_tips.h"
#include "game/scene/ui_stage_module.h"

namespace game {

// Slots outside the two named ranges get their bare number, so 3 gives "Pos3" but 8 gives "8".
std::string FighterWidgets::SlotName(pb::EPosType pos) {
  const int number = static_cast<int>(pos);
  if ((number >= 0 && number <= 6) || (number >= 11 && number <= 16)) return "Pos" + std::to_string(number);
  if (pos == pb::EPosType::PosMax) return "PosMax";
  return std::to_string(number);
}

HpBar* FighterWidgets::AddHpBar(FighterEntity* fighter, bool isFriend) {
  if (!fighter) return nullptr;
  // The main player is tested first, so its own bar wins over the friend's whatever isFriend says.
  const UIStageModule::Row row = fighter->IsMainPlayer() ? UIStageModule::kHpBarSelf
                                 : isFriend              ? UIStageModule::kHpBarFriend
                                                         : UIStageModule::kHpBarEnemy;
  const std::string name =
      SlotName(fighter->PosType()) + "-" + std::string(UIStageModule::kLayers[row].templateAsset);
  HpBar* bar = UIStageModule::Instance().TakeWidget<HpBar>(row, name);
  if (bar) bar->Init(fighter, fighter->GetBindPointTransform(FighterEntity::kHeadBindPoint));
  return bar;
}

void FighterWidgets::DestroyHpBar(HpBar* bar) { UIStageModule::GiveBack(bar); }

// Only isCrit selects the layer. Recovery changes the place alone: its numbers start from the
// fighter's own transform, the others from the head.
HurtNumTips* FighterWidgets::AddHurtNumTips(FighterEntity* fighter, bool isRecovery, bool isCrit) {
  if (!fighter) return nullptr;
  const UIStageModule::Row row = isCrit ? UIStageModule::kHurtCrit : UIStageModule::kHurt;
  HurtNumTips* tips =
      UIStageModule::Instance().TakeWidget<HurtNumTips>(row, SlotName(fighter->PosType()) + "-HurtNumTips");
  if (tips)
    tips->Init(isRecovery ? fighter->transform()
                          : fighter->GetBindPointTransform(FighterEntity::kHeadBindPoint));
  return tips;
}

void FighterWidgets::DestroyHurtNumTips(HurtNumTips* tips) { UIStageModule::GiveBack(tips); }

}  // namespace game
