// The kinds that the overlay's fighter templates carry (see engine/ui/ui_template.h for the format):
//   hpbar        a fighter's hp bar (hp_bar.h)
//   hurtnumtips  a fighter's hurt-number widget (hurt_num_tips.h); its entries under "showList"
//   cardskillinfo, monsterskillinfo  the skill timeline's card and monster icons (skill_info_items.h)
//   hurtnuminfo  one entry, with an animator whose states rise and fade: an idle loop first, then
//                "NormalText", "CritText" and "TopText" of length= seconds (1 by default)
#pragma once

namespace game {

void RegisterBattleTemplateKinds();

}  // namespace game
