/*
 * Turns the battle's clock into the clock text, the scroll of the ruler and the icons on it. Awake
 * binds the nodes, the scale and the template icons; after that each frame writes the clock, takes
 * newly due entries from the schedule and scrolls. Icons are placed once, at a fixed negative x
 * within their carrier, and the carrier's growing x does the moving, so both must use the same
 * width per second. m_lastElapseTime limits the taking to once per whole second, and Clear resets
 * it.
 */
#include "game/battle/skill_timeline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/text_format.h"
#include "game/battle/skill_info_items.h"
#include "game/scene/scene_kinds.h"

namespace game {

namespace {

// Matches the bands 0 to 3 of SkillTimelineBand, which index the labels.
constexpr int kLabelCount = 4;
// How far ahead of the elapsed time the ruler shows entries.
constexpr float kLookAheadSeconds = 11;

engine::ui::RectTransform* RectOf(engine::Transform* transform) {
  return transform ? engine::ui::RectTransform::Of(transform->gameObject()) : nullptr;
}

void SetAnchoredX(engine::ui::RectTransform* rect, float x) {
  if (!rect) return;
  engine::Vector2 position = rect->anchoredPosition();
  position.x = x;
  rect->setAnchoredPosition(position);
}

// The callback must not add, remove or reorder children, or the index walk would skip or repeat
// some.
template <class Each>
void ForEachChild(engine::Transform* root, Each each) {
  if (!root) return;
  for (int i = 0; i < root->childCount(); ++i) each(*root->GetChild(i));
}

}  // namespace

int SkillTimelineBand(float leftTime) {
  if (leftTime >= 21) return 0;
  if (leftTime >= 11) return 1;
  if (leftTime >= 4) return 2;
  return 3;
}

// From 60 s up the seconds are rounded up, so 75.2 gives 76 and "01:16". Below that everything is
// cut off, so 59.996 shows 59 and .99 and never a rounded-up 60.
std::string SkillTimelineText(float leftTime) {
  if (leftTime >= 60) {
    // Holds whole seconds despite its name; the division and remainder below split it.
    const int minutes = static_cast<int>(std::ceil(leftTime));
    const Quillon::FormatArg args[] = {minutes / 60, minutes % 60};
    return Quillon::CompositeFormat("{0:d2}:{1:d2}", args);
  }
  const int seconds = static_cast<int>(leftTime);
  const Quillon::FormatArg args[] = {seconds, static_cast<int>((leftTime - seconds) * 100)};
  return Quillon::CompositeFormat("{0:d2}<size=22>.{1:d2}</size>", args);
}

void SkillTimeline::Awake() {
  for (int i = 0; i < kLabelCount; ++i) {
    auto* label = FindDescendantComponent<engine::ui::Text>(transform(), "m_leftTimeLb" + std::to_string(i));
    // Stops at the first gap, so that a label's index stays equal to its band.
    if (!label) break;
    m_leftTimeLb.push_back(label);
  }
  m_timelineTrans = RectOf(FindDescendant(transform(), "m_timelineTrans"));
  m_tenSecondTrans = RectOf(FindDescendant(transform(), "m_tenSecondTrans"));
  m_skillTrans = RectOf(FindDescendant(transform(), "m_skillTrans"));
  m_cardSkillRootTrans = FindDescendant(transform(), "m_cardSkillRootTrans");
  m_monsterSkillRootTrans = FindDescendant(transform(), "m_monsterSkillRootTrans");
  if (m_tenSecondTrans) m_widthPerSec = m_tenSecondTrans->sizeDelta().x / 10;
  // Must be fetched before any icon is added: AddSkillInfo moves icons to the front, and child 0
  // is then no longer sure to be the template.
  m_cardSkillTemplate = m_cardSkillRootTrans ? m_cardSkillRootTrans->GetChild(0) : nullptr;
  m_monsterSkillTemplate = m_monsterSkillRootTrans ? m_monsterSkillRootTrans->GetChild(0) : nullptr;
  Clear();
}

void SkillTimeline::Clear() {
  for (engine::Transform* root : {m_cardSkillRootTrans, m_monsterSkillRootTrans})
    ForEachChild(root, [](engine::Transform& child) { child.gameObject()->SetActive(false); });
  // 0 means that no second has been handled, since UpdateSkillInfos stores elapsed + 1.
  m_lastElapseTime = 0;
}

void SkillTimeline::RemoveSkills(bool isPlayer, pb::EPosType posType) {
  ForEachChild(isPlayer ? m_cardSkillRootTrans : m_monsterSkillRootTrans,
               [posType](engine::Transform& child) {
                 if (!child.gameObject()->activeSelf()) return;
                 auto* item = child.gameObject()->GetComponent<SkillInfoItem>();
                 // Without an entry PosType answers Pos0, so the entry is checked first to keep an
                 // empty icon from matching that slot.
                 if (item && item->Entry() && item->PosType() == posType) item->Clear();
               });
}

void SkillTimeline::Update() {
  UpdateLeftTime();
  UpdateSkillInfos();
  UpdateTimeline();
}

void SkillTimeline::UpdateLeftTime() {
  if (m_leftTimeLb.empty()) return;
  const float left = BattleModule::Instance().LeftTime();
  const auto band = static_cast<std::size_t>(SkillTimelineBand(left));
  for (std::size_t i = 0; i < m_leftTimeLb.size(); ++i) m_leftTimeLb[i]->gameObject()->SetActive(i == band);
  if (band < m_leftTimeLb.size()) m_leftTimeLb[band]->setText(SkillTimelineText(left));
}

void SkillTimeline::UpdateSkillInfos() {
  const auto elapsed = static_cast<std::int32_t>(BattleModule::Instance().ElapseTime());
  if (m_lastElapseTime == elapsed + 1) return;
  m_lastElapseTime = elapsed + 1;
  using Group = std::pair<std::int32_t, std::vector<BattleModule::SkillInfo>>;
  std::vector<Group> groups[2];  // card side, monster side; groups in the order they first appear
  // Taking removes the entries from the schedule, so each gets one icon. At second 0 the limit is
  // 11: an entry at 11.0 is taken, one at 11.5 waits for second 1.
  for (const BattleModule::SkillInfo& info :
       BattleModule::Instance().TakeSkillInfos(static_cast<float>(elapsed) + kLookAheadSeconds)) {
    auto& side = groups[info.cardSn != 0 ? 0 : 1];
    const auto second = static_cast<std::int32_t>(info.time);
    auto found =
        std::find_if(side.begin(), side.end(), [second](const Group& g) { return g.first == second; });
    // Inserting may move the vector's storage, so the iterator is renewed from the result.
    if (found == side.end()) found = side.insert(side.end(), Group{second, {}});
    found->second.push_back(info);
  }
  // Placing waits until the groups are complete, because the stagger needs each group's final
  // size.
  for (int side = 0; side < 2; ++side) {
    for (const Group& group : groups[side]) {
      const int total = static_cast<int>(group.second.size());
      for (int i = 0; i < total; ++i) AddSkillInfo(group.second[i], i, total, side == 0);
    }
  }
}

void SkillTimeline::UpdateTimeline() {
  const float x = BattleModule::Instance().ElapseTime() * m_widthPerSec;
  SetAnchoredX(m_timelineTrans, x);
  SetAnchoredX(m_skillTrans, x);
}

void SkillTimeline::AddSkillInfo(const BattleModule::SkillInfo& info, int index, int total, bool isCard) {
  engine::Transform* icon = isCard ? AddSkillInfo(info, m_cardSkillRootTrans, m_cardSkillTemplate)
                                   : AddSkillInfo(info, m_monsterSkillRootTrans, m_monsterSkillTemplate);
  if (!icon) return;
  // Spreads a group evenly inside its second, off both edges. For 12.2, 12.5 and 12.9 the shares
  // are 3/4, 2/4 and 1/4, which puts the icons at 12.25, 12.5 and 12.75. A lone entry at 11.0
  // lands at 10.5, as ceil leaves whole times alone.
  const float stagger = static_cast<float>(total - index) / static_cast<float>(total + 1);
  SetAnchoredX(RectOf(icon), -(std::ceil(info.time) - stagger) * m_widthPerSec);
}

engine::Transform* SkillTimeline::AddSkillInfo(const BattleModule::SkillInfo& info, engine::Transform* parent,
                                               engine::Transform* itemTemplate) {
  if (!parent || !itemTemplate) return nullptr;
  engine::Transform* icon = nullptr;
  // The template is part of the pool too, so the first entry after a Clear can use it directly.
  ForEachChild(parent, [&icon](engine::Transform& child) {
    if (!icon && !child.gameObject()->activeSelf()) icon = &child;
  });
  if (!icon) icon = engine::Object::Instantiate(itemTemplate->gameObject(), parent)->transform();
  icon->gameObject()->SetActive(true);
  icon->SetAsFirstSibling();
  if (auto* item = icon->gameObject()->GetComponent<SkillInfoItem>()) item->Init(info);
  return icon;
}

}  // namespace game
