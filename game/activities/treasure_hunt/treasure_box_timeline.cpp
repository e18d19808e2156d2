/*
 * Turns the time fed to a treasure box into the periods just entered and the loot pieces now due,
 * and maps a piece's quality to its glow key. Advance reports only what is new since the last
 * call, so a caller has to act on each Step it gets.
 */
#include "game/activities/treasure_hunt/treasure_box_timeline.h"

#include <algorithm>
#include <cmath>

namespace game {

// A start time belongs to the period it opens: 5.0 gives PickupDrop. A negative time gives Appear.
TreasureBoxTimeline::Peroid TreasureBoxTimeline::GetPeroid(float time) {
  int last = 0;
  for (int i = 0; i < static_cast<int>(kPeroidStart.size()); ++i) {
    if (kPeroidStart[i] <= time) last = i;
  }
  return static_cast<Peroid>(last);
}

TreasureBoxTimeline::Step TreasureBoxTimeline::Advance(float deltaTime) {
  Step step;
  step.lootFrom = step.lootTo = m_lootOut;
  m_time += deltaTime;
  const Peroid now = GetPeroid(m_time);
  for (int p = static_cast<int>(m_peroid) + 1; p <= static_cast<int>(now); ++p) {
    step.entered.push_back(static_cast<Peroid>(p));
  }
  m_peroid = now;
  if (m_lootOut < m_lootCount && m_peroid >= Peroid::CreateDrop) {
    // At 3.0 s with 5 pieces, progress is 0.5 and floor(2.5) puts 2 out.
    const float progress = std::clamp((m_time - kPeroidStart[1]) / kCreateDropDuration, 0.0f, 1.0f);
    // Past the loot's period every piece is out, however long the frame was.
    const int target = m_peroid == Peroid::CreateDrop
                           ? static_cast<int>(std::floor(progress * static_cast<float>(m_lootCount)))
                           : m_lootCount;
    if (target > m_lootOut) {
      step.lootTo = target;
      m_lootOut = target;
    }
  }
  return step;
}

const char* DropGlowKey(int quality) {
  static constexpr const char* kKeys[] = {"dropWhiteEffect",  "dropGreenEffect", "dropBlueEffect",
                                          "dropPurpleEffect", "dropGoldEffect",  "dropOrangeEffect",
                                          "dropRedEffect"};
  if (quality < 1 || quality > 7) return "";
  return kKeys[quality - 1];
}

}  // namespace game
