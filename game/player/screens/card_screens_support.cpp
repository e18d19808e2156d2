/*
 * Gives the card screens common readers of a card record, helpers that find or add widgets, and
 * access to the tutorial's hooks. The readers turn missing parts into 0, null or an empty list, so
 * screens can draw an incomplete record. The widget helpers return what an object already has
 * before adding anything, and accept a missing object or toggle.
 */
#include "game/player/screens/card_screens_support.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_skill.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/red_point.h"
#include "game/ui/widgets/select_list.h"

namespace game {

CardScreenHooks& CardScreenHooks::Get() { return engine::Singleton<CardScreenHooks>::Instance(); }

std::int32_t CardScreenHooks::PlayingGuideSn() {
  // An unset hook reads as 0, the same as no guide playing, so screens work without the tutorial.
  const auto& hook = Get().playingGuideSn;
  return hook ? hook() : 0;
}

void CardScreenHooks::EnableGuideButtons(engine::GameObject* object, bool enabled) {
  const auto& hook = Get().enableGuideButtons;
  if (hook && object) hook(object, enabled);
}

RedPoint* BindRedPoint(const BasePanel& panel, const char* name, RedPointType type) {
  engine::GameObject* object = panel.FindObject(name);
  if (!object) return nullptr;
  // Binding the same object again reuses its dot and only calls Init with the given type, so dots
  // do not pile up.
  auto* dot = object->GetComponent<RedPoint>();
  if (!dot) dot = object->AddComponent<RedPoint>();
  dot->Init(type);
  return dot;
}

namespace cards {

std::int32_t SnOf(const pb::DCardInfo& card) { return card.dBaseInfo() ? card.dBaseInfo()->cardSn() : 0; }

// A record without base info counts as star 0, not as unowned; whether the player has the card is
// for the caller to test.
std::int32_t StarOf(const pb::DCardInfo& card) {
  return card.dBaseInfo() ? card.dBaseInfo()->cardStarLv() : 0;
}

std::shared_ptr<pb::DCardPassiveInfo> FirstPassive(const pb::DCardInfo& card) {
  const auto& passives = card.dCardPassiveInfo();
  return passives.empty() ? nullptr : passives.front();
}

std::string Coloured(const std::string& colour, const std::string& text) {
  return colour.empty() ? text : "<color=" + colour + ">" + text + "</color>";
}

// Follows the card's first passive to its level row by card sn, several and level, then makes one
// slot per entry of that row. With merged indexes 0 and 2, the slots at positions 0 and 2 are
// marked merged and the one at 1 is not.
std::vector<CardPassiveItemData> PassiveSlots(const std::shared_ptr<pb::DCardInfo>& card, bool isInBag,
                                              bool isSelf) {
  std::vector<CardPassiveItemData> slots;
  const auto passive = card ? FirstPassive(*card) : nullptr;
  if (!passive) return slots;
  const auto level = ConfCardPassiveLevel::Get(SnOf(*card), passive->several(), passive->passiveLv());
  if (!level) return slots;
  const auto& merged = passive->itemIndex();
  const auto& group = level->confCardPassiveLevelsub();
  for (std::size_t i = 0; i < group.size(); ++i) {
    // A slot is known by its place in the table row, as the merged indexes name it.
    const std::int32_t index = group.PositionOf(i);
    slots.push_back({card, index, passive, std::find(merged.begin(), merged.end(), index) != merged.end(),
                     group.Get(i)->cardPassiveItemSn(), isInBag, isSelf});
  }
  return slots;
}

std::shared_ptr<const ConfCardPassiveItem> TakeSlot(const std::any& data,
                                                    std::optional<CardPassiveItemData>& slot) {
  const auto* taken = std::any_cast<CardPassiveItemData>(&data);
  if (!taken) {
    // Forgetting the old slot keeps a reused cell from acting on the passive it showed before.
    slot.reset();
    return nullptr;
  }
  slot = *taken;
  return ConfCardPassiveItem::Get(slot->itemSn);
}

std::string SkillCdText(const ConfSkill& skill) {
  const std::int32_t castCD = ParamConfig::GetValue<std::int32_t>(ParamKey::cardSkillCastCD);
  // Adds before dividing, and the division drops the rest: 600 + 7600 gives 8, where dividing each
  // part first would give 7.
  return std::to_string((castCD + skill.CD()) / 1000);
}

void LogMissingSkill(std::int32_t cardSn, std::int32_t star, std::int32_t skillSn,
                     std::int32_t weaponSkillSN) {
  GameLog::Dev().Error("填错表了!!!cardSn:{0};star:{1}skillSn:{2}weaponSkillSN:{3}", cardSn, star, skillSn,
                       weaponSkillSN);
}

engine::Connection OnToggle(engine::ui::Toggle* toggle, const void* owner, std::function<void(bool)> action) {
  if (!toggle) return {};
  // The owner is bound with the action, and the returned connection must be kept by the caller for
  // the action to go on being called.
  return toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(owner, std::move(action)));
}

SelectList* MakeSelectList(engine::GameObject* object) {
  if (!object) return nullptr;
  // An existing list is returned as it is, which keeps a second call from adding another
  // SelectListItem to every child.
  if (auto* list = object->GetComponent<SelectList>()) return list;
  for (engine::Transform* child : object->transform()->children()) {
    SelectListItem entry;
    entry.btnItem = child->gameObject()->GetComponent<engine::ui::Button>();
    entry.goHadChoose = FindNamed(child, "goHadChoose");
    entry.goUnchoose = FindNamed(child, "goUnchoose");
    child->gameObject()->AddComponent<SelectListItem>(entry);
  }
  return object->AddComponent<SelectList>();
}

}  // namespace cards
}  // namespace game
