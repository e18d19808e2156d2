// What the card screens share: the tutorial's hooks, the slot datum of a passive, the trait rows of a star or
// passive level, the skill cool-down text, and the small readers of a card record.
//
//   CardScreenHooks        the tutorial (the main-screen room fills them; empty: no guide plays)
//   CardPassiveItemData    one passive slot: the card, its index, merged or not, its item, in a list cell
//                          (read-only) or on the info screen, the player's own card or not
//   ChangeRows(group)      one SpecialItemData per entry that changes at that level, texts in its colour
//   SkillCdText(skill)     ("cardSkillCastCD" + CD) / 1000 in whole seconds
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/hook_inventory.h"
#include "game/shell/text/item_widget_data.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/card_records.msg.h"

namespace engine {
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace game {

class BasePanel;
class ConfCardPassiveItem;
class ConfSkill;
class SelectList;
class RedPoint;

struct CardScreenHooks {
  // The sn of the tutorial guide that plays (GuideManager.curGuide), 0 while none does.
  std::function<std::int32_t()> playingGuideSn;
  // Enables or disables every tutorial button (GuideButton) on and under the object.
  std::function<void(engine::GameObject* object, bool enabled)> enableGuideButtons;

  static CardScreenHooks& Get();
  static std::int32_t PlayingGuideSn();
  static void EnableGuideButtons(engine::GameObject* object, bool enabled);
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(playingGuideSn);
    CLIENT_HOOK(enableGuideButtons);
  }
};

// The screen's named object as the dot of that node; null without the object.
RedPoint* BindRedPoint(const BasePanel& panel, const char* name, RedPointType type);

struct CardPassiveItemData {
  std::shared_ptr<pb::DCardInfo> cardInfo;
  std::int32_t idx = 0;
  std::shared_ptr<pb::DCardPassiveInfo> PassiveInfo;
  bool isMerged = false;
  std::int32_t itemSn = 0;
  bool isInBag = false;
  bool isSelf = false;
};

namespace cards {

constexpr std::int32_t kSkillCard = 2;

std::int32_t SnOf(const pb::DCardInfo& card);
std::int32_t StarOf(const pb::DCardInfo& card);
// The card's passive (its first group), or none.
std::shared_ptr<pb::DCardPassiveInfo> FirstPassive(const pb::DCardInfo& card);

// "<color=c>text</color>", or the text itself without a colour.
std::string Coloured(const std::string& colour, const std::string& text);

// The rows of the entries that a level changes (isChange), in order, each at its place in the table row,
// enabled; both texts in the entry's colour. Group entries carry subName, color, isChange and the text
// that textOf reads.
template <class Group, class TextOf>
std::vector<SpecialItemData> ChangeRows(const Group& group, TextOf textOf) {
  std::vector<SpecialItemData> rows;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const auto& entry = *group.Get(i);
    if (!entry.isChange()) continue;
    rows.push_back({Coloured(entry.color(), entry.subName()), Coloured(entry.color(), textOf(entry)), true,
                    group.PositionOf(i)});
  }
  return rows;
}

// The slots of the card's passive level, one datum each; empty without a passive or its level row.
std::vector<CardPassiveItemData> PassiveSlots(const std::shared_ptr<pb::DCardInfo>& card, bool isInBag,
                                              bool isSelf);

// Takes a CardPassiveItemData (anything else forgets the slot) and gives its item's row, none without one.
std::shared_ptr<const ConfCardPassiveItem> TakeSlot(const std::any& data,
                                                    std::optional<CardPassiveItemData>& slot);

std::string SkillCdText(const ConfSkill& skill);

// The toggle's changes to the action, for as long as the connection is kept; nothing without a toggle.
engine::Connection OnToggle(engine::ui::Toggle* toggle, const void* owner, std::function<void(bool)> action);
// The order drop-down: the object's SelectList, or one made from its children, each child an entry button;
// none without the object.
SelectList* MakeSelectList(engine::GameObject* object);

// The "填错表了!!!" line of a card whose star row names a skill without a row.
void LogMissingSkill(std::int32_t cardSn, std::int32_t star, std::int32_t skillSn,
                     std::int32_t weaponSkillSN);

}  // namespace cards
}  // namespace game
