// The kinds that the overlay's fighter templates carry (see engine/ui/ui_template.h for the format):
//   hpbar        a fighter's hp bar (hp_bar.h)
//   hurtnumtips  a fighter's hurt-number widget (hurt_num_tips.h); its entries under "showList"
//   cardskillinfo, monsterskillinfo  the skill timeline's card and monster icons (skill_info_items.h)
//   hurtnuminfo  one entry, with an animator whose states rise and fade: an idle loop first, then
//                "NormalText", "CritText" and "TopText" of length= seconds (1 by default)
// and the kinds of battle maps (with the scene kinds' pose and tag):
//   battlezone   a battle zone of the stage path above (battle_zone.h): friendprepare=, friendbattle=,
//                enemyprepare=, enemybattle= (names of its roots under it, one per team size, "|" between),
//                camera= (the name of its camera setting's node in the map)
//   battlezonecamera  a zone's camera setting (battle_zone_camera_param.h): duration=, pitch=, offset=x,y,z;
//                outside the path, whose waypoints are inactive
#pragma once

namespace game {

void RegisterBattleTemplateKinds();

}  // namespace game
