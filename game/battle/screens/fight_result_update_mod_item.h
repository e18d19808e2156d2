// One task or achievement that the fight advanced, as the fight result screen lists it: the kind's title, the
// record's name and its progress.
//
//   kind               title           description                      progress
//   TargetAchievement  "Code_Fight_1"  the row's content                finished "Code_Achievement_1", else
//                                                                       "(" + progressText + ")", formatted
//                                                                       by progressParamType: 0 with need -
//                                                                       value, 1 with "{value}/{need}", else
//                                                                       as is
//   Achievement        "Code_Fight_2"  the record's sn's name           "(value/need)", both - 1000 for
//   needType 1 Daily, Weekly      "Code_Fight_3", the id's project name            "(num - drawNum/canNum)"
//                      "Code_Fight_4"
//
// A row without its record (or its table row) shows the title alone. A finished one shows its mark and every
// text in "<color=#92F890>".
#pragma once

#include <any>

#include "engine/ui/widgets.h"
#include "game/battle/battle_module.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class FightResultUpdateModItem final : public engine::Cloneable<FightResultUpdateModItem, UIListItem> {
 public:
  // What one row shows: a kind and its last report (id, finished).
  struct Entry {
    BattleModule::UpdateModType kind = BattleModule::UpdateModType::TargetAchievement;
    BattleModule::UpdateMod mod;
  };
  static constexpr const char* kFinishedColor = "#92F890";

  FightResultUpdateModItem() = default;
  FightResultUpdateModItem(const FightResultUpdateModItem& other) : Cloneable(other) {}

  engine::ui::Text* m_titleLb = nullptr;
  engine::ui::Text* m_descLb = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::GameObject* m_finishGo = nullptr;

  // Takes an Entry; anything else shows nothing.
  void UpdateData(const std::any& data) override;

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
};

}  // namespace game
