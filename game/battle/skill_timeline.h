// The fight screen's clock and its scrolling ruler of coming skill uses. Its nodes, by name under it:
//
//   m_leftTimeLb0..3        the clock, one text per band of time left (>= 21 s, >= 11 s, >= 4 s, less);
//                           only the current band's shows, and none when the template lacks that band
//   m_timelineTrans         the ruler, moved left by the fight's elapsed time
//   m_skillTrans            the icons' carrier, moved with the ruler
//   m_tenSecondTrans        optional: its width spans ten seconds (else 100 per second)
//   m_cardSkillRootTrans    card skill icons; the first child is the template icon
//   m_monsterSkillRootTrans monster skill icons; the first child is the template icon
//
// Once per whole second of elapsed time e it takes from the battle's schedule every entry due by e + 11 and
// places an icon for it, entries of one side and whole second staggered within that second. Icons are
// pooled under their root and clear themselves when their time comes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/battle/battle_module.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class SkillTimeline final : public engine::Cloneable<SkillTimeline> {
 public:
  // Hides every icon (the templates too) and lets the next frame add icons again.
  void Clear();
  // A fighter died: its slot's card icons (a player) or monster icons (anyone else) are cleared.
  void RemoveSkills(bool isPlayer, pb::EPosType posType);

  void AddSkillInfo(const BattleModule::SkillInfo& info, int index, int total, bool isCard);

  float widthPerSec() const { return m_widthPerSec; }
  std::int32_t lastElapseTime() const { return m_lastElapseTime; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateLeftTime();
  void UpdateSkillInfos();
  void UpdateTimeline();
  engine::Transform* AddSkillInfo(const BattleModule::SkillInfo& info, engine::Transform* parent,
                                  engine::Transform* itemTemplate);

  std::vector<engine::ui::Text*> m_leftTimeLb;
  engine::ui::RectTransform* m_timelineTrans = nullptr;
  engine::ui::RectTransform* m_tenSecondTrans = nullptr;
  engine::ui::RectTransform* m_skillTrans = nullptr;
  engine::Transform* m_cardSkillRootTrans = nullptr;
  engine::Transform* m_monsterSkillRootTrans = nullptr;
  engine::Transform* m_cardSkillTemplate = nullptr;
  engine::Transform* m_monsterSkillTemplate = nullptr;
  float m_widthPerSec = 100;
  std::int32_t m_lastElapseTime = 0;
};

// The clock's text for the time left, and its band (0 to 3).
int SkillTimelineBand(float leftTime);
std::string SkillTimelineText(float leftTime);

}  // namespace game
